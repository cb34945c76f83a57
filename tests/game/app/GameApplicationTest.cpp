// Start-up and lifecycle: the start hook, launch with its first-run values,
// background and foreground, and the end of the application.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "EngineTestHarness.h"
#include "LogCapture.h"
#include "app/GameApplication.h"
#include "app/StartHook.h"
#include "core/director/Director.h"
#include "core/nodes/Scene.h"
#include "core/render/NullRenderDevice.h"
#include "core/render/RenderView.h"
#include "level/GameScene.h"
#include "level/PausePanel.h"
#include "platform/RewardEntry.h"
#include "screens/GameOverScene.h"
#include "screens/HelloWorld.h"
#include "screens/SetupScene.h"
#include "storage/SettingsStore.h"
#include "system/Log.h"

namespace {

/// Records the store's writes as "key=value" and flushes as "flush".
class WriteLog {
  public:
    // The observer captures this, so the log has to stay at one address for as long as it is
    // registered; that is why copying is deleted below.
    WriteLog() {
        mv::SettingsStore::shared().setObserver([this](const mv::SettingsEvent& e) {
            if (e.kind == mv::SettingsEvent::Kind::Flush) {
                events.push_back("flush");
            } else if (e.kind != mv::SettingsEvent::Kind::Clear) {
                // A write is kept with its value as a number, so coins set to 0 gives "coins=0". A
                // Clear event matches neither branch and leaves no entry.
                events.push_back(e.key + "=" + std::to_string(e.value));
            }
        });
    }
    // The shared store outlives the log. Without this reset its next write would call a lambda
    // whose object is gone.
    ~WriteLog() { mv::SettingsStore::shared().setObserver({}); }
    WriteLog(const WriteLog&) = delete;
    WriteLog& operator=(const WriteLog&) = delete;
    std::vector<std::string> events;
};

// Gives each test one application from the start hook. The harness h is a member, so it is built
// before the constructor's body makes the application and destroyed only after the destructor's
// body has ended it.
class GameApplicationTest : public ::testing::Test {
  protected:
    GameApplicationTest() { morvantaStartHook(); }
    ~GameApplicationTest() override {
        morvantaShutdown();
        // The reward handler that a launch installs is process-wide, so it is emptied here and
        // cannot reach into the next test.
        setRewardHandler({});
    }
    // Valid only between the start hook and the shutdown: outside that span the pointer is null.
    GameApplication& app() { return *morvantaApplication(); }
    /// Launches on a fresh director, as after a restart of the process.
    void launch() {
        mv::test::EngineTestHarness::restartDirector();
        EXPECT_TRUE(app().applicationDidFinishLaunching());
        // One step lets the director take up the scene the launch asked for, so a test can look at
        // the running scene straight away.
        h.step();
    }
    // Searches only the direct children of the running scene and returns the first one whose
    // dynamic type is T. Without a running scene, or with no such child, the result is null.
    template <class T>
    static T* runningLayer() {
        mv::Scene* running = mv::Director::getInstance().getRunningScene();
        if (running == nullptr)
            return nullptr;
        for (mv::Node* child : running->getChildren())
            if (auto* layer = dynamic_cast<T*>(child))
                return layer;
        return nullptr;
    }

