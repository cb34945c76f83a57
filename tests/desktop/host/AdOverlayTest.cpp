/*
 * Tests the layer that draws advertisements and notices over the running game and filters input
 * before the game gets it. The tests build an overlay on the shared Director, change its state
 * through the show and set calls, then observe it three ways: through its node tree, through the
 * frame the Director draws, and through what filterInput hands back. An empty result means the
 * overlay kept the event, while a value is what the game receives. Time moves only through
 * advanceFrame, so durations are checked in exact frame counts.
 */
#include "AdOverlay.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/director/Director.h"
#include "core/nodes/LayerColor.h"
#include "core/nodes/Node.h"
#include "core/nodes/Scene.h"
#include "system/FileUtils.h"

namespace morvanta::desktop {
namespace {

using Type = mv::InputEvent::Type;

// The default point (10, 10) is in the top left corner, beside the banner rather than on it: even
// on a 360x640 screen the banner starts at x 20. Tests that want to hit the banner pass their own
// point.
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
    // Starts from the node itself, so the result covers the root and its descendants. Comparing it
    // with an overlay's z proves that no part lies lower: one child left at a smaller z pulls the
    // result down and fails the test.
    float lowest = node->getGlobalZOrder();
    for (const mv::Node* child : node->getChildren()) {
        lowest = std::min(lowest, lowestGlobalZ(child));
    }
    return lowest;
}

/// True when the last drawn frame has a command at this global z-order.
bool lastFrameDrewAt(float z) {
    for (const auto& command : mv::Director::getInstance().getLastFrame().getCommands()) {
        // Exact float comparison works here because callers pass the very constant the nodes were
        // given, or a plain 0, and not a computed value.
        if (command.globalZ == z) {
            return true;
        }
    }
    return false;
}

// The Director is one shared instance, so it is reset after each test. An overlay local to a test
// body is already destroyed by then, since TearDown runs after the body returns.
class AdOverlayTest : public ::testing::Test {
  protected:
    void SetUp() override { mv::FileUtils::setSearchPaths({MORVANTA_ASSETS_DIR}); }
    void TearDown() override { mv::Director::getInstance().reset(); }
};

TEST_F(AdOverlayTest, InstallsItsRootAsTheDirectorsOverlayAndRemovesItAtTheEnd) {
    {
        // The inner block ends the overlay's life before the last check, so that check sees what
        // the destructor left behind.
        AdOverlay overlay;
        EXPECT_EQ(mv::Director::getInstance().getOverlay(), overlay.root());
    }
    EXPECT_EQ(mv::Director::getInstance().getOverlay(), nullptr);
}

TEST_F(AdOverlayTest, TheBannerShowsAlongTheTopUntilHidden) {
    AdOverlay overlay;
    overlay.setBannerVisible(true);
    overlay.setBannerVisible(true);  // a repeated request changes nothing
    EXPECT_TRUE(overlay.bannerVisible());
    // One child after two requests: the second did not add another banner.
    ASSERT_EQ(overlay.root()->getChildrenCount(), 1u);
    const mv::Node* banner = overlay.root()->getChildren().front();
    // The banner node carries the position and its first child carries the size, so the two halves
    // of the rectangle are checked on different nodes.
    const mv::Node* strip = banner->getChildren().front();
    const mv::Rect area = AdOverlay::bannerRect(mv::Director::getInstance().getVisibleSize());
    EXPECT_EQ(banner->getPosition(), area.origin);
    EXPECT_EQ(strip->getContentSize(), area.size);
    EXPECT_FALSE(overlay.isModal());
    overlay.setBannerVisible(false);
    overlay.setBannerVisible(false);
    EXPECT_FALSE(overlay.bannerVisible());
    EXPECT_EQ(overlay.root()->getChildrenCount(), 0u);
}

TEST_F(AdOverlayTest, TheBannerIsTheStandardSizeScaledByTheShorterSide) {
    struct Case {
        mv::Size screen;
        mv::Rect banner;
    };
    // The banner is 320x50 scaled by the shorter side over 360, centred and flush with the top, in
    // whole units. For 1024x768 the scale is 768 / 360 = 2.133, giving 682.7 x 106.7, rounded to
    // 683x107; x is (1024 - 682.7) / 2 = 170.7, rounded to 171, and y is 768 - 107 = 661. Portrait
    // 1080x1920 scales by its width, 3, to 960x150.
    const std::vector<Case> cases = {
        {{1280, 720}, {320, 620, 640, 100}},  {{1920, 1080}, {480, 930, 960, 150}},
        {{2340, 1080}, {690, 930, 960, 150}}, {{1024, 768}, {171, 661, 683, 107}},
        {{1080, 1920}, {60, 1770, 960, 150}}, {{360, 640}, {20, 590, 320, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height);
        const mv::Rect area = AdOverlay::bannerRect(c.screen);
        EXPECT_EQ(area.origin, c.banner.origin);
        EXPECT_EQ(area.size, c.banner.size);
    }
}

TEST_F(AdOverlayTest, TheBannerTakesTheTapsThatLandOnIt) {
    AdOverlay overlay;
    const mv::Size screen = mv::Director::getInstance().getVisibleSize();
    const mv::Rect area = AdOverlay::bannerRect(screen);
    // Pixels count from the top left; the banner's middle lies near the top.
    const float bx = area.midX();
    // Node coordinates grow upwards, so y is flipped: on a 1280x720 screen midY is 670 and the
    // pixel row is 50.
    const float by = screen.height - area.midY();
    // With the banner hidden the same point belongs to the game. Both halves of the tap are sent,
    // so no touch is still open when the banner appears.
    EXPECT_TRUE(overlay.filterInput(touch(Type::TouchBegan, bx, by)).has_value());
    EXPECT_TRUE(overlay.filterInput(touch(Type::TouchEnded, bx, by)).has_value());
    overlay.setBannerVisible(true);
    EXPECT_FALSE(overlay.filterInput(touch(Type::TouchBegan, bx, by)).has_value());
    // The move is far below the banner yet still withheld: where a touch began decides who owns it
    // until it ends. Coming back to end on the banner still counts as a tap.
    EXPECT_FALSE(overlay.filterInput(touch(Type::TouchMoved, bx, by + 500)).has_value());
    EXPECT_FALSE(overlay.filterInput(touch(Type::TouchEnded, bx, by)).has_value());
    EXPECT_EQ(overlay.bannerTaps(), 1);
    // A touch that starts on the banner and is let go elsewhere is no tap, and stays off the game.
    EXPECT_FALSE(overlay.filterInput(touch(Type::TouchBegan, bx, by)).has_value());
    EXPECT_FALSE(overlay.filterInput(touch(Type::TouchEnded, bx, by + 400)).has_value());
    EXPECT_EQ(overlay.bannerTaps(), 1);
    // Just below the banner the game gets the tap.
    const float below = screen.height - area.minY() + 2;
    // On a 1280x720 screen minY is 620, so this row is 720 - 620 + 2 = 102, two pixels past the
    // banner's lower edge at row 100.
    EXPECT_TRUE(overlay.filterInput(touch(Type::TouchBegan, bx, below)).has_value());
    EXPECT_TRUE(overlay.filterInput(touch(Type::TouchEnded, bx, below)).has_value());
    EXPECT_EQ(overlay.bannerTaps(), 1);
}

TEST_F(AdOverlayTest, ANoticeShowsInTheBannersBandForFourSeconds) {
    AdOverlay overlay;
    overlay.setBannerVisible(true);
    overlay.showNotice("Privacy policy: /a/privacy.html");
    EXPECT_TRUE(overlay.noticeShown());
    EXPECT_EQ(overlay.noticeText(), "Privacy policy: /a/privacy.html");
    EXPECT_FALSE(overlay.isModal());
    const mv::Size screen = mv::Director::getInstance().getVisibleSize();
    // The notice was added after the banner, so it is the last child.
    const mv::Node* notice = overlay.root()->getChildren().back();
    EXPECT_FLOAT_EQ(notice->getPositionY(), AdOverlay::bannerRect(screen).midY());
    EXPECT_FLOAT_EQ(lowestGlobalZ(notice), AdOverlay::kNoticeZ);
    // Counting from 1 runs one frame fewer than kNoticeFrames, so the notice must still be up
    // after the loop and go with the single advance that follows.
    for (int frame = 1; frame < AdOverlay::kNoticeFrames; ++frame) {
        overlay.advanceFrame();
    }
    EXPECT_TRUE(overlay.noticeShown());
    overlay.advanceFrame();
    EXPECT_FALSE(overlay.noticeShown());
    EXPECT_EQ(overlay.root()->getChildrenCount(), 1u);  // the banner stays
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
        // The coloured layer gives the scene something to draw at global z 0; without it the check
        // for the scene's own command would have nothing to find.
        scene->addChild(mv::LayerColor::create(mv::Color4B{200, 0, 0, 255}));
        director.runWithScene(scene);
        AdOverlay overlay;
        c.show(overlay);
        ASSERT_EQ(overlay.root()->getChildrenCount(), 1u);
        EXPECT_FLOAT_EQ(lowestGlobalZ(overlay.root()->getChildren().front()), c.z);
        director.drawFrame();
        EXPECT_TRUE(lastFrameDrewAt(0.0f));  // the scene
        EXPECT_TRUE(lastFrameDrewAt(c.z));   // the overlay over it
        // Clears the scene before the next case. The overlay is still alive here and is destroyed
        // just afterwards, so its destructor has to cope with a Director that was already reset.
        director.reset();
    }
}

TEST_F(AdOverlayTest, TheInterstitialAndTheVideoKeepTouchesAndTheBackKeyFromTheGame) {
    // One row of the sequence: run the optional action, send the event, then compare. passedAs
    // counts only when passed is true, because a withheld event has no type to compare.
    struct Step {
        const char* what;
        std::function<void(AdOverlay&)> before;  // may be empty
        mv::InputEvent event;
        bool passed;
        Type passedAs;
        bool interstitialAfter;
    };
    const auto showAd = [](AdOverlay& o) { o.showInterstitial(); };
    // No frame is advanced in this test, so the 600-frame video is still playing at the last step.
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
        {"video: taps stay off the game", showVideo, touch(Type::TouchBegan), false,
         Type::TouchBegan, false},
        {"video: so does their end", nullptr, touch(Type::TouchEnded), false, Type::TouchEnded,
         false},
        {"video: and back, which leaves it playing", nullptr, backKey(Type::KeyReleased), false,
         Type::KeyReleased, false},
    };
    // The key case is a game touch that is down when the ad opens. Its move is withheld, but its
    // end reaches the game as TouchCancelled, so the game can let go of the touch without taking
    // it for a tap. The ad closes on the end of a touch that began on it, or on the release of the
    // back key, and that closing event is withheld too.
    AdOverlay overlay;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        // A row with nullptr holds an empty std::function, and calling one throws.
        if (step.before) {
            step.before(overlay);
        }
        const std::optional<mv::InputEvent> passed = overlay.filterInput(step.event);
        // Stops at the first wrong answer, since later steps build on this state and would fail
        // for the same cause.
        ASSERT_EQ(passed.has_value(), step.passed);
        if (passed) {
            EXPECT_EQ(passed->type, step.passedAs);
            // Only the type may be rewritten on the way through; the position and key stay as
            // sent.
            EXPECT_EQ(passed->pixel, step.event.pixel);
            EXPECT_EQ(passed->key, step.event.key);
        }
        EXPECT_EQ(overlay.interstitialShown(), step.interstitialAfter);
        // The banner shown in the third step stays up for the rest of the sequence and must not
        // make the overlay modal.
        EXPECT_EQ(overlay.isModal(), step.interstitialAfter || overlay.rewardedShown());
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
    // Seconds are frames left divided by 60, rounded up: 61 left reads 2 s, 60 left reads 1 s, and
    // 1 left still reads 1 s. At 0 the video is gone and the text is empty.
    const std::vector<Check> checks = {
        {0, 120, "Reward in 2 s"},
        {59, 61, "Reward in 2 s"},
        {60, 60, "Reward in 1 s"},
        {119, 1, "Reward in 1 s"},
        {120, 0, ""},
    };
    // Declared outside the loop because framesRun is a running total: going from 59 to 60 advances
    // one frame, so the rows must be in ascending order.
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

TEST_F(AdOverlayTest, ASecondVideoIsRefusedWhileOnePlaysAndAnEmptyOneShowsNothing) {
    AdOverlay overlay;
    EXPECT_FALSE(overlay.showRewarded(0));
    EXPECT_FALSE(overlay.rewardedShown());
    EXPECT_TRUE(overlay.showRewarded(10));
    for (int i = 0; i < 5; ++i) {
        overlay.advanceFrame();
    }
    EXPECT_FALSE(overlay.showRewarded(10));
    // 10 - 5 = 5 frames are left, so the refused request neither restarted nor lengthened the
    // running video.
    EXPECT_EQ(overlay.rewardedFramesLeft(), 5);
    EXPECT_EQ(overlay.root()->getChildrenCount(), 1u);
    for (int i = 0; i < 5; ++i) {
        overlay.advanceFrame();
    }
    // The first video ran out its remaining 5 frames, so a new one is accepted again.
    EXPECT_TRUE(overlay.showRewarded(10));
}

}  // namespace
}  // namespace morvanta::desktop
