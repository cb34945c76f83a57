// Runs the real host loop, headless, around a small stand-in game that logs
// what reaches it, frame by frame.

#include "DesktopHost.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>

#include "LogCapture.h"
#include "StandInActivity.h"
#include "TempFolder.h"
#include "core/director/Application.h"
#include "core/director/Director.h"
#include "core/input/EventListenerKeyboard.h"
#include "core/input/EventListenerTouchOneByOne.h"
#include "core/input/Touch.h"
#include "core/nodes/Label.h"
#include "core/nodes/LayerColor.h"
#include "core/nodes/Scene.h"
#include "core/render/RenderView.h"
#include "storage/SettingsStore.h"
#include "system/JavaBridge.h"
#include "system/Platform.h"

namespace morvanta::desktop {
namespace {

// The window is small and its pixels map one to one onto game coordinates, because FakeApp sets
// the design resolution to the frame size. Scripts count y from the top and the game counts it
// from the bottom, so a tap at 10 20 is logged as 10,70 (90 - 20).
constexpr int kWidth = 160;
constexpr int kHeight = 90;

/// What the stand-in game saw; frames count from the first frame of the run.
struct GameLog {
    // One entry per event in order of arrival, each with its frame number, such as "began 2
    // 10,70", "key 6 9" or "background 2".
    std::vector<std::string> lines;
    // Besides holding the step of each update, its length is the frame counter behind
    // frameOfRun(), so nothing but the scheduled update may add to it.
    std::vector<float> frameTimes;
    std::vector<std::string> frameScenes;  // the scene that ran each frame
    int rewards = 0;
    // A negative value turns this off. The check runs after the current update is counted, so 3
    // ends the program during frame 2.
    int endAfterFrames = -1;  // ends the program itself after this many frames
    bool askForVideoOnTap = false;
    bool askForInterstitialOnTap = false;
    std::function<void()> onTap;            // run on every touch end
    std::vector<std::string> overlayTexts;  // the host overlay's texts in the last frame
    int launches = 0;
};

// The scene callbacks and FakeApp reach the log through this pointer, since neither is handed the
// fixture. It is valid between SetUp and TearDown, so a host may run only within a test body.
GameLog* gLog = nullptr;

/// The frame being run: input comes before the frame's update, so this is the
/// number of updates so far (frames do not advance while in the background).
int frameOfRun() {
    return static_cast<int>(gLog->frameTimes.size());
}

/// Calls a void method of the activity as the game's ads bridge does.
void callActivity(const char* method) {
    mv::JavaMethodInfo info;
    // "()V" is the JNI signature of a method with no arguments and no result. When the lookup
    // fails nothing is called and nothing is reported, so a wrong method name shows up as a failed
    // expectation in the test that used it.
    if (mv::JavaBridge::getStaticMethodInfo(info, StandInActivity::kClassName, method, "()V")) {
        mv::JavaBridge::get()->callStaticVoidMethod(info);
        mv::JavaBridge::get()->deleteLocalRef(info);
    }
}

/// The texts of every label under `node`.
void collectTexts(const mv::Node* node, std::vector<std::string>& texts) {
    // The director has no overlay when nothing lies over the game, and the texts then stay empty.
    if (node == nullptr) {
        return;
    }
    // A label's own text comes before those of its children, and the walk goes on below labels
    // too, so nested texts are found at any depth.
    if (const auto* label = dynamic_cast<const mv::Label*>(node)) {
        texts.push_back(label->getString());
    }
    for (const mv::Node* child : node->getChildren()) {
        collectTexts(child, texts);
    }
}

/// A scene that logs touches, counts frames and may end the program.
mv::Scene* makeScene(const std::string& name, mv::Color4B color) {
    mv::Scene* scene = mv::Scene::create();
    scene->setName(name);
    scene->addChild(mv::LayerColor::create(color));
    auto* listener = mv::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](mv::Touch* touch, mv::Event*) {
        // The casts drop any fraction of the position, so that expected lines can be written with
        // whole numbers.
        gLog->lines.push_back("began " + std::to_string(frameOfRun()) + " " +
                              std::to_string(static_cast<int>(touch->getLocation().x)) + "," +
                              std::to_string(static_cast<int>(touch->getLocation().y)));
        return true;
    };
    listener->onTouchEnded = [](mv::Touch*, mv::Event*) {
        // The line is logged before the switches below act, so what an ad call or onTap sets off
        // comes after "ended" in the log.
        gLog->lines.push_back("ended " + std::to_string(frameOfRun()));
        if (gLog->askForVideoOnTap) {
            callActivity("showRewarded");
        }
        if (gLog->askForInterstitialOnTap) {
            callActivity("showInterstitialAd");
        }
        if (gLog->onTap) {
            gLog->onTap();
        }
    };
    mv::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, scene);
    auto* keys = mv::EventListenerKeyboard::create();
    keys->onKeyReleased = [](mv::KeyCode key, mv::Event*) {
        gLog->lines.push_back("key " + std::to_string(static_cast<int>(key)) + " " +
                              std::to_string(frameOfRun()));
    };
    mv::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys,
                                                                                            scene);
    // An interval of 0 runs the callback on every update of the director, so it stops counting
    // while the director is stopped or the guide holds the game still.
    mv::Director::getInstance().getScheduler().schedule(
        scene,
        [name](float dt) {
            gLog->frameTimes.push_back(dt);
            gLog->frameScenes.push_back(name);
            // Emptied on each update, so after the run the list tells what lay over the game in
            // the last frame and not everything that was ever shown.
            gLog->overlayTexts.clear();
            collectTexts(mv::Director::getInstance().getOverlay(), gLog->overlayTexts);
            if (gLog->endAfterFrames >= 0 &&
                static_cast<int>(gLog->frameTimes.size()) >= gLog->endAfterFrames) {
                mv::Director::getInstance().end();
            }
        },
        0, "frames", false);
    return scene;
}

