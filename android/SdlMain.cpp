// SDL's main entry: SDL's Java activity (org.libsdl.app.SDLActivity, which
// com.morvanta.game.AppActivity extends) loads this library and calls SDL_main on
// the game's thread once the surface exists.

#include <SDL.h>

#include <string>
#include <vector>

#include "SdlMainLoop.h"
#include "system/Log.h"

extern "C" __attribute__((visibility("default"))) int SDL_main(int argc, char* argv[]) {
    using morvanta::androidhost::SdlMainLoop;
    // argv[0] is the program's name; a phone passes nothing more.
    const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    std::string error;
    const auto options = SdlMainLoop::parse(args, &error);
    if (!options) {
        mv::Log::error("SdlMain", error);
        return 2;
    }
    const int code = SdlMainLoop::run(*options);
    SDL_Quit();
    return code;
}
