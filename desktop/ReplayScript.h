#pragma once
// A replay script: one event per line, "FRAME verb [arguments]", with '#'
// starting a comment. Verbs: tap X Y, down X Y, move X Y, up X Y, back,
// background, foreground, reward, shot FILE.png, quit, key NAME down|up (NAME
// an SDL key name such as Left, W, Return, Escape, F11, or Alt+Return).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ReplayEvent.h"

namespace morvanta::desktop {

/// A parsed, checked script: events in non-decreasing frame order, touches
/// paired (no down while down, no move or up without down), keys paired the
/// same way, nothing after quit.
class ReplayScript {
  public:
    /// The latest frame a script may name: 24 hours at 60 frames a second.
    static constexpr uint64_t kMaxFrame = uint64_t{24} * 60 * 60 * 60;
    /// The largest script read: millions of lines, far more than any session.
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

    /// Parses a whole script. On the first bad line returns nothing and sets
    /// `*error` to "line N: what is wrong".
    static std::optional<ReplayScript> parse(const std::string& text, std::string* error);
    /// One event as a script line (without newline); parse reads it back unchanged.
    static std::string format(const ReplayEvent& event);

    /// The events in order.
    const std::vector<ReplayEvent>& events() const { return _events; }
    /// The frame of the last event: the program ends after it.
    uint64_t lastFrame() const { return _events.empty() ? 0 : _events.back().frame; }
    /// Checks that every touch lies inside a width × height window; on failure
    /// sets `*error` to "line N: ..." and returns false.
    bool checkInside(int width, int height, std::string* error) const;

  private:
    std::vector<ReplayEvent> _events;
};

}  // namespace morvanta::desktop
