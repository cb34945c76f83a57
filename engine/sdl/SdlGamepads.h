#pragma once
// Game controllers through SDL's game controller API: opened when plugged in
// (also those present at start, which SDL announces the same way), closed
// when pulled out, and their buttons and left stick read as the engine's keys.

#include <SDL.h>

#include <map>
#include <vector>

#include "core/input/InputEvent.h"
#include "sdl/SdlHandles.h"

namespace mv {

/// The open controllers and the stick directions they hold.
class SdlGamepads {
  public:
    /// How far the stick must lean to press a direction, and how far back it
    /// must come to release it (in SDL's axis units, up to 32767).
    static constexpr int kPressLean = 16000;
    static constexpr int kReleaseLean = 8000;

    SdlGamepads() = default;
    SdlGamepads(const SdlGamepads&) = delete;
    SdlGamepads& operator=(const SdlGamepads&) = delete;
    SdlGamepads(SdlGamepads&&) = default;
    SdlGamepads& operator=(SdlGamepads&&) = default;
    /// Closes what is still open; SDL must still be running then (see closeAll).
    ~SdlGamepads();

    /// Handles a controller event; true when `event` was one. Appends key events to `out`.
    bool translate(const SDL_Event& event, std::vector<InputEvent>& out);
    /// Closes every controller; call before SDL_Quit, which frees them.
    void closeAll();
    /// Number of open controllers.
    size_t count() const { return _open.size(); }

  private:
    struct Pad {
        ControllerHandle controller;
        int stickX = 0;  // -1 left, 0 centre, 1 right
        int stickY = 0;  // -1 up, 0 centre, 1 down
    };

    void added(int deviceIndex);
    void removed(SDL_JoystickID id, std::vector<InputEvent>& out);
    void button(const SDL_ControllerButtonEvent& e, std::vector<InputEvent>& out) const;
    void axis(const SDL_ControllerAxisEvent& e, std::vector<InputEvent>& out);

    std::map<SDL_JoystickID, Pad> _open;
};

}  // namespace mv
