/*
 * Checks how a language code selects a text file and how keys are then looked up in that file
 * through a cache that outlives a single call. The parameterized half passes codes straight to the
 * file choice and touches no files. The fixture half writes small files into a temporary folder,
 * looks keys up and compares the answer, so each test controls both the language and the file
 * contents. Search paths, language and cache are process-wide, which is why the fixture sets them
 * before every test and puts them back afterwards. Within a test the order of writes, lookups and
 * purges matters, since a filled cache hides later changes.
 */
#include "platform/LocalizedString.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "system/FileUtils.h"
#include "system/Log.h"
#include "system/Platform.h"

namespace {

struct FileChoice {
    const char* code;
    const char* file;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const FileChoice& c, std::ostream* os) {
    *os << c.code;
}

class LanguageFileChoice : public testing::TestWithParam<FileChoice> {};

TEST_P(LanguageFileChoice, PicksTheLowestMatchingRow) {
    EXPECT_EQ(localizedFileForLanguage(GetParam().code), GetParam().file);
}

// Codes without a matching row, such as "sv", the empty code and the single letter "e", fall back
// to the English file. "TW_zh" shows that the two parts may come in either order.
INSTANTIATE_TEST_SUITE_P(
    Codes, LanguageFileChoice,
    testing::Values(FileChoice{"pt", "Localized_pt"}, FileChoice{"nb", "Localized_no"},
                    FileChoice{"ja", "Localized_jp"}, FileChoice{"zh", "Localized_cn"},
                    FileChoice{"zh_TW", "Localized_cn_traditional"},
                    FileChoice{"zh-tw", "Localized_cn_traditional"},
                    FileChoice{"TW_zh", "Localized_cn_traditional"},
                    FileChoice{"ZH", "Localized_cn"}, FileChoice{"sv", "Localized_en"},
                    FileChoice{"", "Localized_en"}, FileChoice{"e", "Localized_en"},
                    FileChoice{"EN", "Localized_en"}, FileChoice{"de", "Localized_de"},
                    FileChoice{"ko", "Localized_ko"}, FileChoice{"lt", "Localized_lt"},
                    // Both "de" and "ru" occur; the lower row wins.
                    FileChoice{"de_RU", "Localized_ru"},
                    // Case is matched per pair, not per letter.
                    FileChoice{"Fr", "Localized_en"}),
    [](const testing::TestParamInfo<FileChoice>& p) {
        // GoogleTest allows only letters, digits and underscores in these names and requires them
        // to be unique. "zh-tw" becomes "code_zh_tw", which still differs from "code_zh_TW" by
        // case, and the prefix keeps the empty code from giving an empty name.
        std::string name = std::string("code_") + p.param.code;
        for (char& c : name) {
            if (c == '-') {
                c = '_';
            }
        }
        return name;
    });

// Lookups against fixture files in a folder that is the only search path.
class LocalizedStringLookup : public testing::Test {
  protected:
    // The old values must be saved before the setters replace them. The purge makes the first
    // lookup of the test read from the new folder.
    void SetUp() override {
        _savedPaths = mv::FileUtils::searchPaths();
        _savedLanguage = mv::Platform::languageCode();
        mv::FileUtils::setSearchPaths({_folder.path().string()});
        mv::Platform::setLanguageCode("en");
        PurgeLocalizedStringCache();
    }

    void TearDown() override {
        PurgeLocalizedStringCache();
        mv::FileUtils::setSearchPaths(_savedPaths);
        mv::Platform::setLanguageCode(_savedLanguage);
    }

    mv::test::TempFolder _folder{"morvanta_platform_"};
    mv::test::LogCapture _capture;
    // Bound to the capture above, so it has to be declared after it: members are initialized in
    // declaration order.
    const std::vector<std::string>& _log = _capture.messages();

