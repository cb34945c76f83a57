// The main menu: toggles from and to the settings, the layout, the handlers.

#include <gtest/gtest.h>

#include "EngineTestHarness.h"
#include "ScreenTestSupport.h"
#include "base/SharedValues.h"
#include "base/StoreLinks.h"
#include "core/director/Director.h"
#include "core/menus/Menu.h"
#include "core/menus/MenuItemToggle.h"
#include "screens/HelloWorld.h"
#include "screens/LevelSelectScene.h"
#include "screens/SetupScene.h"
#include "system/Platform.h"

using namespace screens_test;

namespace {

// Positions of the items among the menu's children. The order has to match the one in which the
// menu adds them, since the tests index with these names; `ItemCount` is checked against the real
// number in `openMenu`.
enum Item { MoreApps, SoundToggle, MusicToggle, Play, Shop, Privacy, ItemCount };

class MainMenuTest : public ::testing::Test {
  protected:
    MainMenuTest() : h(mv::Size(2340, 1080)) {}
    // Platform kind and URL opener are static and outlive the test. The opener also captures a
    // local of the test body by reference, so it must not stay installed.
    ~MainMenuTest() override {
        mv::Platform::setKind(mv::PlatformKind::Linux);
        mv::Platform::setUrlOpener({});
    }

    // Call it before `openMenu`: the toggles take their state from the store when the menu is
    // built.
    void storeAudio(bool soundOn, bool musicOn) {
        mv::SettingsStore::shared().setBool("sound", soundOn);
        mv::SettingsStore::shared().setBool("music", musicOn);
    }
    std::vector<mv::MenuItem*> openMenu() {
        h.run(HelloWorld::createScene());
        auto* layer = runningLayer<HelloWorld>();
        EXPECT_NE(layer, nullptr);
        auto* menu = firstChildOfType<mv::Menu>(layer);
        EXPECT_NE(menu, nullptr);
        auto items = childrenOfType<mv::MenuItem>(menu);
        EXPECT_EQ(items.size(), static_cast<size_t>(ItemCount));
        return items;
    }
    // Only for the two toggle items; on another item the cast gives null. State 0 means on and 1
    // means off.
    static size_t stateOf(mv::MenuItem* item) {
        return dynamic_cast<mv::MenuItemToggle*>(item)->getSelectedIndex();
    }