// The application the host drives. The start hook creates it without keeping the pointer, and both
// the shutdown hook and the tests find it again through Application::getInstance().
class FakeApp : public mv::Application {
  public:
    bool applicationDidFinishLaunching() override {
        // Counted before anything else, so that a run refused early can be told by a count of 0.
        ++gLog->launches;
        mv::Director& director = mv::Director::getInstance();
        mv::RenderView* view = mv::RenderView::create("Morvanta");
        director.setRenderView(view);
        const mv::Size frame = view->getFrameSize();
        // A design size equal to the frame size gives a scale of 1, which the coordinates expected
        // in the tests depend on.
        view->setDesignResolutionSize(frame.width, frame.height, mv::ResolutionPolicy::NoBorder);
        // When a level is asked for, the scene from the level hook takes over before the first
        // update, so "menu" does not appear in frameScenes then.
        director.runWithScene(makeScene("menu", mv::Color4B{200, 40, 40, 255}));
        return true;
    }
    void applicationDidEnterBackground() override {
        gLog->lines.push_back("background " + std::to_string(frameOfRun()));
        // Stopping the animation stops the updates and with them the frame count, so the
        // foreground line carries the same number as the background line before it.
        mv::Director::getInstance().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        gLog->lines.push_back("foreground " + std::to_string(frameOfRun()));
        mv::Director::getInstance().startAnimation();
    }
};

// Runs the host with a fresh data folder and log for each test. A test adjusts options() and the
// members below, then calls runWithScript() or run(), which builds the host with hooks() and
// destroys it before returning; the checks therefore see the state after shutdown.
class DesktopHostTest : public ::testing::Test {
  protected:
    // Points at the member itself, so a test that runs the host several times can assign a new
    // GameLog to it and the pointer stays good.
    void SetUp() override { gLog = &log; }
    void TearDown() override { gLog = nullptr; }

    // No script is set here: a test that calls run() with these options unchanged needs another
    // way to end, such as endAfterFrames. The data folder is the same for every run within one
    // test.
    HostOptions options() const {
        HostOptions o;
        o.headless = true;
        o.mute = true;
        o.width = kWidth;
        o.height = kHeight;
        o.dataDir = dir.file("data");
        return o;
    }

