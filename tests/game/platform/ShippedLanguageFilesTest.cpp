/*
 * Checks the language files in the assets folder, first one by one and then through device
 * language codes. The parameterized test reads a file directly and parses it for both keys. The
 * other test goes through LocalizedString, so the search path, the choice of file and the cache
 * take part; it changes process-wide settings and restores them at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/LocalizedString.h"
#include "platform/LocalizedTextParser.h"
#include "platform/Utf8.h"
#include "system/FileUtils.h"
#include "system/Platform.h"

namespace {

const char* const kKeys[] = {"show_rewarded_ad", "close"};

const char* const kShippedFiles[] = {"Localized_en", "Localized_lt",
                                     "Localized_de", "Localized_it",
                                     "Localized_ru", "Localized_pl",
                                     "Localized_fr", "Localized_es",
                                     "Localized_pt", "Localized_no",
                                     "Localized_jp", "Localized_ko",
                                     "Localized_cn", "Localized_cn_traditional"};

class ShippedLanguageFile : public testing::TestWithParam<const char*> {};

TEST_P(ShippedLanguageFile, IsUtf8AndTranslatesBothKeys) {
    const std::string path = std::string(MORVANTA_ASSETS_DIR) + "/" + GetParam();
    const auto content = mv::FileUtils::readFile(path);
    ASSERT_TRUE(content.has_value()) << path;
    EXPECT_TRUE(isValidUtf8(*content)) << path;
    // With CRLF line ends the parser would keep the closing quote, the semicolon and the carriage
    // return in the text.
    EXPECT_EQ(content->find('\r'), std::string::npos) << path;
    for (const char* key : kKeys) {
        const auto parsed = LocalizedTextParser::parse(*content, key);
        EXPECT_FALSE(parsed.answer.empty()) << path << " " << key;
        EXPECT_NE(parsed.answer, key) << path;
        // The table keeps the first text of a key and the answer the last, so they differ when a
        // key is repeated with another text.
        EXPECT_EQ(parsed.texts.at(key), parsed.answer) << path << " has " << key << " twice";
    }
}

INSTANTIATE_TEST_SUITE_P(Assets, ShippedLanguageFile, testing::ValuesIn(kShippedFiles),
                         [](const testing::TestParamInfo<const char*>& p) {
                             return std::string(p.param);
                         });

// Each device language reaches a shipped file, and the languages do not share texts.
TEST(ShippedLanguageFiles, EveryLanguageCodeFindsItsOwnTexts) {
    const std::vector<std::string> savedPaths = mv::FileUtils::searchPaths();
    const std::string savedLanguage = mv::Platform::languageCode();
    mv::FileUtils::setSearchPaths({MORVANTA_ASSETS_DIR});
    // These are device codes, not file suffixes: nb, ja and zh have no file of that name in the
    // list above, which has no, jp and cn.
    const char* const codes[] = {"en", "lt", "de", "it", "ru", "pl", "fr",
                                 "es", "pt", "nb", "ja", "ko", "zh", "zh_TW"};
    std::vector<std::string> seen;
    for (const char* code : codes) {
        mv::Platform::setLanguageCode(code);
        // Without the purge, a text cached for the previous code could come back and count as a
        // repeat.
        PurgeLocalizedStringCache();
        const std::string text = LocalizedString("show_rewarded_ad", "");
        EXPECT_NE(text, "show_rewarded_ad") << code;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), text), 0) << code << " repeats " << text;
        seen.push_back(text);
    }
    PurgeLocalizedStringCache();
    mv::FileUtils::setSearchPaths(savedPaths);
    mv::Platform::setLanguageCode(savedLanguage);
}

}  // namespace
