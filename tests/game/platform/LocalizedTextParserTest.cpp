/*
 * Pins how one line of a localized text file becomes a key and a text, and how a whole file
 * becomes a table plus the answer for one requested key. Two parameterized suites feed single
 * lines to parseLine, one expecting a pair and the other nothing, and the plain tests at the end
 * run parse over several lines. The expected values fix the exact trimming, so a change to which
 * characters are cut from either end of a part shows up here.
 */
#include "platform/LocalizedTextParser.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

// One input line with the key and text it must give. The name also becomes the suffix of the
// test's name, so it must be unique and hold only letters, digits and underscores.
struct LineCase {
    const char* name;
    std::string line;
    std::string key;
    std::string text;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const LineCase& c, std::ostream* os) {
    *os << c.name;
}

class ParsedLine : public testing::TestWithParam<LineCase> {};

TEST_P(ParsedLine, GivesKeyAndText) {
    const LineCase& c = GetParam();
    auto pair = LocalizedTextParser::parseLine(c.line);
    // An assertion, not an expectation: dereferencing an empty optional below would be undefined
    // behaviour.
    ASSERT_TRUE(pair.has_value());
    EXPECT_EQ(pair->first, c.key);
    EXPECT_EQ(pair->second, c.text);
}

// In the raw strings \n is a backslash followed by an n, which must come back as one line feed,
// while the expected texts hold real line feeds. An escaped quote is not decoded: the backslashes
// stay, and the closing run of quotes and semicolon is trimmed up to the last backslash.
INSTANTIATE_TEST_SUITE_P(
    KeyForms, ParsedLine,
    testing::Values(LineCase{"QuotedWithBlanks", R"("close" = "Close";)", "close", "Close"},
                    // Without blanks the dropped character is the key's closing quote.
                    LineCase{"QuotedWithoutBlanks", R"("a"="b";)", "a", "b"},
                    // Without quotes the key's last letter is dropped.
                    LineCase{"Bare", "close=Close", "clos", "Close"},
                    LineCase{"TabsAroundParts", "\t\"k\" =\t \"v\";\t", "k", "v"},
                    LineCase{"EscapedLineBreak", R"("two" = "one\ntwo";)", "two", "one\ntwo"},
                    LineCase{"ConsecutiveEscapes", R"("k" = "\n\nx\n";)", "k", "\n\nx\n"},
                    LineCase{"BackslashBeforeQuoteStays", R"("k" = "say \"hi\"";)", "k",
                             R"(say \"hi\)"},
                    LineCase{"OnlyFirstEqualsSplits", R"("k" = "a=b";)", "k", "a=b"},
                    LineCase{"ManyQuotesAndSemicolons", R"(""k"" = ""v"";;)", "k", "v"},
                    LineCase{"EmptyText", R"("empty" = "";)", "empty", ""},
                    LineCase{"LeadingEqualsKeepsWholeLine", R"(="x";)", R"(="x";)", "x"},
                    // A carriage return blocks the trimming at the line's end.
                    LineCase{"CarriageReturnKept", "\"k\" = \"v\";\r", "k", "v\";\r"},
                    LineCase{"Utf8Text", "\"close\" = \"Schließen\";", "close", "Schließen"}),
    [](const testing::TestParamInfo<LineCase>& p) { return p.param.name; });

struct SkippedCase {
    const char* name;
    std::string line;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const SkippedCase& c, std::ostream* os) {
    *os << c.name;
}

class SkippedLine : public testing::TestWithParam<SkippedCase> {};

TEST_P(SkippedLine, GivesNothing) {
    EXPECT_FALSE(LocalizedTextParser::parseLine(GetParam().line).has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Skipped, SkippedLine,
    testing::Values(SkippedCase{"Empty", ""}, SkippedCase{"LineComment", "// \"a\" = \"b\";"},
                    SkippedCase{"BlockComment", "/* \"a\" = \"b\"; */"},
                    SkippedCase{"LinkInText", R"("url" = "https://example.org";)"},
                    SkippedCase{"BlockMarkerInText", R"("k" = "a/*b";)"},
                    SkippedCase{"NoEquals", R"("close" "Close";)"},
                    SkippedCase{"OnlyBlanks", "   \t"}),
    [](const testing::TestParamInfo<SkippedCase>& p) { return p.param.name; });

TEST(LocalizedTextParserFile, FirstLineFillsTheTableAndLastLineAnswers) {
    // The key k occurs twice with different texts, which tells the two results apart: the table
    // keeps the first one, while a later match overwrites the answer.
    const auto result = LocalizedTextParser::parse(
        "\"k\" = \"first\";\n\"other\" = \"o\";\n\"k\" = \"last\";", "k");
    EXPECT_EQ(result.texts.at("k"), "first");
    EXPECT_EQ(result.texts.at("other"), "o");
    EXPECT_EQ(result.answer, "last");
}

TEST(LocalizedTextParserFile, LaterEmptyMatchReplacesTheAnswer) {
    const auto result = LocalizedTextParser::parse("\"k\" = \"full\";\n\"k\" = \"\";\n", "k");
    EXPECT_EQ(result.texts.at("k"), "full");
    EXPECT_EQ(result.answer, "");
}

TEST(LocalizedTextParserFile, ReadsLastLineWithoutLineFeedAndSkipsComments) {
    // Of the five lines, the two comments and the blank one add nothing. No line feed follows the
    // last pair, so a reader that handles a line only on reaching its line feed would lose b.
    const auto result =
        LocalizedTextParser::parse("// header\n/* block */\n\n\"a\" = \"A\";\n\"b\" = \"B\";", "b");
    EXPECT_EQ(result.texts.size(), 2U);
    EXPECT_EQ(result.texts.at("a"), "A");
    EXPECT_EQ(result.answer, "B");
}

TEST(LocalizedTextParserFile, CrlfLinesKeepQuoteSemicolonAndCarriageReturn) {
    // Only the line feed ends a line here, so each text still has the carriage return as its last
    // character, and the trimming stops there before reaching the semicolon and quote.
    const auto result = LocalizedTextParser::parse("\"a\" = \"A\";\r\n\"b\" = \"B\";\r\n", "a");
    EXPECT_EQ(result.texts.at("a"), "A\";\r");
    EXPECT_EQ(result.texts.at("b"), "B\";\r");
    EXPECT_EQ(result.answer, "A\";\r");
}

TEST(LocalizedTextParserFile, UnknownKeyHasNoAnswer) {
    const auto result = LocalizedTextParser::parse("\"a\" = \"A\";\n", "missing");
    EXPECT_EQ(result.answer, "");
    // An empty answer alone could also be an empty translation, so the table is checked too. It
    // also shows that asking for a key does not insert it.
    EXPECT_EQ(result.texts.count("missing"), 0U);
}

TEST(LocalizedTextParserFile, CommentOnlyContentGivesNoPairs) {
    EXPECT_TRUE(LocalizedTextParser::parse("// a\n/* b */\n\n", "a").texts.empty());
    EXPECT_TRUE(LocalizedTextParser::parse("", "a").texts.empty());
}

}  // namespace
