#pragma once
// Turns SDL events into the engine's input events: the left mouse button and
// the first finger act as the one touch; Escape, Backspace, the Android back
// key and a gamepad's B are the back key; arrows, WASD, the d-pad and the left
// stick are the four directions; Enter and A press, Space, P and Start pause;
// F11 and Alt+Enter ask for full screen; window events and SDL's application
// events (the phone's background, foreground, termination and low memory) come
// back as lifecycle changes, and a reset render device as a change too.

#include <SDL.h>

#include <map>
#include <vector>

#include "core/input/InputEvent.h"
#include "sdl/SdlGamepads.h"

namespace mv {

/// Translates SDL events, keeping the little state a touch needs.
class SdlInput {
  public:
    /// What an event means for the application's lifecycle.
    enum class WindowChange {
        None,
        Quit,
        EnterBackground,
        EnterForeground,
        SizeChanged,
        ToggleFullscreen,
        /// The system ends the app (SDL_APP_TERMINATING).
        Terminate,
        /// The system is short of memory (SDL_APP_LOWMEMORY).
        LowMemory,
        /// The render device or its targets lost their contents.
        RenderReset,
    };

    /// Sets the window size (in the coordinates of mouse events) and the output
    /// size in pixels; mouse positions are scaled from one to the other.
    void setSizes(Size window, Size output);

    /// Appends the input events for `event` to `out` and returns its lifecycle meaning.
    WindowChange translate(const SDL_Event& event, std::vector<InputEvent>& out);

    /// True while a touch (mouse button or finger) is down.
    bool touching() const { return _touch != Touch::None; }
    /// Closes the game controllers; call before SDL_Quit.
    void closeGamepads() { _gamepads.closeAll(); }
    /// Number of game controllers open.
    size_t gamepadCount() const { return _gamepads.count(); }
    /// True between EnterBackground and EnterForeground.
    bool inBackground() const { return _away != Away::No; }

  private:
    enum class Touch { None, Mouse, Finger };
    /// Who sent the game away: its window (hidden, minimised) or the system (an
    /// app's background). The system's background ends only when the system says
    /// so: a window event that comes late (an X server's expose of a window just
    /// mapped, a phone's surface shown again before the app is resumed) does not.
    enum class Away { No, Window, System };

    WindowChange translateOne(const SDL_Event& event, std::vector<InputEvent>& out);
    /// Keeps one press and one release of a game key held by several sources.
    void mergeHeldKeys(std::vector<InputEvent>& out, size_t first);
    void mouseButton(const SDL_MouseButtonEvent& e, std::vector<InputEvent>& out);
    void mouseMotion(const SDL_MouseMotionEvent& e, std::vector<InputEvent>& out);
    void finger(const SDL_TouchFingerEvent& e, std::vector<InputEvent>& out);
    WindowChange key(const SDL_KeyboardEvent& e, std::vector<InputEvent>& out);
    WindowChange window(const SDL_WindowEvent& e, std::vector<InputEvent>& out);
    WindowChange enterBackground(Away by, std::vector<InputEvent>& out);
    WindowChange enterForeground(Away by);
    Vec2 mousePixel(int x, int y) const;

    Size _window{1, 1};
    Size _output{1, 1};
    Touch _touch = Touch::None;
    SDL_FingerID _finger = 0;
    Vec2 _lastPixel;
    Away _away = Away::No;
    SdlGamepads _gamepads;
    std::map<KeyCode, int> _held;  // sources holding each game key down
};

}  // namespace mv
