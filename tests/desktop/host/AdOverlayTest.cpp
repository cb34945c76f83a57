#include "AdOverlay.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/Director.h"
#include "core/LayerColor.h"
#include "core/Node.h"
#include "core/Scene.h"
#include "system/FileUtils.h"

namespace morvanta::desktop {
namespace {

using Type = mv::InputEvent::Type;

mv::InputEvent touch(Type type, float x = 10, float y = 10) {
    mv::InputEvent event;
    event.type = type;
    event.pixel = mv::Vec2(x, y);
    return event;
}

mv::InputEvent backKey(Type type) {
    mv::InputEvent event;
    event.type = type;
    event.key = mv::KeyCode::Back;
    return event;
}

/// The lowest global z-order in a subtree.
float lowestGlobalZ(const mv::Node* node) {
    float lowest = node->getGlobalZOrder();
    for (const mv::Node* child : node->getChildren()) {
        lowest = std::min(lowest, lowestGlobalZ(child));
    }
    return lowest;
}

/// True when the last drawn frame has a command at this global z-order.
bool lastFrameDrewAt(float z) {
    for (const auto& command : mv::Director::getInstance().getLastFrame().getCommands()) {
        if (command.globalZ == z) {
            return true;
        }
    }
    return false;
}

class AdOverlayTest : public ::testing::Test {
  protected:
    void SetUp() override { mv::FileUtils::setSearchPaths({MORVANTA_ASSETS_DIR}); }
    void TearDown() override { mv::Director::getInstance().reset(); }
};

TEST_F(AdOverlayTest, InstallsItsRootAsTheDirectorsOverlayAndRemovesItAtTheEnd) {
    {
        AdOverlay overlay;
        EXPECT_EQ(mv::Director::getInstance().getOverlay(), overlay.root());
    }
    EXPECT_EQ(mv::Director::getInstance().getOverlay(), nullptr);
}

TEST_F(AdOverlayTest, TheBannerShowsAlongTheBottomUntilHidden) {
    AdOverlay overlay;
    overlay.setBannerVisible(true);
    overlay.setBannerVisible(true);  // a repeated request changes nothing
    EXPECT_TRUE(overlay.bannerVisible());
    ASSERT_EQ(overlay.root()->getChildrenCount(), 1u);
    const mv::Node* banner = overlay.root()->getChildren().front();
    const mv::Node* strip = banner->getChildren().front();
    EXPECT_EQ(strip->getPosition(), mv::Vec2(0, 0));
    EXPECT_FLOAT_EQ(strip->getContentSize().width,
                    mv::Director::getInstance().getVisibleSize().width);
    EXPECT_FALSE(overlay.isModal());
    overlay.setBannerVisible(false);
    overlay.setBannerVisible(false);
    EXPECT_FALSE(overlay.bannerVisible());
    EXPECT_EQ(overlay.root()->getChildrenCount(), 0u);
}

TEST_F(AdOverlayTest, EveryOverlayDrawsAboveTheScenesOverTheRunningScene) {
    struct Case {
        const char* name;
        std::function<void(AdOverlay&)> show;
        float z;
    };
    const std::vector<Case> cases = {
        {"banner", [](AdOverlay& o) { o.setBannerVisible(true); }, AdOverlay::kBannerZ},
        {"interstitial", [](AdOverlay& o) { o.showInterstitial(); }, AdOverlay::kInterstitialZ},
        {"rewarded", [](AdOverlay& o) { o.showRewarded(30); }, AdOverlay::kRewardedZ},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mv::Director& director = mv::Director::getInstance();
        mv::Scene* scene = mv::Scene::create();
        scene->addChild(mv::LayerColor::create(mv::Color4B{200, 0, 0, 255}));
        director.runWithScene(scene);
        AdOverlay overlay;
        c.show(overlay);
        ASSERT_EQ(overlay.root()->getChildrenCount(), 1u);
        EXPECT_FLOAT_EQ(lowestGlobalZ(overlay.root()->getChildren().front()), c.z);
        director.drawFrame();
        EXPECT_TRUE(lastFrameDrewAt(0.0f));  // the scene
        EXPECT_TRUE(lastFrameDrewAt(c.z));   // the overlay over it
        director.reset();
    }
}

TEST_F(AdOverlayTest, TheInterstitialKeepsTouchesAndTheBackKeyFromTheGame) {
    struct Step {
        const char* what;
        std::function<void(AdOverlay&)> before;  // may be empty
        mv::InputEvent event;
        bool passed;
        Type passedAs;
        bool interstitialAfter;
    };
    const auto showAd = [](AdOverlay& o) { o.showInterstitial(); };
    const auto showVideo = [](AdOverlay& o) { o.showRewarded(600); };
    const auto showBanner = [](AdOverlay& o) { o.setBannerVisible(true); };
    // One sequence on one overlay: each step sees the state the steps before left.
    const std::vector<Step> steps = {
        {"tap begins, no ad", nullptr, touch(Type::TouchBegan), true, Type::TouchBegan, false},
        {"tap ends, no ad", nullptr, touch(Type::TouchEnded), true, Type::TouchEnded, false},
        {"banner: tap begins", showBanner, touch(Type::TouchBegan), true, Type::TouchBegan, false},
        {"banner: tap ends", nullptr, touch(Type::TouchEnded), true, Type::TouchEnded, false},
        {"game touch down", nullptr, touch(Type::TouchBegan), true, Type::TouchBegan, false},
        {"ad shows: the move stays", showAd, touch(Type::TouchMoved), false, Type::TouchMoved,
         true},
        {"its end comes as a cancel", nullptr, touch(Type::TouchEnded), true, Type::TouchCancelled,
         true},
        {"tap on the ad begins", nullptr, touch(Type::TouchBegan), false, Type::TouchBegan, true},
        {"moves on the ad", nullptr, touch(Type::TouchMoved), false, Type::TouchMoved, true},
        {"ends and closes the ad", nullptr, touch(Type::TouchEnded, 1200, 40), false,
         Type::TouchEnded, false},
        {"next tap reaches the game", nullptr, touch(Type::TouchBegan), true, Type::TouchBegan,
         false},
        {"and ends there", nullptr, touch(Type::TouchEnded), true, Type::TouchEnded, false},
        {"ad again: back pressed", showAd, backKey(Type::KeyPressed), false, Type::KeyPressed,
         true},
        {"back released closes it", nullptr, backKey(Type::KeyReleased), false, Type::KeyReleased,
         false},
        {"back reaches the game", nullptr, backKey(Type::KeyReleased), true, Type::KeyReleased,
         false},
        {"video: taps reach the game", showVideo, touch(Type::TouchBegan), true, Type::TouchBegan,
         false},
        {"video: so does the end", nullptr, touch(Type::TouchEnded), true, Type::TouchEnded, false},
        {"video: and back", nullptr, backKey(Type::KeyReleased), true, Type::KeyReleased, false},
    };
    AdOverlay overlay;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.before) {
            step.before(overlay);
        }
        const std::optional<mv::InputEvent> passed = overlay.filterInput(step.event);
        ASSERT_EQ(passed.has_value(), step.passed);
        if (passed) {
            EXPECT_EQ(passed->type, step.passedAs);
            EXPECT_EQ(passed->pixel, step.event.pixel);
            EXPECT_EQ(passed->key, step.event.key);
        }
        EXPECT_EQ(overlay.interstitialShown(), step.interstitialAfter);
        EXPECT_EQ(overlay.isModal(), step.interstitialAfter);
    }
}