    mv::test::EngineTestHarness h;
};

// Compared as a whole list, so order and number count as much as the values: twelve settings, then
// the marker not_first_read, then a single flush.
const std::vector<std::string> kFirstRunWrites = {
    "coins=0", "coinsCollected=0", "tank=1",           "won=0",   "showAd=0",
    "tank2=0", "tank3=0",          "radar=0",          "sound=1", "music=1",
    "level=1", "unlocked=1",       "not_first_read=1", "flush"};

TEST_F(GameApplicationTest, FirstLaunchWritesTheFirstRunValuesOnceInOrder) {
    {
        WriteLog log;
        launch();
        EXPECT_EQ(log.events, kFirstRunWrites);
    }
    {
        // The store still holds the marker from the first launch, so this one may write nothing,
        // not even a flush.
        WriteLog log;
        launch();
        EXPECT_TRUE(log.events.empty()) << "second launch";
    }
    // 99 differs from the first-run value 0, so a launch that wrote its defaults again after the
    // reopening would show.
    mv::SettingsStore::shared().setInt("coins", 99);
    h.reopenSettings();
    {
        WriteLog log;
        launch();
        EXPECT_TRUE(log.events.empty()) << "after a restart";
        EXPECT_EQ(mv::SettingsStore::shared().getInt("coins"), 99);
    }
    // Clearing takes the marker away along with the values, so the next launch counts as a first
    // one again and gives the full list.
    mv::SettingsStore::shared().clear();
    {
        WriteLog log;
        launch();
        EXPECT_EQ(log.events, kFirstRunWrites) << "after the data was cleared";
    }
}

// Writes `text` as the stored settings file and reopens the store on it.
void storeFile(mv::test::EngineTestHarness& h, const std::string& text) {
    // The store is closed before its file is replaced, so the new text is what the reopening
    // finds.
    mv::SettingsStore::shared().close();
    // The stream is a temporary that ends with this statement, so the text is flushed and the file
    // closed before the store reads it.
    std::ofstream(h.dataFolder() / "settings.json", std::ios::binary) << text;
    h.reopenSettings();
}

// A file that cannot be opened gives an empty string, so comparing it with the expected text fails
// instead of stopping the test.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST_F(GameApplicationTest, ProgressBesideABadMarkerOrABadValueIsKept) {
    // The marker is a text in the first file and a number too large for a double in the second
    // (1e400, where the limit is about 1.8e308). The third has no marker, and its bad value sits
    // under another key.
    const std::vector<std::string> files = {
        "{\"coins\": 42, \"unlocked\": 7, \"tank2\": true, \"not_first_read\": \"yes\"}",
        "{\"coins\": 42, \"unlocked\": 7, \"tank2\": true, \"not_first_read\": 1e400}",
        "{\"coins\": 42, \"unlocked\": 7, \"tank2\": true, \"extra\": 1e400}",
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        storeFile(h, file);
        launch();
        mv::SettingsStore& store = mv::SettingsStore::shared();
        // Reopened after the launch, so the checks below see what reached the file and not just
        // what was held in memory.
        h.reopenSettings();
        EXPECT_EQ(store.getInt("coins"), 42);
        EXPECT_EQ(store.getInt("unlocked"), 7);
        EXPECT_TRUE(store.getBool("tank2"));
        EXPECT_TRUE(store.getBool("not_first_read"));
        // What the store lacked gets its first-run value.
        EXPECT_EQ(store.getInt("level"), 1);
        EXPECT_TRUE(store.getBool("sound"));
    }
}

// A file cut short keeps every key read whole: the player keeps coins and
// levels, only what is missing gets its first-run value.
TEST_F(GameApplicationTest, UnparsableStoreIsKeptAsideAndItsReadableKeysSurviveTheLaunch) {
    // The text stops after a comma with no closing brace: it is not valid JSON as a whole, yet
    // both pairs before the cut are complete.
    const std::string broken = "{\"coins\": 42, \"unlocked\": 7,";
    storeFile(h, broken);
    launch();
    EXPECT_EQ(readText(h.dataFolder() / "settings.json.broken-1"), broken);
    h.reopenSettings();
    EXPECT_TRUE(mv::SettingsStore::shared().getBool("not_first_read"));
    EXPECT_EQ(mv::SettingsStore::shared().getInt("coins"), 42);
    EXPECT_EQ(mv::SettingsStore::shared().getInt("unlocked"), 7);
    EXPECT_EQ(mv::SettingsStore::shared().getInt("level"), 1);
}

