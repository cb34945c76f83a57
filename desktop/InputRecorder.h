#pragma once
// Writes the player's input as a replay script, so that a played session can
// be replayed frame by frame.

#include <cstdint>
#include <fstream>
#include <string>

#include "ReplayEvent.h"
#include "core/InputEvent.h"

namespace morvanta::desktop {

/// Appends one script line per recorded event to a file.
class InputRecorder {
  public:
    /// Opens (and truncates) `path`; check isOpen().
    explicit InputRecorder(const std::string& path);
    /// True when the file could be opened for writing.
    bool isOpen() const { return _out.is_open() && _out.good(); }
    /// Records the script line for one input event, if it has one.
    void recordInput(uint64_t frame, const mv::InputEvent& input);
    /// Records a script event as it is (background, foreground, quit, ...).
    void recordEvent(const ReplayEvent& event);

  private:
    std::ofstream _out;
};

}  // namespace morvanta::desktop