TEST_F(AdOverlayTest, TheVideoCountsDownAndClosesAfterItsFrames) {
    AdOverlay overlay;
    overlay.showRewarded(120);
    struct Check {
        int framesRun;
        int framesLeft;
        const char* text;
    };
    const std::vector<Check> checks = {
        {0, 120, "Reward in 2 s"},
        {59, 61, "Reward in 2 s"},
        {60, 60, "Reward in 1 s"},
        {119, 1, "Reward in 1 s"},
        {120, 0, ""},
    };
    int frames = 0;
    for (const Check& check : checks) {
        SCOPED_TRACE(check.framesRun);
        for (; frames < check.framesRun; ++frames) {
            overlay.advanceFrame();
        }
        EXPECT_EQ(overlay.rewardedFramesLeft(), check.framesLeft);
        EXPECT_EQ(overlay.countdownText(), check.text);
        EXPECT_EQ(overlay.rewardedShown(), check.framesLeft > 0);
    }
    EXPECT_EQ(overlay.root()->getChildrenCount(), 0u);
}

TEST_F(AdOverlayTest, ANewVideoStartsTheCountAgainAndAnEmptyOneShowsNothing) {
    AdOverlay overlay;
    overlay.showRewarded(0);
    EXPECT_FALSE(overlay.rewardedShown());
    overlay.showRewarded(10);
    for (int i = 0; i < 5; ++i) {
        overlay.advanceFrame();
    }
    overlay.showRewarded(10);
    EXPECT_EQ(overlay.rewardedFramesLeft(), 10);
    EXPECT_EQ(overlay.root()->getChildrenCount(), 1u);
}

}  // namespace
}  // namespace morvanta::desktop
