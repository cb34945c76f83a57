/*
 * Drives StandInActivity through lookup, call and release of its methods, and checks what it
 * records, answers and reports back. Most tests go through Fixture::call, which turns a name and
 * signature into one complete call, while two counters in the fixture show which callbacks ran.
 * Time passes only through advanceFrame, so rewards are tested by counting frames instead of
 * waiting. The last two tests also attach an AdOverlay, and they reset the shared Director once
 * overlay and activity are gone.
 */
#include "StandInActivity.h"

#include <gtest/gtest.h>

#include "AdOverlay.h"
#include "TempFolder.h"
#include "core/director/Director.h"

namespace morvanta::desktop {
namespace {

/// A stand-in activity with counters for its callbacks.
struct Fixture {
    // Both callbacks capture this, so they are valid only while the fixture keeps its address; a
    // copied or moved fixture would still count in the old one.
    explicit Fixture(StandInActivity::Config config = {})
        : activity(
              std::move(config), [this] { ++rewards; }, [this] { ++privacyOpens; }) {}

    /// Finds and calls a method like the game's ads bridge does.
    std::optional<bool> call(const std::string& name, const std::string& signature) {
        mv::JavaMethodInfo info;
        // An unknown method gives nullopt, which keeps it apart from a method that was found and
        // answered false.
        if (!activity.getStaticMethodInfo(info, StandInActivity::kClassName, name, signature)) {
            return std::nullopt;
        }
        // Stays false for a void method, so for those a caller learns only that the method was
        // found.
        bool result = false;
        if (signature == "()Z") {
            result = activity.callStaticBooleanMethod(info);
        } else {
            activity.callStaticVoidMethod(info);
        }
        // Each successful lookup is paired with one release, the balance that openReferences
        // counts.
        activity.deleteLocalRef(info);
        return result;
    }

