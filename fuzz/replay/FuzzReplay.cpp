/*
 * Feeds arbitrary bytes to ReplayScript::parse and aborts when the outcome breaks a promise. A
 * refused script only has its message checked. An accepted one goes through the event rules first,
 * then through format and a second parse, and last through checkInside and lastFrame. The event
 * rules come first because they establish that there is at least one event, which the later call
 * to back() relies on.
 */
#include "FuzzReplay.h"

#include <cmath>
#include <string>
#include <vector>

#include "ReplayScript.h"
#include "common/FuzzCheck.h"

using morvanta::desktop::ReplayEvent;
using morvanta::desktop::ReplayScript;

namespace {

bool isTouch(ReplayEvent::Kind kind) {
    return kind == ReplayEvent::Kind::Tap || kind == ReplayEvent::Kind::Down ||
           kind == ReplayEvent::Kind::Move || kind == ReplayEvent::Kind::Up;
}

// The rules a parsed script promises: order, pairing, quit last, sane values.
void checkEvents(const std::vector<ReplayEvent>& events) {
    fuzzCheck(!events.empty(), "a script without events was accepted");
    // Follows one touch through the script: Down sets it, Up clears it, Move needs it and Tap
    // needs it clear. A script may end with the touch still down, as nothing tests the flag after
    // the loop.
    bool down = false;
    for (size_t i = 0; i < events.size(); ++i) {
        const ReplayEvent& event = events[i];
        fuzzCheck(i == 0 || events[i - 1].frame <= event.frame, "frames decrease");
        // Several events may share a frame, but line numbers must rise strictly, so one line can
        // give at most one event.
        fuzzCheck(i == 0 || events[i - 1].line < event.line, "lines are not in order");
        fuzzCheck(event.kind != ReplayEvent::Kind::Quit || i + 1 == events.size(),
                  "an event follows quit");
        if (isTouch(event.kind)) {
            fuzzCheck(
                std::isfinite(event.x) && std::isfinite(event.y) && event.x >= 0 && event.y >= 0,
                "a touch lies at a bad point");
        }
        switch (event.kind) {
            case ReplayEvent::Kind::Tap:
                fuzzCheck(!down, "tap while a touch is down");
                break;
            case ReplayEvent::Kind::Down:
                fuzzCheck(!down, "down while a touch is down");
                down = true;
                break;
            case ReplayEvent::Kind::Move:
                fuzzCheck(down, "move without down");
                break;
            case ReplayEvent::Kind::Up:
                fuzzCheck(down, "up without down");
                down = false;
                break;
            case ReplayEvent::Kind::Shot:
                // The size test comes first so that size() - 4 cannot wrap around on a short name;
                // it also refuses a bare ".png".
                fuzzCheck(event.file.size() > 4 &&
                              event.file.compare(event.file.size() - 4, 4, ".png") == 0,
                          "a shot without a .png file");
                break;
            default:
                break;
        }
    }
}

// Formatting every event and parsing the lines again must give the same events.
void checkRoundTrip(const std::vector<ReplayEvent>& events) {
    std::string text;
    for (const ReplayEvent& event : events) {
        text += ReplayScript::format(event) + "\n";
    }
    std::string error;
    const auto again = ReplayScript::parse(text, &error);
    fuzzCheck(again.has_value(), "a formatted script does not parse");
    fuzzCheck(again->events().size() == events.size(), "the round trip changed the event count");
    for (size_t i = 0; i < events.size(); ++i) {
        ReplayEvent expected = events[i];
        expected.line = static_cast<int>(i) + 1;
        fuzzCheck(again->events()[i] == expected, "the round trip changed an event");
    }
}

}  // namespace

int fuzzReplay(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = ReplayScript::parse(text, &error);
    if (!script) {
        // rfind with position 0 matches only at the start, so it acts as a prefix test.
        fuzzCheck(error.rfind("line ", 0) == 0 || error == "the script has no events",
                  "a refusal does not name its line");
        return 0;
    }
    checkEvents(script->events());
    checkRoundTrip(script->events());
    std::string insideError;
    const bool inside = script->checkInside(640, 480, &insideError);
    // The message must be empty exactly when the script fits the 640 by 480 area; either result is
    // fine for arbitrary input.
    fuzzCheck(inside == insideError.empty(), "checkInside and its message disagree");
    fuzzCheck(script->lastFrame() == script->events().back().frame, "lastFrame is not the last");
    return 0;
}