    // withGuide is read when this is called, levelPlayable when the host runs the level hook. Both
    // must be set before the run starts.
    GameHooks hooks() {
        GameHooks h;
        h.start = [] { new FakeApp(); };
        h.createLevelScene = [this](bool& playable) {
            // The hook reports through this argument whether the level can be played and returns a
            // scene either way, because the host goes on with the menu after a broken level.
            playable = levelPlayable;
            return makeScene(levelPlayable ? "level" : "menu", mv::Color4B{20, 20, 220, 255});
        };
        h.reward = [] { ++gLog->rewards; };
        h.shutdown = [] { delete mv::Application::getInstance(); };
        // Without a guide the hook stays empty, and the help key then goes to the game like any
        // other key.
        if (withGuide) {
            h.makeGuide = []() -> mv::Node* {
                mv::Node* page = mv::Node::create();
                page->addChild(mv::Label::createWithTTF("the guide", "fonts/menu.ttf", 12));
                return page;
            };
        }
        return h;
    }

    // The options are taken by value, so the script path is set on a copy and the caller's options
    // stay as they were.
    int runWithScript(const std::string& script, HostOptions o) {
        o.replayFile = dir.write("script.txt", script);
        return run(o);
    }

    int run(const HostOptions& o) {
        DesktopHost host(o, hooks(), errors);
        const int code = host.run();
        // Read while the host still exists, as it is destroyed when this function returns.
        framesRun = host.framesRun();
        return code;
    }

    mv::test::TempFolder dir;
    bool levelPlayable = true;
    bool withGuide = false;
    GameLog log;
    // Collects the host's messages over all runs of a test. A test that looks for one message per
    // run has to empty it in between.
    std::ostringstream errors;
    uint64_t framesRun = 0;
};

TEST_F(DesktopHostTest, AReplayDrivesTouchesInTheirFramesAtAFixedStep) {
    const int code = runWithScript(
        "# taps in window pixels, origin top left\n"
        "2 tap 10 20\n"
        "4 down 150 80\n"
        "5 up 150 80\n",
        options());
    EXPECT_EQ(code, DesktopHost::kExitOk) << errors.str();
    // A tap is a press and a release in the same frame, while down and up are placed in frames of
    // their own. The heights are turned over: 90 - 20 = 70 and 90 - 80 = 10.
    const std::vector<std::string> expected = {"began 2 10,70", "ended 2", "began 4 150,10",
                                               "ended 5"};
    EXPECT_EQ(log.lines, expected);
    // The script ends after its last frame: frames 0 to 5, each 1/60 s.
    ASSERT_EQ(log.frameTimes.size(), 6u);
    for (float dt : log.frameTimes) {
        EXPECT_FLOAT_EQ(dt, DesktopHost::kReplayStep);
    }
    // The host's figure is the number of the last frame, counted from 0, so six updates go with a
    // value of 5.
    EXPECT_EQ(framesRun, 5u);
    EXPECT_EQ(log.launches, 1);
    // The host leaves nothing behind: the shutdown hook has deleted the application, the shared
    // settings are closed and the bridge is gone, so another run can start in the same process.
    EXPECT_EQ(mv::Application::getInstance(), nullptr);
    EXPECT_FALSE(mv::SettingsStore::shared().isOpen());
    EXPECT_EQ(mv::JavaBridge::get(), nullptr);
}

TEST_F(DesktopHostTest, QuitEndsTheRunAfterItsFrame) {
    EXPECT_EQ(runWithScript("3 quit\n", options()), DesktopHost::kExitOk) << errors.str();
    // The frame with the quit is still run in full: frames 0 to 3 make four updates.
    EXPECT_EQ(log.frameTimes.size(), 4u);
}

TEST_F(DesktopHostTest, ShotsSaveTheDrawnFrameAsPng) {
    const std::string shot = dir.file("frame.png");
    EXPECT_EQ(runWithScript("1 shot " + shot + "\n", options()), DesktopHost::kExitOk)
        << errors.str();
    ASSERT_TRUE(std::filesystem::exists(shot));
    const std::string png = dir.read("frame.png");
    // A PNG file opens with an eight-byte signature whose second to fourth bytes are the letters
    // PNG. More than eight bytes means that something follows the signature.
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png.substr(1, 3), "PNG");
}

