// Language codes as users type them and systems set them, down to one of the
// game's fourteen languages.

#include "LanguageChoice.h"

#include <gtest/gtest.h>

namespace morvanta::desktop {
namespace {

TEST(LanguageChoiceTest, UsualFormsComeToTheClosestOfTheFourteen) {
    struct Case {
        const char* code;
        const char* chosen;
        bool known;
    };
    const Case cases[] = {
        // The fourteen as the game's own table names them.
        {"en", "en", true},
        {"lt", "lt", true},
        {"de", "de", true},
        {"it", "it", true},
        {"ru", "ru", true},
        {"pl", "pl", true},
        {"fr", "fr", true},
        {"es", "es", true},
        {"pt", "pt", true},
        {"nb", "nb", true},
        {"ja", "ja", true},
        {"ko", "ko", true},
        {"zh", "zh", true},
        {"tw", "zh_TW", true},
        // Regions, either separator, any case, encodings and modifiers.
        {"pt-BR", "pt", true},
        {"pt_PT", "pt", true},
        {"de_AT.UTF-8", "de", true},
        {"DE", "de", true},
        {"fr_CA.utf8", "fr", true},
        {"es-419", "es", true},
        {"ru_RU.KOI8-R", "ru", true},
        {"it_IT@euro", "it", true},
        {"ja_JP.eucJP", "ja", true},
        {"ko-KR", "ko", true},
        // A region whose letters belong to another language: the language decides.
        {"en_DE", "en", true},
        {"en_PT.UTF-8", "en", true},
        {"es_US", "es", true},
        // Norwegian, every way it is written.
        {"no", "nb", true},
        {"no_NO.UTF-8", "nb", true},
        {"nb-NO", "nb", true},
        {"nn_NO", "nb", true},
        // Chinese: the script first, else the region.
        {"zh-Hant", "zh_TW", true},
        {"zh-Hans", "zh", true},
        {"zh_TW.UTF-8", "zh_TW", true},
        {"zh-HK", "zh_TW", true},
        {"zh_MO", "zh_TW", true},
        {"zh_CN.GB18030", "zh", true},
        {"zh-SG", "zh", true},
        {"zh-Hant-CN", "zh_TW", true},
        {"zh-Hans-TW", "zh", true},
        // Three-letter codes.
        {"deu", "de", true},
        {"fre", "fr", true},
        {"zho-Hant", "zh_TW", true},
        // No language set: English, and nothing to report.
        {"C", "en", true},
        {"C.UTF-8", "en", true},
        {"POSIX", "en", true},
        {"", "en", true},
        // Languages the game has no texts for: English, reported.
        {"sv_SE.UTF-8", "en", false},
        {"tr", "en", false},
        {"tw_GH", "en", false},
        {"d", "en", false},
        {"-de", "en", false},
        {"english", "en", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const LanguageChoice::Choice choice = LanguageChoice::closest(c.code);
        EXPECT_EQ(choice.code, c.chosen);
        EXPECT_EQ(choice.known, c.known);
    }
}

}  // namespace
}  // namespace morvanta::desktop
