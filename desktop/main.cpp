// The desktop program: parses the command line and runs the game in the host.

#include <iostream>
#include <string>
#include <vector>

#include "DesktopHost.h"
#include "HostOptions.h"
#include "app/GameStateHash.h"
#include "app/StartHook.h"
#include "base/SettingsKeys.h"
#include "core/director/Director.h"
#include "core/nodes/Scene.h"
#include "level/GameScene.h"
#include "level/PlayerGuide.h"
#include "platform/RewardEntry.h"
#include "storage/SettingsStore.h"
#include "system/HeapTuning.h"
#include "system/Platform.h"

// Parses the arguments first, so a usage error, --help or --version ends the program before a host
// is built. Otherwise it fills the hooks through which the host reaches the game and returns what
// run() gives as the exit code. The options and hooks are locals of main and so outlive the run.
int main(int argc, char** argv) {
    mv::HeapTuning::handLargeBlocksBack();
    using morvanta::desktop::DesktopHost;
    using morvanta::desktop::HostOptions;
    // Leaves out the program's name: argc of 3 gives two arguments.
    const std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    const auto options = HostOptions::parse(args, &error);
    if (!options) {
        std::cerr << "morvanta: " << error << "\nTry 'morvanta --help' for the options.\n";
        return DesktopHost::kExitUsage;
    }
    // Tested before the version, so giving both options prints only the help.
    if (options->help) {
        std::cout << HostOptions::usage("morvanta");
        return DesktopHost::kExitOk;
    }
    if (options->version) {
        std::cout << "morvanta " << MORVANTA_VERSION << "\n";
        return DesktopHost::kExitOk;
    }
    morvanta::desktop::GameHooks hooks;
    hooks.start = [] { morvantaStartHook(); };
    // The scene is returned even when it is not playable; `playable` is true only if it holds a
    // child tagged GameScene::kTag.
    hooks.createLevelScene = [](bool& playable) {
        mv::Scene* scene = GameScene::createScene();
        playable = scene != nullptr && scene->getChildByTag(GameScene::kTag) != nullptr;
        return scene;
    };
    hooks.reward = [] { rewardPlayerAndroid(); };
    hooks.shutdown = [] { morvantaEndServices(); };
    // Gives 0 when no scene is running or the tagged child is not a GameScene, as dynamic_cast
    // turns a null child into null too. The stored level number is read only inside a level.
    hooks.runningLevel = [] {
        mv::Scene* running = mv::Director::getInstance().getRunningScene();
        const bool inLevel =
            running && dynamic_cast<GameScene*>(running->getChildByTag(GameScene::kTag));
        return inLevel ? mv::SettingsStore::shared().getInt(SettingsKeys::kLevel) : 0;
    };
    hooks.reloadLevel = [] { return GameScene::createPlayableScene(); };
    hooks.hashFrame = [](mv::StateHash& hash) { GameStateHash::addRunningLevel(hash); };
    hooks.hashEnd = [](mv::StateHash& hash) {
        GameStateHash::addStore(hash, mv::SettingsStore::shared());
    };
    // Size and language are read when the hook is called, not when it is set up here.
    hooks.makeGuide = []() -> mv::Node* {
        return PlayerGuide::create(mv::Director::getInstance().getVisibleSize(),
                                   mv::Platform::languageCode());
    };
    return DesktopHost(*options, hooks, std::cerr).run();
}
