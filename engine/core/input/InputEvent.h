#pragma once
// Raw input as a platform backend hands it to the director: touches in output
// pixels (origin at the top left, as in a screenshot) and key codes.

#include "core/base/Geometry.h"

namespace mv {

/// Key codes the engine knows. The Android back key and Escape share code 6.
enum class KeyCode : int {
    None = 0,
    Back = 6,
    Enter = 35,
    Space = 59,
    Left = 26,
    Right = 27,
    Up = 28,
    Down = 29,
    /// Opens a level's pause menu (P, or a gamepad's Start button).
    Pause = 44,
    /// Asks for help (F1, or '?').
    Help = 45,
    /// Any other key: nothing in the game uses it, though a host may ("press any key").
    Other = 99,
};

/// One input event, queued by the backend and dispatched at the start of a frame.
struct InputEvent {
    enum class Type { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased };
    Type type = Type::TouchBegan;
    /// Touch location in output pixels, origin top left, y down.
    Vec2 pixel;
    /// Key of a key event.
    KeyCode key = KeyCode::None;
};

}  // namespace mv
