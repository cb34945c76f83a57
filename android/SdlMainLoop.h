#pragma once
// The game on SDL2's Android model: SDL's Java activity owns the activity, the
// surface, the input and the game's thread, and calls SDL_main on that thread.
// SDL_main runs this loop: the desktop host's loop over the same SDL backend
// (events through SdlInput and AppLifecycle, then the director's frame).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdl/AppLifecycle.h"
#include "sdl/Backend.h"

namespace morvanta::androidhost {

/// One run of the game from SDL_main, frame by frame.
class SdlMainLoop {
  public:
    /// How the run is made. On a phone SDL_main gets no arguments and every field keeps
    /// its default; the desktop tests give folders, a size and a frame count.
    struct Options {
        /// Empty: the app's assets, read through SDL's file access (the APK's assets).
        std::string assetsDir;
        /// Read the files through SDL's file access also when a folder is given (on a
        /// phone it always is; tests of the desktop take this way on purpose).
        bool sdlFiles = false;
        /// Empty: SDL's internal storage path of the app.
        std::string dataDir;
        /// Off-screen, with SDL's event queue (for tests).
        bool headless = false;
        bool mute = false;
        /// The surface in pixels; 0: the whole display.
        int width = 0;
        int height = 0;
        /// Frames to run; 0: until the app ends.
        uint64_t frames = 0;
        /// Every frame 1/60 s long and not paced (for tests).
        bool fixedStep = false;
    };

    /// Reads SDL_main's arguments (after the program name): --assets DIR, --data-dir DIR,
    /// --headless, --mute, --size WxH, --frames N, --fixed-step, --sdl-files. Nothing on bad input,
    /// with `error` set.
    static std::optional<Options> parse(const std::vector<std::string>& args, std::string* error);

    SdlMainLoop() = default;
    ~SdlMainLoop();
    SdlMainLoop(const SdlMainLoop&) = delete;
    SdlMainLoop& operator=(const SdlMainLoop&) = delete;

    /// The start hook, the services, the application's GL attributes, the surface and the
    /// launch. False (logged) when the game cannot start.
    bool start(const Options& options);
    /// One frame: SDL's events (input to the game, lifecycle steps), update, draw. False
    /// when the app must end (the system terminates it, the game quits, the frames are run).
    bool frame();
    /// Ends the game's services in their one order; also done by the destructor.
    void end();

    /// start, frames until the end, end; the exit code (0 after a normal end).
    static int run(const Options& options);

    /// The surface's device, or null before start.
    mv::SdlRenderDevice* renderDevice() const { return _backend.sdlRender; }
    /// Frames run so far.
    uint64_t framesRun() const { return _frames; }

  private:
    bool startServices();
    float nextFrameTime();
    void pace() const;

    Options _options;
    mv::BackendEvents _backend;
    mv::AppLifecycle _lifecycle;
    bool _started = false;
    uint64_t _frames = 0;
    uint64_t _lastTicks = 0;
};

}  // namespace morvanta::androidhost