TEST_F(DesktopHostTest, AnUnwritableShotEndsTheRunAsAFailure) {
    EXPECT_EQ(runWithScript("1 shot /nonexistent-folder/x.png\n5 quit\n", options()),
              DesktopHost::kExitFailure);
    EXPECT_NE(
        errors.str().find("cannot save the screenshot '/nonexistent-folder/x.png' of frame 1"),
        std::string::npos)
        << errors.str();
    // Frames 0 and 1 ran. The quit of frame 5 was not reached, so the failed shot itself ended the
    // run.
    EXPECT_EQ(log.frameTimes.size(), 2u);
}

TEST_F(DesktopHostTest, BackgroundAndForegroundReachTheApplication) {
    EXPECT_EQ(runWithScript("2 background\n6 foreground\n8 quit\n", options()),
              DesktopHost::kExitOk)
        << errors.str();
    // While in the background the director runs no frames.
    const std::vector<std::string> expected = {"background 2", "foreground 2"};
    // The script's frames go on counting in the background but the log's do not: the foreground
    // event of frame 6 comes before that frame's update, when two updates have run.
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(log.frameTimes.size(), 5u);  // frames 0, 1, then 6, 7, 8
    EXPECT_EQ(framesRun, 8u);
}

TEST_F(DesktopHostTest, ScriptedRewardsAndRewardedVideosReachTheRewardEntry) {
    log.askForVideoOnTap = true;
    const std::string script = "0 reward\n1 reward\n10 tap 5 5\n" +
                               std::to_string(10 + StandInActivity::kRewardDelayFrames - 1) +
                               " quit\n";
    // The two script rewards arrive at once, while the video asked for in frame 10 pays out
    // kRewardDelayFrames later. The quit comes one frame before that.
    EXPECT_EQ(runWithScript(script, options()), DesktopHost::kExitOk) << errors.str();
    EXPECT_EQ(log.rewards, 2);  // the video's reward is one frame short
    // A new log clears the switches as well as the counts, so the video has to be asked for again.
    log = GameLog{};
    log.askForVideoOnTap = true;
    const std::string longer =
        "10 tap 5 5\n" + std::to_string(10 + StandInActivity::kRewardDelayFrames) + " quit\n";
    // This run lasts one frame longer and has no scripted rewards, so the single reward counted is
    // the video's.
    EXPECT_EQ(runWithScript(longer, options()), DesktopHost::kExitOk) << errors.str();
    EXPECT_EQ(log.rewards, 1);
}

TEST_F(DesktopHostTest, ActivityCallsAreLoggedToTheFile) {
    log.askForVideoOnTap = true;
    HostOptions o = options();
    o.activityLog = dir.file("activity.log");
    // The second tap comes after the first video has ended: a tap while it plays stays on it.
    const std::string script =
        "0 tap 1 1\n" + std::to_string(StandInActivity::kRewardDelayFrames + 2) + " tap 2 2\n";
    EXPECT_EQ(runWithScript(script, o), DesktopHost::kExitOk) << errors.str();
    // Each call writes the bare method name on a line of its own, in the order of the calls.
    EXPECT_EQ(dir.read("activity.log"), "showRewarded\nshowRewarded\n");
}

TEST_F(DesktopHostTest, AnInterstitialKeepsTheTapThatClosesItFromTheGame) {
    log.askForInterstitialOnTap = true;
    const std::string script = "2 tap 5 5\n4 tap 6 6\n6 tap 7 7\n";
    EXPECT_EQ(runWithScript(script, options()), DesktopHost::kExitOk) << errors.str();
    // The tap of frame 4 closes the interstitial that the tap of frame 2 asked for.
    const std::vector<std::string> expected = {"began 2 5,85", "ended 2", "began 6 7,83",
                                               "ended 6"};
    // Neither the press nor the release of frame 4 is logged. The tap of frame 6 still carries the
    // number 6, so the game kept running under the interstitial, unlike under the guide.
    EXPECT_EQ(log.lines, expected);
}

