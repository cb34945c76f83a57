#pragma once
// One line of a replay script: what happens in which frame.

#include <cstdint>
#include <string>

namespace morvanta::desktop {

/// A scripted event. Frames count from 0, the first frame of the first scene.
struct ReplayEvent {
    /// What the event does.
    enum class Kind {
        Tap,         ///< touch began and ended at (x, y)
        Down,        ///< touch began at (x, y)
        Move,        ///< the touch moved to (x, y)
        Up,          ///< touch ended at (x, y)
        Back,        ///< back key pressed and released
        Background,  ///< the app leaves the screen
        Foreground,  ///< the app returns to the screen
        Reward,      ///< the activity reports one watched rewarded video
        Shot,        ///< save the frame, after drawing it, to `file`
        Quit,        ///< end the program after this frame
        KeyDown,     ///< the key named `file` goes down
        KeyUp,       ///< the key named `file` comes up
    };
    uint64_t frame = 0;
    Kind kind = Kind::Tap;
    /// Touch location in window pixels, origin top left.
    double x = 0;
    double y = 0;
    /// PNG file of a shot, or the key of a key event: an SDL key name such as
    /// "Left", "W", "Return", "Escape", "F11", optionally after "Alt+".
    std::string file;
    /// Script line the event came from (1-based; 0 when made in code).
    int line = 0;

    bool operator==(const ReplayEvent&) const = default;
};

}  // namespace morvanta::desktop
