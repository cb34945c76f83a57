// A process that exits after a launch, with or without the host's orderly end, ends
// with exit code 0: the application, the scenes and view, the audio device and the
// settings store end in one order, also when exit() runs the statics' destructors.
// Every scene and node the game made is freed by then; only the view of a process
// that exits without the host's end is left to the system.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "TempFolder.h"
#include "app/GameApplication.h"
#include "app/StartHook.h"
#include "core/audio/AudioEngine.h"
#include "core/base/Ref.h"
#include "core/director/Director.h"
#include "core/render/RenderView.h"
#include "sdl/Backend.h"
#include "storage/SettingsStore.h"
#include "system/FileUtils.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// How the child ends and where its settings live; read by the check below once every
// static has ended.
bool gOrderly = false;
const char* gDataFolder = nullptr;

// Registered before anything of the game is made, so it runs after all of it ended. The
// child removes its own data folder: a child made afresh made that folder itself.
void checkNothingIsLeft() {
    std::error_code error;
    std::filesystem::remove_all(gDataFolder, error);
    const int left = mv::Ref::liveObjectCount();
    if (left != (gOrderly ? 0 : 1)) {
        std::fprintf(stderr, "%d objects of the game left at the end\n", left);
        std::_Exit(1);
    }
}

// Launches the game over SDL's own devices (an off-screen surface, SDL_mixer on the
// dummy audio driver), runs some frames, then ends the way `orderly` says and exits.
[[noreturn]] void launchAndExit(const std::string& dataFolder, bool orderly) {
    gOrderly = orderly;
    gDataFolder = dataFolder.c_str();
    std::atexit(checkNothingIsLeft);
    mv::FileUtils::setSearchPaths({MORVANTA_ASSETS_DIR});
    mv::SettingsStore::shared().open(dataFolder);
    morvantaStartHook();
    mv::AudioEngine::setDevice(mv::createAudioDevice(false));
    mv::RenderView::setFactory([](const std::string& name) {
        mv::BackendOptions options;
        options.headless = true;
        options.mute = true;
        options.width = 640;
        options.height = 360;
        options.title = name;
        return std::move(mv::createBackend(options).render);
    });
    morvantaApplication()->initContextAttributes();
    if (!morvantaApplication()->applicationDidFinishLaunching()) {
        std::exit(3);
    }
    for (int i = 0; i < 10; ++i) {
        mv::Director::getInstance().tick(kFrame);
        mv::Director::getInstance().drawFrame();
    }
    if (orderly) {
        morvantaEndServices();
    }
    std::exit(0);
}

TEST(ProcessEnd, ExitAfterALaunchEndsWithCodeZero) {
    // A child made afresh: nothing of the game exists before it starts, so its statics
    // are made in the order a real run makes them.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (bool orderly : {false, true}) {
        SCOPED_TRACE(orderly ? "after the host's end" : "without the host's end");
        mv::test::TempFolder folder("morvanta-process-end-");
        EXPECT_EXIT(launchAndExit(folder.path().string(), orderly), testing::ExitedWithCode(0), "");
    }
}

}  // namespace