TEST_F(DesktopHostTest, TheGuideHoldsTheGameStillAndKeepsItsKeysAndTapsFromIt) {
    struct Case {
        const char* name;
        bool guide;
        bool noAds;
        size_t ticks;
        std::vector<std::string> lines;
    };
    // F1 at frame 2 opens the guide (without one the game hears the key, 45); the
    // Escape of frame 6 closes it and stays off the game; the tap of frame 8 and
    // the Escape of frame 9 reach the game, counted in its own frames.
    const std::string script =
        "2 key F1 down\n2 key F1 up\n6 key Escape down\n6 key Escape up\n"
        "8 tap 5 5\n9 key Escape down\n9 key Escape up\n10 quit\n";
    const Case cases[] = {
        {"no guide",
         false,
         false,
         11,
         {"key 45 2", "key 6 6", "began 8 5,85", "ended 8", "key 6 9"}},
        // Frames 2 to 5 stand still.
        {"guide", true, false, 7, {"began 4 5,85", "ended 4", "key 6 5"}},
        {"guide without ads", true, true, 7, {"began 4 5,85", "ended 4", "key 6 5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log = GameLog();
        // Has to be set before the run, since run() calls hooks(), which decides there whether the
        // game has a guide.
        withGuide = c.guide;
        HostOptions o = options();
        o.noAds = c.noAds;
        EXPECT_EQ(runWithScript(script, o), DesktopHost::kExitOk) << errors.str();
        EXPECT_EQ(log.frameTimes.size(), c.ticks);
        EXPECT_EQ(log.lines, c.lines);
    }
}

TEST_F(DesktopHostTest, WithNoAdsEveryTapReachesTheGame) {
    log.askForInterstitialOnTap = true;
    HostOptions o = options();
    o.noAds = true;
    EXPECT_EQ(runWithScript("2 tap 5 5\n4 tap 6 6\n", o), DesktopHost::kExitOk) << errors.str();
    const std::vector<std::string> expected = {"began 2 5,85", "ended 2", "began 4 6,84",
                                               "ended 4"};
    // The tap of frame 2 asks for an interstitial, but none opens, so the tap of frame 4 is not
    // used up by closing it.
    EXPECT_EQ(log.lines, expected);
    EXPECT_EQ(mv::Director::getInstance().getOverlay(), nullptr);
}

TEST_F(DesktopHostTest, LevelOptionStoresTheLevelAndStartsInIt) {
    HostOptions o = options();
    o.level = 4;
    EXPECT_EQ(runWithScript("0 tap 1 1\n", o), DesktopHost::kExitOk) << errors.str();
    ASSERT_FALSE(log.frameScenes.empty());
    // The first update already belongs to the level, so the menu scene started by the application
    // did not get a frame.
    EXPECT_EQ(log.frameScenes.front(), "level");
    EXPECT_EQ(log.lines.front(), "began 0 1,89");
    // A second store opened on the same folder after the run shows that the level was written to
    // disk and not just held in the shared store.
    mv::SettingsStore store;
    ASSERT_TRUE(store.open(dir.file("data")));
    EXPECT_EQ(store.getInt("level"), 4);
}

// A broken map given with --level: the game falls back to its menu and is
// played as usual, but the run ends as failed.
TEST_F(DesktopHostTest, ALevelThatCannotBePlayedEndsTheRunAsFailedAfterTheMenu) {
    HostOptions o = options();
    o.level = 4;
    // The level hook now returns a scene named "menu" and reports it as not playable. The exit
    // code and the message are what tell this run from an ordinary start in the menu.
    levelPlayable = false;
    EXPECT_EQ(runWithScript("0 tap 1 1\n5 quit\n", o), DesktopHost::kExitFailure);
    ASSERT_FALSE(log.frameScenes.empty());
    EXPECT_EQ(log.frameScenes.front(), "menu");
    EXPECT_EQ(framesRun, 5u) << "the menu runs until it is closed";
    EXPECT_NE(errors.str().find("level 4 cannot be played"), std::string::npos) << errors.str();
}

TEST_F(DesktopHostTest, TheGameEndingItselfEndsTheRunAndTheRecording) {
    log.endAfterFrames = 3;
    HostOptions o = options();
    o.recordFile = dir.file("recorded.txt");
    // There is no script here, so the run lasts until the game calls the director's end().
    EXPECT_EQ(run(o), DesktopHost::kExitOk) << errors.str();
    EXPECT_EQ(log.frameTimes.size(), 3u);
    // The third update is frame 2, and the recording must hold a quit there so that a replay stops
    // in the same frame. The line breaks on both sides keep a line such as "12 quit" from
    // matching.
    EXPECT_NE(dir.read("recorded.txt").find("\n2 quit\n"), std::string::npos)
        << dir.read("recorded.txt");
}

TEST_F(DesktopHostTest, SetsTheLanguageAndCreatesTheDataFolder) {
    HostOptions o = options();
    o.language = "lt";
    // None of these folders exists yet, so the host has to create the parents too.
    o.dataDir = dir.file("deep/new/data");
    EXPECT_EQ(runWithScript("0 quit\n", o), DesktopHost::kExitOk) << errors.str();
    EXPECT_EQ(mv::Platform::languageCode(), "lt");
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("deep/new/data")));
}

