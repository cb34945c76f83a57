/*
 * Checks a generator with two modes: a seed gives a repeatable sequence, and without one the
 * values vary. The mode is static state, so the fixture returns to the unseeded one after each
 * test; the last test relies on that when it expects no seed at its start.
 */
#include "system/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

namespace {

class RandomTest : public testing::Test {
  protected:
    void TearDown() override { mv::Random::unseed(); }
};

// Reference outputs of splitmix64 (upper 32 bits), the same on every machine.
TEST_F(RandomTest, SeededSequenceMatchesKnownValues) {
    struct Case {
        uint64_t seed;
        std::vector<uint32_t> values;
    };
    const std::vector<Case> cases = {
        {0, {0xe220a839u, 0x6e789e6au, 0x06c45d18u, 0xf88bb8a8u}},
        {42, {0xbdd73226u, 0x28efe333u, 0x47526757u, 0x581ce1ffu}},
        {UINT64_MAX, {0xe4d97177u, 0xe99ff867u, 0x382ff84cu}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seed);
        mv::Random::seed(c.seed);
        for (uint32_t expected : c.values) {
            EXPECT_EQ(mv::Random::next(), expected);
        }
    }
}

TEST_F(RandomTest, ReseedingRestartsTheSequence) {
    mv::Random::seed(7);
    const uint32_t first = mv::Random::next();
    // A second draw moves the sequence on, so only the new seed can bring the first value back.
    mv::Random::next();
    mv::Random::seed(7);
    EXPECT_EQ(mv::Random::next(), first);
}

TEST_F(RandomTest, SeedStateIsReportedAndUnseedGoesBack) {
    EXPECT_FALSE(mv::Random::isSeeded());
    mv::Random::seed(1);
    EXPECT_TRUE(mv::Random::isSeeded());
    mv::Random::unseed();
    EXPECT_FALSE(mv::Random::isSeeded());
    // Unseeded values come from the system source: 64 draws are not all equal.
    std::set<uint32_t> seen;
    for (int i = 0; i < 64; ++i) {
        seen.insert(mv::Random::next());
    }
    // Sixty-four equal 32-bit draws are practically impossible by chance, so this hardly ever
    // fails for a working source.
    EXPECT_GT(seen.size(), 1u);
}

}  // namespace
