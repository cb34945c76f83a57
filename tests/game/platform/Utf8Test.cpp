/*
 * Runs isValidUtf8 over a table of byte strings, each marked as valid or not. The valid rows cover
 * sequences of one to four bytes, the empty string and an embedded zero byte, and the others cover
 * wrong lead bytes, missing or stray continuation bytes, overlong forms and values out of range.
 */
#include "platform/Utf8.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct Utf8Case {
    const char* name;
    // A std::string carries its own length, so a zero byte can sit in the middle. That row passes
    // the count 3, because construction from the bare literal would stop at the zero.
    std::string bytes;
    bool valid;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const Utf8Case& c, std::ostream* os) {
    *os << c.name;
}

class Utf8Check : public testing::TestWithParam<Utf8Case> {};

TEST_P(Utf8Check, JudgesTheBytes) {
    EXPECT_EQ(isValidUtf8(GetParam().bytes), GetParam().valid);
}

// Some literals are split because a hex escape takes in every hex digit after it: \x9f directly
// followed by "en" would swallow the e, and \xc3 followed by "a" would swallow the a.
INSTANTIATE_TEST_SUITE_P(Sequences, Utf8Check,
                         testing::Values(Utf8Case{"Empty", "", true},
                                         Utf8Case{"Ascii", "Close", true},
                                         Utf8Case{"TwoBytes",
                                                  "Schlie\xc3\x9f"
                                                  "en",
                                                  true},
                                         Utf8Case{"ThreeBytes", "\xe9\x96\x89", true},
                                         Utf8Case{"FourBytes", "\xf0\x9f\x98\x80", true},
                                         Utf8Case{"EmbeddedNul", std::string("a\0b", 3), true},
                                         Utf8Case{"LoneContinuation", "\x80", false},
                                         Utf8Case{"InvalidLead", "\xff", false},
                                         Utf8Case{"OverlongTwoBytes", "\xc0\xaf", false},
                                         Utf8Case{"OverlongThreeBytes", "\xe0\x80\xaf", false},
                                         Utf8Case{"Surrogate", "\xed\xa0\x80", false},
                                         Utf8Case{"PastMaximum", "\xf4\x90\x80\x80", false},
                                         Utf8Case{"TruncatedAtEnd", "ab\xe9\x96", false},
                                         Utf8Case{"MissingContinuation",
                                                  "\xc3"
                                                  "a",
                                                  false}),
                         [](const testing::TestParamInfo<Utf8Case>& p) { return p.param.name; });

}  // namespace
