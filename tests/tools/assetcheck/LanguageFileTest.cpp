// Language files are parsed as the game parses them, and UTF-8 is validated strictly.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LanguageFile.h"

namespace morvanta::tools {
namespace {

struct ParseCase {
    const char* content;
    const char* key;
    const char* text;  // null: the key must be absent
};

// The first value of a repeated key is kept, so "a" stays "first". A // starts a comment even
// inside quotes, which cuts the url line short and leaves no entry. In the last row, spaces part
// the closing quote from the semicolon, so the quote and the spaces stay in the text.
const std::vector<ParseCase> kParseCases = {
    {"\"close\" = \"Close\";\n", "close", "Close"},
    {"// comment\n\"close\" = \"Close\";", "close", "Close"},
    {"\"a\" = \"line\\nbreak\";", "a", "line\nbreak"},
    {"\"a\" = \"first\";\n\"a\" = \"second\";", "a", "first"},
    {"\"url\" = \"see http://x\";", "url", nullptr},
    {"no equals sign", "no equals sign", nullptr},
    {"\t\"k\" = \t\"v\"  ;  ", "k", "v\"  "},
};

TEST(LanguageFileTest, ParsesLikeTheGame) {
    for (const auto& c : kParseCases) {
        const auto texts = LanguageFile::parse(c.content);
        const auto it = texts.find(c.key);
        if (c.text == nullptr) {
            EXPECT_EQ(it, texts.end()) << c.content;
        } else {
            // Stops the test here, since the next line would dereference the end iterator of a
            // missing key.
            ASSERT_NE(it, texts.end()) << c.content;
            EXPECT_EQ(it->second, c.text) << c.content;
        }
    }
}

struct Utf8Case {
    std::string bytes;
    bool valid;
    // Compared only when the bytes decode, so rows with invalid bytes hold a plain 0.
    std::size_t codePoints;
};

TEST(LanguageFileTest, ValidatesUtf8) {
    // The second row is nine bytes for three code points of two, three and four bytes.
    const std::vector<Utf8Case> cases = {
        {"plain", true, 5},
        {"\xc4\x85\xe6\x97\xa5\xf0\x9f\x98\x80", true, 3},
        {"\xc0\xaf", false, 0},          // overlong
        {"\xed\xa0\x80", false, 0},      // surrogate
        {"\xe6\x97", false, 0},          // cut short
        {"\x80", false, 0},              // stray continuation
        {"\xf5\x80\x80\x80", false, 0},  // beyond U+10FFFF
    };
    for (const auto& c : cases) {
        const auto decoded = LanguageFile::decodeUtf8(c.bytes);
        EXPECT_EQ(decoded.has_value(), c.valid) << c.bytes;
        if (decoded) {
            EXPECT_EQ(decoded->size(), c.codePoints) << c.bytes;
        }
    }
}

}  // namespace
}  // namespace morvanta::tools
