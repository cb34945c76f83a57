#pragma once
// Writes the player's input as a replay script, so that a played session can
// be replayed frame by frame.

#include <cstdint>
#include <string>

#include "ReplayEvent.h"
#include "core/input/InputEvent.h"
#include "system/RegularFile.h"

namespace morvanta::desktop {

/// Appends one script line per recorded event to a file.
class InputRecorder {
  public:
    /// Opens (and empties) `path`, a regular file; check isOpen() and fault().
    explicit InputRecorder(const std::string& path);
    /// True when the file could be opened for writing.
    bool isOpen() const { return _out.isOpen(); }
    /// True once a write failed: the recording is incomplete.
    bool failed() const { return _failed; }
    /// Why the file cannot be opened, or the first write that failed.
    const std::string& fault() const { return _fault; }
    /// Records the script line for one input event, if it has one.
    void recordInput(uint64_t frame, const mv::InputEvent& input);
    /// Records a script event as it is (background, foreground, quit, ...).
    void recordEvent(const ReplayEvent& event);

  private:
    void write(const std::string& text);

    std::string _fault;  // before _out: opening it may set the fault
    mv::RegularFile _out;
    bool _failed = false;  // a write failed and was reported: the rest is dropped
};

}  // namespace morvanta::desktop