    mv::test::EngineTestHarness h;
};

TEST_F(MainMenuTest, TogglesShowTheStoredAudioSettings) {
    struct Case {
        bool sound, music;
        size_t soundState, musicState;
    };
    for (const Case& c : {Case{true, true, 0, 0}, Case{false, true, 1, 0}, Case{true, false, 0, 1},
                          Case{false, false, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << "sound " << c.sound << " music " << c.music);
        storeAudio(c.sound, c.music);
        auto items = openMenu();
        EXPECT_EQ(stateOf(items[SoundToggle]), c.soundState);
        EXPECT_EQ(stateOf(items[MusicToggle]), c.musicState);
        // `sound` and `music` without a prefix are shared globals, which opening the menu has to
        // bring in line with the store.
        EXPECT_EQ(sound, c.sound);
        EXPECT_EQ(music, c.music);
        restartDirector();
    }
}

TEST_F(MainMenuTest, EachToggleTapWritesItsSettingAndFlushes) {
    storeAudio(true, true);
    auto items = openMenu();
    // Starts after the setup, so its writes are not logged. Sound is tapped twice and ends on
    // again, in state 0; music is tapped once and ends off, in state 1.
    SettingsLog log;
    h.tap(items[SoundToggle]->getPosition());
    h.tap(items[SoundToggle]->getPosition());
    h.tap(items[MusicToggle]->getPosition());
    EXPECT_EQ(log.events, (std::vector<std::string>{"sound=0", "flush", "sound=1", "flush",
                                                    "music=0", "flush"}));
    EXPECT_EQ(stateOf(items[SoundToggle]), 0u);
    EXPECT_EQ(stateOf(items[MusicToggle]), 1u);
    EXPECT_FALSE(mv::SettingsStore::shared().getBool("music"));
}

TEST_F(MainMenuTest, LayoutFollowsTheVisibleSize) {
    auto items = openMenu();
    // The view is 2340 x 1080. A toggle is a seventh of the height, about 154.3, and sits 1.6
    // toggle heights, about 246.9, from the middle: sound below at 293.1, music above at 786.9.
    const float toggleHeight = 1080.0f / 7;
    EXPECT_NEAR(shownHeight(items[Play]), 270.0f, 0.01f);
    // Horizontal places are shares of the width: 0.8 * 2340 = 1872 here, half for the toggles and
    // the shop, a fifth for `MoreApps`.
    EXPECT_NEAR(items[Play]->getPositionX(), 1872.0f, 0.01f);
    EXPECT_NEAR(items[Play]->getPositionY(), 540.0f, 0.01f);
    EXPECT_NEAR(shownHeight(items[SoundToggle]), 154.3f, 0.1f);
    EXPECT_NEAR(shownHeight(items[MusicToggle]), 154.3f, 0.1f);
    EXPECT_NEAR(items[SoundToggle]->getPositionY(), 540.0f - 1.6f * toggleHeight, 0.01f);
    EXPECT_NEAR(items[MusicToggle]->getPositionY(), 540.0f + 1.6f * toggleHeight, 0.01f);
    EXPECT_NEAR(items[SoundToggle]->getPositionX(), 1170.0f, 0.01f);
    EXPECT_NEAR(shownHeight(items[Privacy]), 108.0f, 0.01f);
    // Here x is a tenth of the height, not of the width, which would be 234; the item stays
    // equally far from both edges.
    EXPECT_NEAR(items[Privacy]->getPositionX(), 108.0f, 0.01f);
    EXPECT_NEAR(items[Privacy]->getPositionY(), 108.0f, 0.01f);
    EXPECT_NEAR(items[MoreApps]->getPositionX(), 468.0f, 0.01f);
    EXPECT_NEAR(shownHeight(items[Shop]), 270.0f, 0.01f);
    EXPECT_NEAR(items[Shop]->getPositionX(), 1170.0f, 0.01f);
}

TEST_F(MainMenuTest, BackKeyEndsTheGame) {
    // The menu is the only scene on the stack, so the back key has no screen to return to.
    openMenu();
    EXPECT_FALSE(mv::Director::getInstance().isEnded());
    h.back();
    EXPECT_TRUE(mv::Director::getInstance().isEnded());
}

TEST_F(MainMenuTest, MoreAppsOpensTheStoreOfThePlatform) {
    struct Case {
        mv::PlatformKind kind;
        std::vector<std::string> opened;
    };
    const Case cases[] = {
        {mv::PlatformKind::Android, {StoreLinks::kAndroidPublisherSearch}},
        {mv::PlatformKind::IPhone, {StoreLinks::kIosPublisherPage}},
        {mv::PlatformKind::IPad, {StoreLinks::kIosPublisherPage}},
        // A desktop opens the same store's web page in the user's browser.
        {mv::PlatformKind::Linux, {StoreLinks::kWebPublisherSearch}},
        {mv::PlatformKind::Windows, {StoreLinks::kWebPublisherSearch}},
        {mv::PlatformKind::Mac, {StoreLinks::kWebPublisherSearch}},
    };
    // The menu is opened once, before the platform kind changes, so the store has to be chosen at
    // the moment of the tap.
    auto items = openMenu();
    for (const Case& c : cases) {
        // A new list per round, so that a tap opening two pages, or none, shows up in the
        // comparison.
        std::vector<std::string> opened;
        mv::Platform::setUrlOpener([&opened](const std::string& url) {
            opened.push_back(url);
            return true;
        });
        mv::Platform::setKind(c.kind);
        h.tap(items[MoreApps]->getPosition());
        EXPECT_EQ(opened, c.opened) << static_cast<int>(c.kind);
    }
}

TEST_F(MainMenuTest, PrivacyAsksTheActivityForThePolicy) {
    // Installed before the menu opens and kept until the test ends, so the tap finds an activity
    // to ask.
    InstalledActivity activity;
    auto items = openMenu();
    h.tap(items[Privacy]->getPosition());
    EXPECT_EQ(activity->calls["showPrivacyPolicy"], 1);
}

TEST_F(MainMenuTest, PlayAndShopArePushedOverTheMenu) {
    struct Case {
        Item item;
        bool levelSelect;
    };
    for (const Case& c : {Case{Play, true}, Case{Shop, false}}) {
        auto items = openMenu();
        h.tap(items[c.item]->getPosition());
        h.advance(0.6);
        mv::Director& director = mv::Director::getInstance();
        // Two scenes mean that the menu is still below the new screen; a replaced menu would leave
        // one.
        EXPECT_EQ(director.getSceneStackSize(), 2u);
        EXPECT_EQ(runningLayer<LevelSelectScene>() != nullptr, c.levelSelect);
        EXPECT_EQ(runningLayer<SetupScene>() != nullptr, !c.levelSelect);
        director.popScene();
        // The pop takes effect with the next frame, after which the menu must be running again.
        h.step();
        EXPECT_NE(runningLayer<HelloWorld>(), nullptr);
        restartDirector();
    }
}

}  // namespace