TEST_F(DesktopHostTest, TheLanguageIsTheClosestOfTheGamesAndAnUnknownOneIsLoggedOnce) {
    const struct {
        const char* asked;
        const char* given;
        int logged;
    } cases[] = {
        {"no", "nb", 0}, {"zh_TW.UTF-8", "zh_TW", 0}, {"pt-BR", "pt", 0}, {"sv_SE", "en", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.asked);
        // A new capture for each case, so that the counts below cover that run alone.
        mv::test::LogCapture logs;
        HostOptions o = options();
        o.language = c.asked;
        EXPECT_EQ(runWithScript("0 quit\n", o), DesktopHost::kExitOk) << errors.str();
        EXPECT_EQ(mv::Platform::languageCode(), c.given);
        EXPECT_EQ(logs.count("language"), c.logged);
        EXPECT_EQ(logs.count(std::string("'") + c.asked + "'"), c.logged);
    }
}

/// Sets PATH while it lives, so that the host finds (or misses) an opener program.
class PathSetting {
  public:
    explicit PathSetting(const std::string& path) {
        const char* old = std::getenv("PATH");
        _old = old != nullptr ? old : "";
        setenv("PATH", path.c_str(), 1);
    }
    ~PathSetting() { setenv("PATH", _old.c_str(), 1); }
    // A copy would put the old PATH back a second time, possibly over a later setting.
    PathSetting(const PathSetting&) = delete;
    PathSetting& operator=(const PathSetting&) = delete;

  private:
    std::string _old;
};

// Matches parts of texts, so an expected title may sit inside a longer label. An empty list
// contains nothing.
bool anyContains(const std::vector<std::string>& texts, const std::string& part) {
    return std::any_of(texts.begin(), texts.end(),
                       [&part](const std::string& t) { return t.find(part) != std::string::npos; });
}

