#include "InputRecorder.h"

#include "ReplayInputMapper.h"
#include "ReplayScript.h"
#include "system/Log.h"

namespace morvanta::desktop {
namespace {

constexpr const char* kTag = "record";

}  // namespace

InputRecorder::InputRecorder(const std::string& path)
    : _out(mv::RegularFile::open(path, mv::RegularFile::Access::Write, _fault)) {
    if (_out.isOpen()) {
        write("# morvanta input recording: FRAME event [arguments]\n");
    }
}

void InputRecorder::recordInput(uint64_t frame, const mv::InputEvent& input) {
    if (auto event = ReplayInputMapper::fromInput(frame, input)) {
        recordEvent(*event);
    }
}

void InputRecorder::recordEvent(const ReplayEvent& event) {
    write(ReplayScript::format(event) + "\n");
}

// Each line goes straight to the file, so that a session that crashes still
// leaves its input. A failing write (a full disk) is reported once; the
// recording ends there rather than leaving a script with holes in it.
void InputRecorder::write(const std::string& text) {
    if (_failed || !_out.isOpen()) {
        return;
    }
    if (!_out.writeAll(text, _fault)) {
        _failed = true;
        mv::Log::error(kTag, _fault + "; the recording stops here");
    }
}

}  // namespace morvanta::desktop
