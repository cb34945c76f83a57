// The loop SDL_main runs on a phone, run here on the desktop over the same SDL
// backend: SDL events pushed into SDL's queue while the game runs, as SDL's Android
// port delivers them (fingers, the back key, the app's background and foreground,
// low memory, termination, a reset render device), off-screen and in a window.
#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "SdlMainLoop.h"
#include "TempFolder.h"
#include "base/SettingsKeys.h"
#include "core/director/Director.h"
#include "core/nodes/Scene.h"
#include "level/GameScene.h"
#include "level/PausePanel.h"
#include "screens/HelloWorld.h"
#include "screens/SetupScene.h"
#include "sdl/SdlFileSource.h"
#include "sdl/SdlRenderDevice.h"
#include "storage/SettingsStore.h"
#include "system/FileUtils.h"
#ifdef MORVANTA_WINDOW_TESTS
#include "SdlTestSupport.h"
#endif

namespace {

using morvanta::androidhost::SdlMainLoop;

constexpr int kWidth = 640;
constexpr int kHeight = 360;
// Long enough for any of the game's scene transitions to end.
constexpr int kTransitionFrames = 90;

void push(SDL_Event event) {
    event.common.timestamp = SDL_GetTicks();
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

void pushApp(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    push(event);
}

// A finger down and up at a point given in parts of the surface (0..1), as SDL reports it.
void pushTap(float x, float y) {
    for (Uint32 type : {Uint32{SDL_FINGERDOWN}, Uint32{SDL_FINGERUP}}) {
        SDL_Event event{};
        event.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = 7;
        event.tfinger.x = x;
        event.tfinger.y = y;
        event.tfinger.pressure = 1.0f;
        push(event);
    }
}

// Android's back key: SDL gives it the scancode AC_BACK.
void pushBackKey() {
    for (Uint32 type : {Uint32{SDL_KEYDOWN}, Uint32{SDL_KEYUP}}) {
        SDL_Event event{};
        event.type = type;
        event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
        event.key.keysym.sym = SDLK_AC_BACK;
        push(event);
    }
}

template <class Layer>
Layer* runningLayer(int tag) {
    mv::Scene* running = mv::Director::getInstance().getRunningScene();
    return running == nullptr ? nullptr : dynamic_cast<Layer*>(running->getChildByTag(tag));
}

bool mainMenuRuns() {
    mv::Scene* running = mv::Director::getInstance().getRunningScene();
    if (running == nullptr) {
        return false;
    }
    for (mv::Node* child : running->getChildren()) {
        if (dynamic_cast<HelloWorld*>(child) != nullptr) {
            return true;
        }
    }
    return false;
}

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SdlMainLoopTest : public testing::Test {
  protected:
    void SetUp() override {
        SdlMainLoop::Options options;
        options.assetsDir = MORVANTA_ASSETS_DIR;
        options.dataDir = _data.path().string();
        options.mute = true;
        options.fixedStep = true;
        options.width = kWidth;
        options.height = kHeight;
#ifdef MORVANTA_WINDOW_TESTS
        ASSERT_TRUE(mv::test::ensureTestDisplay());
        setenv("SDL_VIDEODRIVER", "x11", 1);
#else
        options.headless = true;
#endif
        ASSERT_TRUE(_loop.start(options));
        ASSERT_NE(_loop.renderDevice(), nullptr);
#ifdef MORVANTA_WINDOW_TESTS
        ASSERT_NE(_loop.renderDevice()->window(), nullptr) << "the game should run in a window";
#endif
        frames(5);
    }
    void TearDown() override {
        _loop.end();
    }

    // Runs `count` frames; false as soon as the loop says the app ends.
    bool frames(int count) {
        for (int i = 0; i < count; ++i) {
            if (!_loop.frame()) {
                return false;
            }
        }
        return true;
    }

    // Runs a level of the stored "level" through the loop.
    void startLevel() {
        mv::SettingsStore::shared().setInt(SettingsKeys::kLevel, 1);
        mv::Director::getInstance().replaceScene(GameScene::createScene());
        ASSERT_TRUE(frames(kTransitionFrames));
        ASSERT_NE(runningLayer<GameScene>(GameScene::kTag), nullptr);
    }

    // The frame just drawn, kept in the build folder for a look.
    std::filesystem::path shot(const std::string& name) {
#ifdef MORVANTA_WINDOW_TESTS
        const std::string where = "window-";
#else
        const std::string where = "offscreen-";
#endif
        std::filesystem::create_directories(MORVANTA_SHOT_DIR);
        const std::filesystem::path file =
            std::filesystem::path(MORVANTA_SHOT_DIR) / (where + name + ".png");
        EXPECT_TRUE(_loop.renderDevice()->saveFrame(file.string()));
        return file;
    }

    mv::test::TempFolder _data{"morvanta-sdlmain-"};
    SdlMainLoop _loop;
};

// One suite name for each program, so that CTest tells the two runs apart.
#ifdef MORVANTA_WINDOW_TESTS
class SdlMainLoopInAWindow : public SdlMainLoopTest {};
#define LOOP_TEST(name) TEST_F(SdlMainLoopInAWindow, name)
#else
class SdlMainLoopOffScreen : public SdlMainLoopTest {};
#define LOOP_TEST(name) TEST_F(SdlMainLoopOffScreen, name)
#endif

// The main menu's shop button is at the centre of the screen; the shop pops on back.
LOOP_TEST(FingerTapsAndTheBackKeyDriveTheMenus) {
    ASSERT_TRUE(mainMenuRuns());
    pushTap(0.5f, 0.5f);
    ASSERT_TRUE(frames(kTransitionFrames));
    EXPECT_NE(runningLayer<SetupScene>(SetupScene::kTag), nullptr)
        << "a finger on the shop button should open the shop";
    pushBackKey();
    ASSERT_TRUE(frames(kTransitionFrames));
    EXPECT_TRUE(mainMenuRuns()) << "the back key should pop the shop";
    // The main menu quits on the back key: the loop ends.
    pushBackKey();
    EXPECT_FALSE(frames(kTransitionFrames)) << "the back key should end the game in the menu";
}

LOOP_TEST(BackgroundPausesTheLevelAndForegroundLeavesItPaused) {
    startLevel();
    GameScene* level = runningLayer<GameScene>(GameScene::kTag);
    ASSERT_FALSE(level->isPaused());
    const uint64_t before = mv::Director::getInstance().getTotalFrames();
    pushApp(SDL_APP_WILLENTERBACKGROUND);
    ASSERT_TRUE(frames(10));
    EXPECT_TRUE(level->isPaused()) << "leaving the screen should open the pause menu";
    EXPECT_NE(level->getChildByTag(PausePanel::kTag), nullptr);
    EXPECT_FALSE(mv::Director::getInstance().isAnimating());
    EXPECT_EQ(mv::Director::getInstance().getTotalFrames(), before) << "no frame in background";
    pushApp(SDL_APP_DIDENTERFOREGROUND);
    ASSERT_TRUE(frames(10));
    EXPECT_TRUE(mv::Director::getInstance().isAnimating());
    EXPECT_TRUE(level->isPaused()) << "back on the screen the level waits for the player";
    // With the pause menu open, the back key leaves for the main menu.
    pushBackKey();
    ASSERT_TRUE(frames(kTransitionFrames));
    EXPECT_TRUE(mainMenuRuns());
}

LOOP_TEST(LowMemoryGoesOnAndTerminationEndsWithTheProgressKept) {
    startLevel();
    pushApp(SDL_APP_LOWMEMORY);
    EXPECT_TRUE(frames(3)) << "low memory should not end the game";
    EXPECT_NE(runningLayer<GameScene>(GameScene::kTag), nullptr);
    mv::SettingsStore::shared().setInt(SettingsKeys::kCoins, 42);
    mv::SettingsStore::shared().flush();
    pushApp(SDL_APP_TERMINATING);
    EXPECT_FALSE(_loop.frame()) << "termination should end the loop";
    _loop.end();
    const std::string stored = fileBytes(_data.path() / "settings.json");
    EXPECT_NE(stored.find("\"coins\""), std::string::npos) << stored;
    EXPECT_NE(stored.find("42"), std::string::npos) << stored;
}

// The phone gives the GL context back with every texture lost: each is made again from
// its source, and the frame after the reset is the frame before, pixel for pixel.
LOOP_TEST(RenderResetInALevelDrawsTheSameFrame) {
    startLevel();
    // In the pause menu nothing moves, so two frames in a row are alike.
    pushApp(SDL_APP_WILLENTERBACKGROUND);
    pushApp(SDL_APP_DIDENTERFOREGROUND);
    ASSERT_TRUE(frames(kTransitionFrames));
    const std::filesystem::path before = shot("before-reset");
    ASSERT_TRUE(frames(1));
    ASSERT_TRUE(fileBytes(shot("still")) == fileBytes(before))
        << "the paused level should be still";
    for (Uint32 reset : {Uint32{SDL_RENDER_DEVICE_RESET}, Uint32{SDL_RENDER_TARGETS_RESET}}) {
        pushApp(reset);
        ASSERT_TRUE(frames(1));
        const std::filesystem::path after = shot("after-reset-" + std::to_string(reset));
        EXPECT_TRUE(fileBytes(after) == fileBytes(before))
            << "the frame after the reset differs: compare " << after << " with " << before;
    }
#ifdef MORVANTA_SHOTS_DIR
    std::filesystem::copy_file(before,
                               std::filesystem::path(MORVANTA_SHOTS_DIR) / "reset-before.png",
                               std::filesystem::copy_options::overwrite_existing);
#endif
}

}  // namespace

namespace {

// Every asset read through SDL's file access, as on a phone (where SDL reads the APK's
// assets), draws the same main menu as the file system does.
TEST(SdlMainLoopFiles, SdlFileAccessDrawsTheSameMainMenuAsTheFileSystem) {
    std::string frames[2];
    for (bool sdlFiles : {false, true}) {
        mv::test::TempFolder data("morvanta-sdlfiles-");
        SdlMainLoop::Options options;
        options.assetsDir = MORVANTA_ASSETS_DIR;
        options.dataDir = data.path().string();
        options.headless = true;
        options.mute = true;
        options.fixedStep = true;
        options.width = kWidth;
        options.height = kHeight;
        options.sdlFiles = sdlFiles;
        SdlMainLoop loop;
        ASSERT_TRUE(loop.start(options));
        EXPECT_EQ(dynamic_cast<mv::SdlFileSource*>(&mv::FileUtils::fileSource()) != nullptr,
                  sdlFiles);
        for (int i = 0; i < 5; ++i) {
            ASSERT_TRUE(loop.frame());
        }
        ASSERT_TRUE(mainMenuRuns());
        const std::filesystem::path file = data.path() / "menu.png";
        ASSERT_TRUE(loop.renderDevice()->saveFrame(file.string()));
        frames[sdlFiles ? 1 : 0] = fileBytes(file);
        loop.end();
    }
    ASSERT_FALSE(frames[0].empty());
    EXPECT_TRUE(frames[0] == frames[1]) << "the menu drawn from SDL's file access differs";
    EXPECT_EQ(dynamic_cast<mv::SdlFileSource*>(&mv::FileUtils::fileSource()), nullptr)
        << "the end of the loop puts the file system back";
}

// The two sources answer alike: a file, a missing one, an empty one, one over the limit.
TEST(SdlMainLoopFiles, SdlAndDiskSourcesReadAlike) {
    mv::test::TempFolder folder("morvanta-sources-");
    const std::string file = (folder.path() / "a.txt").string();
    const std::string empty = (folder.path() / "empty.txt").string();
    std::ofstream(file) << "twelve bytes";
    std::ofstream(empty).flush();
    mv::DiskFileSource disk;
    mv::SdlFileSource sdl;
    struct Case {
        std::string path;
        std::size_t limit;
        std::optional<std::string> content;
    };
    const Case cases[] = {
        {file, 100, std::string("twelve bytes")},
        {file, 12, std::string("twelve bytes")},
        {file, 11, std::nullopt},
        {empty, 100, std::string()},
        {(folder.path() / "missing.txt").string(), 100, std::nullopt},
    };
    for (const Case& c : cases) {
        for (mv::FileSource* source :
             {static_cast<mv::FileSource*>(&disk), static_cast<mv::FileSource*>(&sdl)}) {
            std::string fault;
            EXPECT_EQ(source->read(c.path, c.limit, fault), c.content) << c.path << " " << c.limit;
            if (!c.content) {
                EXPECT_NE(fault.find(c.path), std::string::npos) << "the fault names the file";
            }
        }
        std::string fault;
        const bool exists = c.path.find("missing") == std::string::npos;
        EXPECT_EQ(sdl.examine(c.path, fault) == mv::FileSource::Entry::File, exists) << c.path;
    }
}

}  // namespace
