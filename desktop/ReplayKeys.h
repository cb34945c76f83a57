#pragma once
// Key names of replay scripts: SDL's own key names ("Left", "W", "Return",
// "Escape", "F11"), optionally after a modifier ("Alt+Return"). A key line is
// played as the SDL key event it names, so it goes through the same mapping
// as a key pressed by the player.

#include <SDL.h>

#include <optional>
#include <string>

#include "core/input/InputEvent.h"

namespace morvanta::desktop {

/// Translation between key names and SDL key events.
class ReplayKeys {
  public:
    /// True when `name` is a key SDL knows, with an optional "Alt+", "Ctrl+"
    /// or "Shift+" before it.
    static bool isKnown(const std::string& name);
    /// The SDL key event of `name` going down or up; nothing for an unknown name.
    static std::optional<SDL_Event> event(const std::string& name, bool down);
    /// The name under which a recording writes a key of the game; empty for
    /// keys that are not recorded as key lines (none, and the back key, which
    /// records as "back").
    static std::string nameOf(mv::KeyCode key);
};

}  // namespace morvanta::desktop