TEST_F(DesktopHostTest, LinksOpenInTheBrowserOrThePrivacyTextShowsInTheGame) {
    struct Case {
        const char* name;
        bool privacy;  // else a store link, as the main menu's more-apps button opens
        bool opener;   // an xdg-open on the PATH
        const char* language;
        std::vector<std::string> shown;  // texts on the overlay after the tap
    };
    const Case cases[] = {
        {"privacy, browser", true, true, "en", {}},
        {"store, no browser", false, false, "en", {"No web browser to open the store"}},
        {"privacy text, no browser",
         true,
         false,
         "en",
         {"Privacy policy", "Morvanta - Privacy Policy", "Close"}},
        {"privacy text in German",
         true,
         false,
         "de",
         {"Datenschutzerklärung", "Morvanta - Privacy Policy", "Schließen"}},
        {"store, browser", false, true, "en", {}},
        {"store in Japanese, no browser",
         false,
         false,
         "ja",
         {"ストアを開くウェブブラウザがありません"}},
    };
    // The space is deliberate test data: the link has to reach the opener as one argument, and
    // splitting it would give two lines in the opener's file.
    const std::string store = "https://play.example/store?q=pub:Morvanta Games";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so that the opener written for one case is not found in the
        // next.
        mv::test::TempFolder bin;
        if (c.opener) {
            const std::string opener = bin.write(
                "xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + bin.file("opened") + "'\n");
            // The file must be executable for its owner, or it could not be started as a program.
            chmod(opener.c_str(), S_IRWXU);
        }
        // The case and the link are captured by reference. Both outlive the run, and the next case
        // replaces the callback before its own run.
        log.onTap = [&c, &store] {
            if (c.privacy) {
                callActivity("showPrivacyPolicy");
            } else {
                mv::Platform::openURL(store);
            }
        };
        HostOptions o = options();
        o.language = c.language;
        {
            // The case's folder comes first, so its xdg-open is found before any other. The block
            // ends right after the run, which restores PATH before the checks.
            PathSetting path(bin.path().string() + ":/bin:/usr/bin");
            EXPECT_EQ(runWithScript("1 tap 5 5\n3 quit\n", o), DesktopHost::kExitOk)
                << errors.str();
        }
        for (const std::string& text : c.shown) {
            EXPECT_TRUE(anyContains(log.overlayTexts, text))
                << text << " not in: " << ::testing::PrintToString(log.overlayTexts);
        }
        EXPECT_FALSE(anyContains(log.overlayTexts, "privacy.html")) << "a path on screen";
        // Looking for a slash catches any path or link that slipped into a text, whatever its
        // name.
        EXPECT_FALSE(anyContains(log.overlayTexts, "/")) << "a path on screen";
        if (c.opener) {
            // The opener wrote its argument before it ended.
            while (waitpid(-1, nullptr, 0) > 0) {
            }
            const std::string opened = bin.read("opened");
            if (c.privacy) {
                EXPECT_TRUE(opened.ends_with("/privacy.html\n")) << opened;
                // The last character is the line break added by printf. What remains is a plain
                // path, and the page must still exist after the host has gone, since the browser
                // reads it on its own.
                EXPECT_TRUE(std::filesystem::exists(opened.substr(0, opened.size() - 1)));
            } else {
                EXPECT_EQ(opened, store + "\n");
            }
            // When a browser takes the link, nothing may be laid over the game.
            EXPECT_TRUE(log.overlayTexts.empty()) << log.overlayTexts.front();
        }
    }
}

// One reason to refuse a run: setUp spoils otherwise good options, with files in the test's folder
// where needed, and message is a part of the expected error text.
struct RefusedCase {
    const char* name;
    std::function<void(HostOptions&, mv::test::TempFolder&)> setUp;
    int code;
    const char* message;
};

TEST_F(DesktopHostTest, BadInputIsRefusedBeforeTheGameStarts) {
    const std::vector<RefusedCase> cases = {
        {"bad script line",
         [](HostOptions& o, mv::test::TempFolder& d) {
             // The first line is valid, so the case also shows that the whole script is checked
             // before the game starts, not line by line as frames run.
             o.replayFile = d.write("s.txt", "0 tap 1 1\n1 fly\n");
         },
         DesktopHost::kExitUsage, "s.txt: line 2: unknown event 'fly'"},
        {"touch outside the window",
         [](HostOptions& o, mv::test::TempFolder& d) {
             // Pixels run from 0 to 159 across a window 160 wide, so x = 160 is the first one
             // outside.
             o.replayFile = d.write("s.txt", "0 tap 160 5\n");
         },
         DesktopHost::kExitUsage, "line 1: tap at 160 5 lies outside the 160x90 window"},
        {"missing script",
         [](HostOptions& o, mv::test::TempFolder& d) { o.replayFile = d.file("none.txt"); },
         DesktopHost::kExitUsage, "cannot read the replay script"},
        {"script is a folder",
         [](HostOptions& o, mv::test::TempFolder& d) { o.replayFile = d.path().string(); },
         DesktopHost::kExitUsage, "cannot read the replay script"},
        {"missing assets folder",
         [](HostOptions& o, mv::test::TempFolder& d) { o.assetsDir = d.file("no-assets"); },
         DesktopHost::kExitUsage, "--assets folder"},
        {"data folder is a file",
         [](HostOptions& o, mv::test::TempFolder& d) { o.dataDir = d.write("file", "x"); },
         DesktopHost::kExitFailure, "cannot create the data folder"},
        {"unwritable recording",
         [](HostOptions& o, mv::test::TempFolder&) { o.recordFile = "/nonexistent-folder/r.txt"; },
         DesktopHost::kExitFailure, "cannot write the recording"},
        {"unwritable activity log",
         [](HostOptions& o, mv::test::TempFolder&) { o.activityLog = "/nonexistent-folder/a.log"; },
         DesktopHost::kExitFailure, "cannot write the activity log"},
    };
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, or a message left by an earlier one could satisfy the check.
        errors.str("");
        log = GameLog{};
        HostOptions o = options();
        c.setUp(o, dir);
        EXPECT_EQ(run(o), c.code);
        EXPECT_NE(errors.str().find(c.message), std::string::npos) << errors.str();
        EXPECT_EQ(log.launches, 0);
        EXPECT_EQ(mv::Application::getInstance(), nullptr);
    }
}