    // The counters stand before the activity so that they are initialised before it and destroyed
    // after it, since its callbacks write to them.
    int rewards = 0;
    int privacyOpens = 0;
    StandInActivity activity;
};

TEST(StandInActivityTest, OffersExactlyTheSixMethodsWithTheirSignatures) {
    Fixture f;
    struct Case {
        const char* name;
        const char* signature;
        bool found;
    };
    // The rows with a known name but the other return type show that name and signature must match
    // together: isRewardedReady is found as "()Z" and not as "()V".
    const std::vector<Case> cases = {
        {"showInterstitialAd", "()V", true}, {"setAdMobVisible", "()V", true},
        {"setAdMobHidden", "()V", true},     {"isRewardedReady", "()Z", true},
        {"showRewarded", "()V", true},       {"showPrivacyPolicy", "()V", true},
        {"isRewardedReady", "()V", false},   {"showRewarded", "()Z", false},
        {"showPolicy", "()V", false},        {"", "()V", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mv::JavaMethodInfo info;
        EXPECT_EQ(
            f.activity.getStaticMethodInfo(info, StandInActivity::kClassName, c.name, c.signature),
            c.found);
        if (c.found) {
            EXPECT_NE(info.classID, nullptr);
            EXPECT_NE(info.methodID, nullptr);
            f.activity.deleteLocalRef(info);
        }
    }
    mv::JavaMethodInfo info;
    // A valid name and signature are still refused under another class name.
    EXPECT_FALSE(f.activity.getStaticMethodInfo(info, "com/other/App", "showRewarded", "()V"));
    // The six successful lookups were each released above, so zero here also shows that the
    // refused lookups left no reference open.
    EXPECT_EQ(f.activity.openReferences(), 0);
}

TEST(StandInActivityTest, RecordsAndLogsEveryCallInOrder) {
    mv::test::TempFolder dir;
    StandInActivity::Config config;
    config.logPath = dir.file("activity.log");
    Fixture f(config);
    f.call("setAdMobHidden", "()V");
    f.call("isRewardedReady", "()Z");
    f.call("setAdMobVisible", "()V");
    f.call("showInterstitialAd", "()V");
    const std::vector<std::string> expected = {"setAdMobHidden", "isRewardedReady",
                                               "setAdMobVisible", "showInterstitialAd"};
    EXPECT_EQ(f.activity.calls(), expected);
    // The log is read while the activity is still alive, so each name must reach the file at its
    // call and not wait for the destructor.
    EXPECT_EQ(dir.read("activity.log"),
              "setAdMobHidden\nisRewardedReady\nsetAdMobVisible\nshowInterstitialAd\n");
    // None of these four calls may run a callback; an interstitial, unlike a rewarded video, pays
    // nothing.
    EXPECT_EQ(f.rewards, 0);
    EXPECT_EQ(f.privacyOpens, 0);
}

TEST(StandInActivityTest, AnswersIsRewardedReadyAsConfigured) {
    for (bool ready : {true, false}) {
        StandInActivity::Config config;
        config.rewardedReady = ready;
        Fixture f(config);
        // The optional is compared with a plain bool, so a method that was not found equals
        // neither true nor false and fails in both rounds.
        EXPECT_EQ(f.call("isRewardedReady", "()Z"), ready);
    }
}

TEST(StandInActivityTest, ReportsARewardOnTheHundredTwentiethFrameAfterShowRewarded) {
    Fixture f;
    f.call("showRewarded", "()V");
    EXPECT_EQ(f.activity.pendingRewards(), 1u);
    // Counting from 1 makes this kRewardDelayFrames - 1 advances, which leaves the reward due on
    // exactly the next one.
    for (int frame = 1; frame < StandInActivity::kRewardDelayFrames; ++frame) {
        f.activity.advanceFrame();
    }
    EXPECT_EQ(f.rewards, 0);
    f.activity.advanceFrame();
    EXPECT_EQ(f.rewards, 1);
    EXPECT_EQ(f.activity.pendingRewards(), 0u);
    // Three further delays would expose a reward that repeats or a countdown that starts again.
    for (int frame = 0; frame < 3 * StandInActivity::kRewardDelayFrames; ++frame) {
        f.activity.advanceFrame();
    }
    EXPECT_EQ(f.rewards, 1);
}

TEST(StandInActivityTest, OneVideoPaysOnceAndNoSecondIsReadyWhileItPlays) {
    StandInActivity::Config config;
    // With a delay of 3, one frame passes before the refused second call and two after it. The
    // reward on the third frame therefore shows that the refusal did not restart the first
    // countdown.
    config.rewardDelayFrames = 3;
    Fixture f(config);
    EXPECT_EQ(f.call("isRewardedReady", "()Z"), true);
    f.call("showRewarded", "()V");
    f.activity.advanceFrame();
    EXPECT_EQ(f.call("isRewardedReady", "()Z"), false);
    f.call("showRewarded", "()V");  // refused: the first still plays
    EXPECT_EQ(f.activity.pendingRewards(), 1u);
    f.activity.advanceFrame();
    f.activity.advanceFrame();
    EXPECT_EQ(f.rewards, 1);
    // Ten frames are more than the three a wrongly queued second video would need to pay.
    for (int frame = 0; frame < 10; ++frame) {
        f.activity.advanceFrame();
    }
    EXPECT_EQ(f.rewards, 1);
    // Once it has ended the next video may play and pays again.
    EXPECT_EQ(f.call("isRewardedReady", "()Z"), true);
    f.call("showRewarded", "()V");
    for (int frame = 0; frame < 3; ++frame) {
        f.activity.advanceFrame();
    }
    EXPECT_EQ(f.rewards, 2);
}

TEST(StandInActivityTest, ShowPrivacyPolicyOpensThePage) {
    Fixture f;
    f.call("showPrivacyPolicy", "()V");
    EXPECT_EQ(f.privacyOpens, 1);
}

TEST(StandInActivityTest, RefusesCallsWithForeignHandlesOrTheWrongKind) {
    Fixture f;
    mv::JavaMethodInfo foreign;
    // A default-made info comes from no lookup; the call must return without recording anything,
    // which the empty call list below confirms.
    f.activity.callStaticVoidMethod(foreign);
    EXPECT_FALSE(f.activity.callStaticBooleanMethod(foreign));
    mv::JavaMethodInfo info;
    ASSERT_TRUE(
        f.activity.getStaticMethodInfo(info, StandInActivity::kClassName, "showRewarded", "()V"));
    // The handle is valid but belongs to a void method, so the boolean call answers false and must
    // neither start a video nor log the name.
    EXPECT_FALSE(f.activity.callStaticBooleanMethod(info));
    EXPECT_TRUE(f.activity.calls().empty());
    EXPECT_EQ(f.activity.pendingRewards(), 0u);
}

TEST(StandInActivityTest, WithAnOverlayEachAdShowsAsThePlayerSeesIt) {
    struct Case {
        const char* method;
        bool banner;
        bool interstitial;
        bool video;
    };
    // One sequence: each call sees what the calls before it left on screen.
    const std::vector<Case> cases = {
        {"setAdMobVisible", true, false, false},  {"setAdMobVisible", true, false, false},
        {"isRewardedReady", true, false, false},  {"showInterstitialAd", true, true, false},
        {"setAdMobHidden", false, true, false},   {"showRewarded", false, true, true},
        {"showPrivacyPolicy", false, true, true},
    };
    {
        // The overlay is declared before the fixture and so outlives the activity that holds a
        // pointer to it. The braces end both before the Director is reset.
        AdOverlay overlay;
        Fixture f;
        f.activity.setOverlay(&overlay);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.method);
            // isRewardedReady is the one method in the table that returns a boolean; any other
            // name needs the void signature to be found.
            f.call(c.method, std::string(c.method) == "isRewardedReady" ? "()Z" : "()V");
            // All three flags are checked after each call, so a call that wrongly closes another
            // ad is caught: showRewarded, for example, must leave the interstitial up.
            EXPECT_EQ(overlay.bannerVisible(), c.banner);
            EXPECT_EQ(overlay.interstitialShown(), c.interstitial);
            EXPECT_EQ(overlay.rewardedShown(), c.video);
        }
    }
    // The Director is shared by the whole process, so its state would otherwise carry over into
    // the next test.
    mv::Director::getInstance().reset();
}

TEST(StandInActivityTest, TheVideoCardClosesInTheFrameOfItsReward) {
    {
        AdOverlay overlay;
        Fixture f;
        f.activity.setOverlay(&overlay);
        f.call("showRewarded", "()V");
        // Stops one frame short of the delay, where the card must still show and nothing is paid;
        // the single advance after the checks must do both at once.
        for (int frame = 1; frame < StandInActivity::kRewardDelayFrames; ++frame) {
            f.activity.advanceFrame();
        }
        EXPECT_TRUE(overlay.rewardedShown());
        EXPECT_EQ(f.rewards, 0);
        f.activity.advanceFrame();
        EXPECT_FALSE(overlay.rewardedShown());
        EXPECT_EQ(f.rewards, 1);
    }
    mv::Director::getInstance().reset();
}

}  // namespace
}  // namespace morvanta::desktop
