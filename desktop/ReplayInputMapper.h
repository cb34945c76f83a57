#pragma once
// Translation between script events and the engine's raw input events.

#include <optional>
#include <vector>

#include "ReplayEvent.h"
#include "core/input/InputEvent.h"

namespace morvanta::desktop {

/// Maps script events to input for the director and player input back to
/// script events for recording.
class ReplayInputMapper {
  public:
    /// The input events of one script event, in dispatch order: a tap is a
    /// touch began and ended at its point, back is the key pressed and
    /// released; events that are not input give none (key lines are played
    /// by the host as SDL key events, see ReplayKeys).
    static std::vector<mv::InputEvent> toInput(const ReplayEvent& event);
    /// The script event that replays one input event in `frame`: began → down,
    /// moved → move, ended or cancelled → up, back released → back, another
    /// key of the game → "key NAME down|up". The back key's press and keys
    /// without a name record nothing.
    static std::optional<ReplayEvent> fromInput(uint64_t frame, const mv::InputEvent& input);
};

}  // namespace morvanta::desktop
