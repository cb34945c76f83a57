// The shipped libmorvanta.so itself, opened as SDL's Android port opens it: dlopen, then
// SDL_main on a thread of its own with the game off-screen, while another thread reports
// rewards through the exported native as an ad network's callback would. The run ends
// with 0, writes the first-run settings, and logs no warning or error.
#include <dlfcn.h>
#include <jni.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "DescriptorCapture.h"
#include "TempFolder.h"

namespace {

using SdlMain = int (*)(int, char**);
using RewardNative = void (*)(JNIEnv*, jclass);

TEST(ShippedLibrary, SdlMainRunsTheGameWhileRewardsComeFromAnotherThread) {
    void* library = dlopen(MORVANTA_SHIPPED_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto sdlMain = reinterpret_cast<SdlMain>(dlsym(library, "SDL_main"));
    auto reward = reinterpret_cast<RewardNative>(
        dlsym(library, "Java_com_morvanta_game_AppActivity_rewardPlayerAndroid"));
    ASSERT_NE(sdlMain, nullptr);
    ASSERT_NE(reward, nullptr);

    mv::test::TempFolder data("morvanta-shipped-");
    const std::filesystem::path settingsFolder = data.path() / "files";
    std::vector<std::string> args = {"libmorvanta.so", "--headless",
                                     "--mute",         "--fixed-step",
                                     "--frames",       "120",
                                     "--size",         "640x360",
                                     "--assets",       MORVANTA_ASSETS_DIR,
                                     "--data-dir",     settingsFolder.string()};
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    int code = -1;
    std::string logged;
    {
        mv::test::DescriptorCapture capture(STDERR_FILENO);  // where the library logs
        std::thread game([&] { code = sdlMain(static_cast<int>(args.size()), argv.data()); });
        // The main menu runs: each reward is handed to the game thread and dropped there.
        std::thread callbacks([reward] {
            for (int i = 0; i < 200; ++i) {
                reward(nullptr, nullptr);
            }
        });
        callbacks.join();
        game.join();
        logged = capture.take();
    }
    EXPECT_EQ(code, 0) << logged;
    std::ifstream in(settingsFolder / "settings.json");
    const std::string settings{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
    EXPECT_NE(settings.find("\"not_first_read\": true"), std::string::npos) << settings;
    EXPECT_NE(settings.find("\"coins\": 0"), std::string::npos) << "rewards outside the shop drop";
    for (const char* bad : {"\nW/", "\nE/"}) {
        EXPECT_EQ(("\n" + logged).find(bad), std::string::npos) << logged;
    }
    // Left loaded, as in the app's process: the engine keeps process-wide state in it.
}

}  // namespace
