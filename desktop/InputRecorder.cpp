#include "InputRecorder.h"

#include "ReplayInputMapper.h"
#include "ReplayScript.h"

namespace morvanta::desktop {

InputRecorder::InputRecorder(const std::string& path) : _out(path, std::ios::trunc) {
    if (_out.is_open()) {
        _out << "# morvanta input recording: FRAME event [arguments]\n";
    }
}

void InputRecorder::recordInput(uint64_t frame, const mv::InputEvent& input) {
    if (auto event = ReplayInputMapper::fromInput(frame, input)) {
        recordEvent(*event);
    }
}

void InputRecorder::recordEvent(const ReplayEvent& event) {
    // Flushed per line so that a session that crashes still leaves its input.
    _out << ReplayScript::format(event) << '\n' << std::flush;
}

}  // namespace morvanta::desktop
