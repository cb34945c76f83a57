// Text between Java's UTF-16 and the engine's UTF-8, both ways: characters outside the
// Basic Multilingual Plane become one four-byte sequence (not two surrogates), and
// malformed input becomes U+FFFD instead of bytes a file system would keep.
#include "jni/JavaString.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Both {
    const char* what;
    std::u16string utf16;
    std::string utf8;
};

class JavaStringBoth : public testing::TestWithParam<Both> {};

// One table row serves both directions, so each pair must also survive a round trip.
TEST_P(JavaStringBoth, ConvertsEachWay) {
    EXPECT_EQ(mv::jni::utf16ToUtf8(GetParam().utf16), GetParam().utf8);
    EXPECT_EQ(mv::jni::utf8ToUtf16(GetParam().utf8), GetParam().utf16);
}

// The last row passes length 3 explicitly, because a string built from the bare literal would end
// at the nul and lose the b.
INSTANTIATE_TEST_SUITE_P(
    Text, JavaStringBoth,
    testing::Values(Both{"empty", u"", ""},
                    Both{"ascii", u"/data/user/0/settings", "/data/user/0/settings"},
                    Both{"two bytes", u"caf\u00e9", "caf\xc3\xa9"},
                    Both{"three bytes", u"\u20ac", "\xe2\x82\xac"},
                    Both{"outside the BMP", u"d\U0001F600ta", "d\xf0\x9f\x98\x80ta"},
                    Both{"highest", u"\U0010FFFF", "\xf4\x8f\xbf\xbf"},
                    Both{"nul inside", std::u16string(u"a\0b", 3), std::string("a\0b", 3)}),
    [](const testing::TestParamInfo<Both>& param) {
        // gtest allows no spaces in a parameterized test name, so "two bytes" becomes two_bytes.
        std::string name = param.param.what;
        for (char& c : name) {
            c = c == ' ' ? '_' : c;
        }
        return name;
    });

struct Malformed {
    const char* what;
    std::string utf8;
    std::u16string utf16;
};

TEST(JavaString, MalformedUtf8BecomesReplacementCharacters) {
    // The expected texts hold one U+FFFD for each rejected byte, not one for each broken sequence:
    // the six bytes of the surrogate pair give six, and the cut euro sign gives two.
    const Malformed cases[] = {
        {"lone continuation", "a\x80z", u"a\uFFFDz"},
        {"cut short", "a\xe2\x82", u"a\uFFFD\uFFFD"},
        {"overlong slash", "\xc0\xaf", u"\uFFFD\uFFFD"},
        {"modified UTF-8 surrogates", "\xed\xa0\xbd\xed\xb8\x80",
         u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const Malformed& c : cases) {
        EXPECT_EQ(mv::jni::utf8ToUtf16(c.utf8), c.utf16) << c.what;
    }
}

TEST(JavaString, LoneSurrogatesBecomeReplacementCharacters) {
    const std::u16string high{u'a', static_cast<char16_t>(0xD83D), u'b'};
    const std::u16string low{static_cast<char16_t>(0xDE00)};
    // The literal is split because a hex escape takes every hex digit after it, and the b would be
    // read as part of \xbd.
    EXPECT_EQ(mv::jni::utf16ToUtf8(high),
              "a\xef\xbf\xbd"
              "b");
    EXPECT_EQ(mv::jni::utf16ToUtf8(low), "\xef\xbf\xbd");
}

}  // namespace