TEST_F(DesktopHostTest, AStartHookThatMakesNoApplicationFails) {
    HostOptions o = options();
    o.replayFile = dir.write("s.txt", "0 quit\n");
    GameHooks h = hooks();
    // The hook runs but creates nothing, so the host finds no application to drive. It must report
    // that and still close the settings it opened.
    h.start = [] {};
    DesktopHost host(o, h, errors);
    EXPECT_EQ(host.run(), DesktopHost::kExitFailure);
    EXPECT_NE(errors.str().find("made no application"), std::string::npos);
    EXPECT_FALSE(mv::SettingsStore::shared().isOpen());
}

// The phone's SDL events, pushed into SDL's queue while the desktop program runs in a
// window (SDL's dummy video driver): a finger is a touch in pixels; background and
// foreground reach the application once each; a render reset and low memory go on;
// termination ends the run with exit code 0.
TEST_F(DesktopHostTest, TheSdlEventsOfAPhoneAreHandledAsOnThePhone) {
    // The helper lambdas return nothing because ASSERT_EQ leaves the function with a plain return.
    auto pushType = [](Uint32 type) {
        SDL_Event event{};
        event.type = type;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    };
    auto pushFinger = [](Uint32 type) {
        SDL_Event event{};
        event.type = type;
        // The same touch and finger ids on press and release make the two events one touch.
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = 3;
        // SDL gives finger positions as fractions of the window: 0.25 * 160 = 40 and 0.5 * 90 =
        // 45. Half the height is 45 from either edge, so turning y over does not change it.
        event.tfinger.x = 0.25f;
        event.tfinger.y = 0.5f;
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    };
    HostOptions o = options();
    o.headless = false;
    o.level = 1;  // the level hook runs once the window exists
    GameHooks h = hooks();
    auto makeLevel = h.createLevelScene;
    // Wraps the usual hook to queue the touch once the window is there but before the first frame,
    // so that it arrives in frame 0.
    h.createLevelScene = [&](bool& playable) {
        pushFinger(SDL_FINGERDOWN);
        pushFinger(SDL_FINGERUP);
        return makeLevel(playable);
    };
    // The tap's end brings the rest, for the frame after it.
    log.onTap = [&] {
        // Queued while frame 0 handles its input and read at frame 1. Termination comes last, so
        // the events before it have to be handled first, and no second update may follow.
        for (Uint32 type : {SDL_APP_WILLENTERBACKGROUND, SDL_APP_DIDENTERFOREGROUND,
                            SDL_RENDER_DEVICE_RESET, SDL_APP_LOWMEMORY, SDL_APP_TERMINATING}) {
            pushType(type);
        }
    };
    log.endAfterFrames = 60;  // a host that missed the termination still stops
    // Built here and not through run(), which would use the plain hooks without the wrapped level
    // hook.
    DesktopHost host(o, h, errors);
    EXPECT_EQ(host.run(), DesktopHost::kExitOk) << errors.str();
    // What the window itself reported while it opened comes first; then the pushed events.
    const auto tap = std::find(log.lines.begin(), log.lines.end(), "began 0 40,45");
    const std::vector<std::string> pushed(tap, log.lines.end());
    const std::vector<std::string> expected = {"began 0 40,45", "ended 0", "background 1",
                                               "foreground 1"};
    EXPECT_EQ(pushed, expected) << "all lines: " << testing::PrintToString(log.lines);
    EXPECT_EQ(log.frameTimes.size(), 1u) << "termination ends the run before another frame";
    EXPECT_EQ(mv::Application::getInstance(), nullptr);
}

}  // namespace
}  // namespace morvanta::desktop
