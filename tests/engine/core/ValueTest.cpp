#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/base/Value.h"

namespace {

// Map properties are typed by hand: every text must read as a sound number,
// never as an undefined conversion of a double that does not fit.
TEST(Value, NumbersOutsideTheirTypeReadAsTheNearestValue) {
    const int intMax = std::numeric_limits<int>::max();
    const int intMin = std::numeric_limits<int>::min();
    const float floatMax = std::numeric_limits<float>::max();
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
    };
    const std::vector<Case> cases = {
        {"", 0, 0.0f},
        {"12.9", 12, 12.9f},
        {"-12.9", -12, -12.9f},
        {"2147483647", intMax, 2147483647.0f},
        {"2147483648", intMax, 2147483648.0f},
        {"-2147483649", intMin, -2147483649.0f},
        {"1e10", intMax, 1e10f},
        {"-1e10", intMin, -1e10f},
        {"1e400", intMax, floatMax},
        {"-1e400", intMin, -floatMax},
        {"1e39", intMax, floatMax},
        {"inf", intMax, floatMax},
        {"-infinity", intMin, -floatMax},
        {"nan", 0, 0.0f},
        {"-nan", 0, 0.0f},
        {"tree", 0, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const mv::Value value{std::string(c.text)};
        EXPECT_EQ(value.asInt(), c.asInt);
        EXPECT_FLOAT_EQ(value.asFloat(), c.asFloat);
    }
    EXPECT_TRUE(mv::Value("1e400").asBool());
}

}  // namespace
