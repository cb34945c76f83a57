#pragma once
// Keyboard and gamepad play in a level: a held direction (arrow keys, WASD,
// the d-pad or the left stick) sets the hero's goal a little ahead of it in
// that direction every frame, just as a tap there would; Space, P and Start
// open the pause menu. While the level runs these keys stay with the level,
// so they move no menu focus; once the pause menu is open they work its
// buttons.

#include <functional>
#include <memory>

#include "core/base/Geometry.h"
#include "core/input/InputEvent.h"

namespace mv {
class Node;
}  // namespace mv

/// The held directions of one level and what they make the hero do.
class KeySteering {
  public:
    /// Key of the per-frame callback on the level layer.
    static constexpr const char* kScheduleKey = "keySteering";
    /// How far ahead of the hero a held direction puts the goal, in hero widths.
    static constexpr float kLookAhead = 1.0f;

    /// What the steering asks of and tells the level it is attached to.
    struct Controls {
        /// The hero, or null while there is none.
        std::function<mv::Node*()> hero;
        /// Sets the hero's goal, as a tap there would.
        std::function<void(const mv::Vec2&)> walkTo;
        /// Opens the pause menu.
        std::function<void()> pause;
    };

    /// Adds the key listener and the per-frame steering to a level layer.
    static void attach(mv::Node* level, Controls controls);

    /// Notes a key going down or up; true when it is one of the steering keys.
    bool key(mv::KeyCode key, bool pressed);
    /// The held direction as a unit vector (diagonals included); zero when none.
    mv::Vec2 direction() const;
    /// The goal ahead of a hero standing at `hero`, `reach` away; none without a direction.
    bool goalFrom(const mv::Vec2& hero, float reach, mv::Vec2& goal) const;

  private:
    bool _left = false;
    bool _right = false;
    bool _up = false;
    bool _down = false;
};
