// A process that exits after a launch, with or without the host's orderly end, ends
// with exit code 0: the application, the scenes and view, the audio device and the
// settings store end in one order, also when exit() runs the statics' destructors.
// Every scene and node the game made is freed by then; only the view of a process
// that exits without the host's end is left to the system.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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

// How the child ends; read by the check below once every static has ended.
struct ExitCheck {
    bool child = false;
    bool orderly = false;
};
ExitCheck gCheck;

void checkNothingIsLeft() {
    if (!gCheck.child) {
        return;
    }
    const int left = mv::Ref::liveObjectCount();
    if (left != (gCheck.orderly ? 0 : 1)) {
        std::fprintf(stderr, "%d objects of the game left at the end\n", left);
        std::_Exit(1);
    }
}

// Exit handlers and statics end in the reverse order of their making. Registered while
// the program starts, before main, the check runs after everything the game made has
// ended, however many tests ran before in this process.
[[maybe_unused]] const bool kCheckRegistered = std::atexit(checkNothingIsLeft) == 0;

// Launches the game over SDL's own devices (an off-screen surface, SDL_mixer on the
// dummy audio driver), runs some frames, then ends the way `orderly` says and exits.
[[noreturn]] void launchAndExit(const std::string& dataFolder, bool orderly) {
    gCheck.child = true;
    gCheck.orderly = orderly;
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
    // CTest runs each case in a process of its own: nothing of the game was made
    // before the child forks, so its statics are made in the order a real run makes them.
    for (bool orderly : {false, true}) {
        SCOPED_TRACE(orderly ? "after the host's end" : "without the host's end");
        mv::test::TempFolder folder("morvanta-process-end-");
        EXPECT_EXIT(launchAndExit(folder.path().string(), orderly), testing::ExitedWithCode(0), "");
    }
}

}  // namespace
