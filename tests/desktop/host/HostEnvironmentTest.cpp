/*
 * Checks how the default language, the data folder and the executable's folder are worked out from
 * the host system. The functions that depend on environment variables take a lookup as an
 * argument, so each case hands in a small map through envOf and the process's real environment
 * plays no part. The last test is different: it asks for the real folder of the running test
 * program.
 */
#include "HostEnvironment.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace morvanta::desktop {
namespace {

// The lambda keeps its own copy of the map, so the lookup outlives the temporary it was built
// from. A missing name gives nullopt while a name mapped to "" gives an empty string, which lets a
// case tell unset from set but empty.
HostEnvironment::Lookup envOf(std::map<std::string, std::string> values) {
    return [values](const std::string& name) -> std::optional<std::string> {
        auto it = values.find(name);
        if (it == values.end()) {
            return std::nullopt;
        }
        return it->second;
    };
}

TEST(HostEnvironmentTest, LanguageOfALocaleName) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"de_DE.UTF-8", "de_DE"}, {"zh_TW", "zh_TW"}, {"lt_LT.utf8@euro", "lt_LT"},
        {"sr_RS@latin", "sr_RS"}, {"fr", "fr"},       {"C", "en"},
        {"POSIX", "en"},          {"C.UTF-8", "en"},  {"", "en"},
        {".UTF-8", "en"},
    };
    for (const auto& [locale, code] : cases) {
        EXPECT_EQ(HostEnvironment::languageFromLocale(locale), code) << locale;
    }
}

TEST(HostEnvironmentTest, LanguageFollowsThePosixPrecedence) {
    EXPECT_EQ(HostEnvironment::defaultLanguage(envOf({})), "en");
    EXPECT_EQ(HostEnvironment::defaultLanguage(envOf({{"LANG", "de_DE.UTF-8"}})), "de_DE");
    EXPECT_EQ(HostEnvironment::defaultLanguage(
                  envOf({{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}})),
              "fr_FR");
    EXPECT_EQ(HostEnvironment::defaultLanguage(
                  envOf({{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "ko_KR.UTF-8"}})),
              "ko_KR");
    // LC_ALL ranks first, but set to an empty string it counts as unset, so the search goes on and
    // LANG decides.
    EXPECT_EQ(HostEnvironment::defaultLanguage(envOf({{"LANG", "it_IT"}, {"LC_ALL", ""}})),
              "it_IT");
}

TEST(HostEnvironmentTest, DataFolderPrefersXdgDataHome) {
    EXPECT_EQ(HostEnvironment::defaultDataDir(envOf({{"XDG_DATA_HOME", "/x"}, {"HOME", "/h"}})),
              "/x/morvanta");
    EXPECT_EQ(HostEnvironment::defaultDataDir(envOf({{"XDG_DATA_HOME", ""}, {"HOME", "/h"}})),
              "/h/.local/share/morvanta");
    EXPECT_EQ(HostEnvironment::defaultDataDir(envOf({})), "");
    // Only an absolute XDG_DATA_HOME counts: a relative one would put the
    // progress wherever the game happens to be started.
    for (const char* relative : {"data", "./x", "~/x", ".."}) {
        SCOPED_TRACE(relative);
        EXPECT_EQ(
            HostEnvironment::defaultDataDir(envOf({{"XDG_DATA_HOME", relative}, {"HOME", "/h"}})),
            "/h/.local/share/morvanta");
        // With no HOME to fall back on, a refused relative path leaves no folder at all.
        EXPECT_EQ(HostEnvironment::defaultDataDir(envOf({{"XDG_DATA_HOME", relative}})), "");
    }
}

TEST(HostEnvironmentTest, ExecutableFolderHoldsThisTest) {
    const std::string dir = HostEnvironment::executableDir();
    ASSERT_FALSE(dir.empty());
    EXPECT_TRUE(std::filesystem::is_directory(dir));
}

}  // namespace
}  // namespace morvanta::desktop
