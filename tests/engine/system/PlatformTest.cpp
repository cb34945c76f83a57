/*
 * Checks the static platform settings and that opening a URL goes to a replaceable opener whose
 * result is passed on. Both tests restore the initial state at their end, because it is shared.
 */
#include "system/Platform.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Platform, DefaultsAreLinuxAndEnglishAndCanBeChanged) {
    EXPECT_EQ(mv::Platform::kind(), mv::PlatformKind::Linux);
    EXPECT_EQ(mv::Platform::languageCode(), "en");
    mv::Platform::setKind(mv::PlatformKind::Android);
    mv::Platform::setLanguageCode("zh_TW");
    EXPECT_EQ(mv::Platform::kind(), mv::PlatformKind::Android);
    EXPECT_EQ(mv::Platform::languageCode(), "zh_TW");
    mv::Platform::setKind(mv::PlatformKind::Linux);
    mv::Platform::setLanguageCode("en");
}

TEST(Platform, OpenUrlGoesThroughTheInstalledOpener) {
    EXPECT_FALSE(mv::Platform::openURL("https://example.org"));  // none installed

    std::vector<std::string> opened;
    bool succeed = true;
    // Captures by reference, so changing the flag later alters the result without installing the
    // opener again.
    mv::Platform::setUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return succeed;
    });
    EXPECT_TRUE(mv::Platform::openURL("https://a.example"));
    succeed = false;
    EXPECT_FALSE(mv::Platform::openURL("https://b.example"));
    EXPECT_EQ(opened, (std::vector<std::string>{"https://a.example", "https://b.example"}));

    mv::Platform::setUrlOpener({});
    EXPECT_FALSE(mv::Platform::openURL("https://c.example"));
    // Still two: after its removal the old opener is not called.
    EXPECT_EQ(opened.size(), 2u);
}

}  // namespace