TEST_F(GameApplicationTest, LaunchRunsTheMainMenuAtSixtyFramesPerSecondSkippingStillFrames) {
    launch();
    EXPECT_NE(runningLayer<HelloWorld>(), nullptr);
    EXPECT_EQ(mv::Director::getInstance().getSceneStackSize(), 1u);
    // The interval is 1/60 of a second. The cast brings it to float, and the comparison allows for
    // the last digits of rounding.
    EXPECT_FLOAT_EQ(static_cast<float>(mv::Director::getInstance().getAnimationInterval()),
                    0.016666668f);
    EXPECT_TRUE(mv::Director::getInstance().isSkippingStillFrames());
}

TEST_F(GameApplicationTest, DesignResolutionIsTheFrameSize) {
    auto* view = mv::RenderView::createWithDevice(
        "phone", std::make_unique<mv::NullRenderDevice>(mv::Size(1080, 2340)));
    // launch() restarts the director before the application starts, so the view set here has to
    // come through that restart as well.
    mv::Director::getInstance().setRenderView(view);
    launch();
    EXPECT_EQ(mv::Director::getInstance().getRenderView(), view) << "an existing view stays";
    EXPECT_EQ(view->getDesignResolutionSize(), mv::Size(1080, 2340));
    EXPECT_EQ(view->getResolutionPolicy(), mv::ResolutionPolicy::NoBorder);
    // Design and frame size are equal, so both axes scale alike, NoBorder has nothing to crop and
    // the whole frame is visible.
    EXPECT_EQ(mv::Director::getInstance().getVisibleSize(), mv::Size(1080, 2340));
}

TEST_F(GameApplicationTest, WithoutAViewLaunchMakesOneNamedMorvanta) {
    mv::Director::getInstance().setRenderView(nullptr);
    launch();
    mv::RenderView* view = mv::Director::getInstance().getRenderView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->getName(), "Morvanta");
    EXPECT_EQ(view->getDesignResolutionSize(), view->getFrameSize());
}

TEST_F(GameApplicationTest, ContextAttributes) {
    mv::ContextAttributes other;
    // Depth and multisampling are first set to values other than the expected ones, so the check
    // fails if initContextAttributes leaves the old attributes in place.
    other.depth = 16;
    other.multisamplingCount = 4;
    mv::Application::setContextAttributes(other);
    app().initContextAttributes();
    const mv::ContextAttributes& chosen = mv::Application::getContextAttributes();
    EXPECT_EQ(chosen, (mv::ContextAttributes{8, 8, 8, 8, 24, 8, 0}));
}

TEST_F(GameApplicationTest, BackgroundOutsideALevelOnlyStopsDrawingAndPausesAudio) {
    struct Case {
        const char* name;
        mv::Scene* (*make)();
    };
    const Case cases[] = {{"main menu", &HelloWorld::createScene},
                          {"shop", &SetupScene::createScene},
                          {"result", &GameOverScene::createScene}};
    launch();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mv::Director& director = mv::Director::getInstance();
        director.replaceScene(c.make());
        h.step();
        mv::Scene* running = director.getRunningScene();
        mv::Node* layer = running->getChildren().front();
        // The number of children is the witness that no pause menu opens: a panel added to the
        // layer would raise it.
        const size_t children = layer->getChildrenCount();
        // Drops what the scene's own start recorded, so the counts below belong to this one trip
        // to the background.
        h.audio().clear();

        app().applicationDidEnterBackground();
        EXPECT_FALSE(director.isAnimating());
        EXPECT_EQ(h.audio().pauseAllCount, 1);
        EXPECT_EQ(layer->getChildrenCount(), children);
        EXPECT_EQ(director.getRunningScene(), running);

        app().applicationWillEnterForeground();
        EXPECT_TRUE(director.isAnimating());
        // Still 1 after the return: coming back neither pauses again nor resumes or starts a sound
        // by itself.
        EXPECT_EQ(h.audio().pauseAllCount, 1);
        EXPECT_TRUE(h.audio().resumed.empty());
        EXPECT_TRUE(h.audio().plays.empty());
        EXPECT_EQ(layer->getChildrenCount(), children);
    }
}