  private:
    std::vector<std::string> _savedPaths;
    std::string _savedLanguage;
};

TEST_F(LocalizedStringLookup, MissingFileReturnsTheKeyAndLogsTheFile) {
    // The second argument differs from the key here, which proves that it is not used as a
    // fallback text.
    EXPECT_EQ(LocalizedString("close", "Close"), "close");
    EXPECT_EQ(LocalizedString("show_rewarded_ad", "anything"), "show_rewarded_ad");
    // Stops the test here if nothing was logged, because front() on an empty vector is undefined.
    ASSERT_FALSE(_log.empty());
    EXPECT_NE(_log.front().find("Localized_en"), std::string::npos);
}

// A failed read leaves no mark: the file written after the first lookup is found without a purge.
TEST_F(LocalizedStringLookup, EmptyCacheRereadsTheFileOnEveryLookup) {
    EXPECT_EQ(LocalizedString("close", ""), "close");
    _folder.write("Localized_en", "\"close\" = \"Close\";\n");
    EXPECT_EQ(LocalizedString("close", ""), "Close");
}

TEST_F(LocalizedStringLookup, CommentOnlyFileKeepsTheCacheEmpty) {
    _folder.write("Localized_en", "// nothing here\n");
    EXPECT_EQ(LocalizedString("close", ""), "close");
    _folder.write("Localized_en", "\"close\" = \"Close\";\n");
    EXPECT_EQ(LocalizedString("close", ""), "Close");
}

TEST_F(LocalizedStringLookup, FilledCacheIsNotReadAgain) {
    _folder.write("Localized_en", "\"close\" = \"Close\";\n");
    EXPECT_EQ(LocalizedString("close", ""), "Close");
    _folder.write("Localized_en", "\"close\" = \"Changed\";\n");
    EXPECT_EQ(LocalizedString("close", ""), "Close");
}

// The lookup that reads the file answers with "second", while the cache keeps "first" for the same
// key, so two equal calls in a row give different results.
TEST_F(LocalizedStringLookup, FirstLineWinsInTheCacheLastMatchAnswersTheFillingLookup) {
    _folder.write("Localized_en", "\"k\" = \"first\";\n\"k\" = \"second\";\n");
    EXPECT_EQ(LocalizedString("k", ""), "second");
    EXPECT_EQ(LocalizedString("k", ""), "first");
}

TEST_F(LocalizedStringLookup, EmptyTextReturnsTheKeyBeforeAndAfterFilling) {
    // The second entry puts a non-empty text in the file, so the later lookups run against a
    // filled cache.
    _folder.write("Localized_en", "\"empty\" = \"\";\n\"other\" = \"O\";\n");
    EXPECT_EQ(LocalizedString("empty", ""), "empty");
    EXPECT_EQ(LocalizedString("empty", ""), "empty");
    EXPECT_EQ(LocalizedString("unknown", ""), "unknown");
    EXPECT_EQ(LocalizedString("other", ""), "O");
}

TEST_F(LocalizedStringLookup, LanguageChangeTakesEffectOnlyAfterPurge) {
    _folder.write("Localized_en", "\"close\" = \"Close\";\n");
    _folder.write("Localized_de", "\"close\" = \"Schließen\";\n");
    EXPECT_EQ(LocalizedString("close", ""), "Close");
    mv::Platform::setLanguageCode("de");
    // The German file is already there, but the cached English text still answers.
    EXPECT_EQ(LocalizedString("close", ""), "Close");
    PurgeLocalizedStringCache();
    EXPECT_EQ(LocalizedString("close", ""), "Schließen");
}

// The closing quote and semicolon are dropped only at the very end of a line. Here the carriage
// return comes last, so all three characters stay in the text.
TEST_F(LocalizedStringLookup, CrlfFileKeepsTheLineEnds) {
    _folder.write("Localized_en", "\"close\" = \"Close\";\r\n");
    EXPECT_EQ(LocalizedString("close", ""), "Close\";\r");
}

TEST_F(LocalizedStringLookup, EscapedLineBreakBecomesARealOne) {
    // The doubled backslash puts a backslash and the letter n into the file, not a line break.
    _folder.write("Localized_en", "\"two\" = \"one\\ntwo\";\n");
    EXPECT_EQ(LocalizedString("two", ""), "one\ntwo");
}

TEST_F(LocalizedStringLookup, InvalidUtf8IsLoggedWithTheFileAndStillRead) {
    // The byte 0xFF never occurs in valid UTF-8.
    _folder.write("Localized_en",
                  "\"close\" = \"Cl\xff"
                  "se\";\n");
    EXPECT_EQ(LocalizedString("close", ""),
              "Cl\xff"
              "se");
    ASSERT_EQ(_log.size(), 1U);
    EXPECT_NE(_log.front().find("Localized_en"), std::string::npos);
    EXPECT_NE(_log.front().find("UTF-8"), std::string::npos);
}

TEST_F(LocalizedStringLookup, NullKeyIsTreatedAsEmpty) {
    EXPECT_EQ(LocalizedString(nullptr, nullptr), "");
}

}  // namespace