TEST_F(GameApplicationTest, BackgroundDuringALevelOpensItsPauseMenuOnce) {
    launch();
    mv::SettingsStore::shared().setInt("level", 1);
    mv::Director& director = mv::Director::getInstance();
    director.replaceScene(GameScene::createScene());
    h.step();
    // A missing child gives a null pointer, which dynamic_cast passes on, so the assertion below
    // covers both a missing level and one of another type.
    auto* level =
        dynamic_cast<GameScene*>(director.getRunningScene()->getChildByTag(GameScene::kTag));
    ASSERT_NE(level, nullptr);
    h.audio().clear();
    app().applicationDidEnterBackground();
    EXPECT_NE(level->getChildByTag(PausePanel::kTag), nullptr);
    EXPECT_EQ(h.audio().pauseAllCount, 1);
    // Counted with the pause menu already open. The same number after the second trip means no
    // second panel was laid over the first.
    const size_t children = level->getChildrenCount();
    app().applicationWillEnterForeground();
    app().applicationDidEnterBackground();
    EXPECT_EQ(level->getChildrenCount(), children) << "the open pause menu stays as it is";
    // The audio is paused on each trip, even though the menu opens only on the first.
    EXPECT_EQ(h.audio().pauseAllCount, 2);
    app().applicationWillEnterForeground();
    EXPECT_TRUE(h.audio().resumed.empty()) << "the music stays silent until the player resumes";
}

TEST_F(GameApplicationTest, LaunchInstallsTheRewardEntryForTheShop) {
    launch();
    mv::SettingsStore::shared().setInt("coins", 3);
    rewardPlayerAndroid();  // the main menu runs: dropped
    EXPECT_EQ(mv::SettingsStore::shared().getInt("coins"), 3);
    mv::Director::getInstance().replaceScene(SetupScene::createScene());
    // The shop has to be the running scene before the reward arrives, or the reward is dropped as
    // it was in the main menu.
    h.step();
    rewardPlayerAndroid();
    // The reward is 5 coins, so 3 becomes 8. Had the dropped call been kept for later, the sum
    // would be 13.
    EXPECT_EQ(mv::SettingsStore::shared().getInt("coins"), 8);
}

TEST(StartHook, LogsAndLeavesExactlyOneApplication) {
    mv::test::EngineTestHarness h;
    std::optional<mv::test::LogCapture> log(std::in_place);
    morvantaStartHook();
    GameApplication* first = morvantaApplication();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(mv::Application::getInstance(), first);
    morvantaStartHook();
    GameApplication* second = morvantaApplication();
    EXPECT_EQ(mv::Application::getInstance(), second);
    // The two pointers are not compared with each other, as the second application may get the
    // address the first one freed. The audio's end count shows the destruction instead.
    EXPECT_EQ(h.audio().endCount, 1) << "the older application was destroyed";
    const std::vector<std::string> lines = log->messages(mv::LogPriority::Debug, "main");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("morvantaStartHook"), std::string::npos);

    morvantaShutdown();
    EXPECT_EQ(mv::Application::getInstance(), nullptr);
    EXPECT_EQ(morvantaApplication(), nullptr);
    EXPECT_EQ(h.audio().endCount, 2);
    // This is the optional's reset, which destroys the capture; LogCapture has a reset of its own
    // that keeps capturing.
    log.reset();
}

// The start hook is the application's one owner: a host that ends the game
// twice (an exit path after a crash handler, say) ends it once.
TEST(StartHook, AnApplicationEndedTwiceIsDeletedOnce) {
    mv::test::EngineTestHarness h;
    morvantaStartHook();
    morvantaShutdown();
    EXPECT_EQ(morvantaApplication(), nullptr);
    EXPECT_EQ(mv::Application::getInstance(), nullptr);
    // The second call finds no application and has to do nothing; ending one again would raise the
    // count to 2.
    morvantaShutdown();
    EXPECT_EQ(h.audio().endCount, 1);
}

}  // namespace
