/*
 * Reads a replay script into events and writes one event back as a line. parse() strips comments
 * and blanks, hands a line to parseEvent() for its syntax and then to one SequenceChecker, which
 * holds the state that spans lines, and stops at the first problem. The helpers return their error
 * as text, with "" for success, and parse() puts the line number before it. kVerbs serves both
 * directions, reading and writing. checkInside() is a separate pass, because it needs a window
 * size that parse() is not given.
 */
#include "ReplayScript.h"
#include "ShownText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>

#include "ReplayKeys.h"

namespace morvanta::desktop {
namespace {

constexpr const char* kShotExtension = ".png";

/// What follows a verb.
enum class Arguments { None, Point, File, Key };

struct VerbSpec {
    const char* name;
    ReplayEvent::Kind kind;
    Arguments arguments;
};

// "key" needs both of its rows. findVerb() meets the KeyDown row first and parseKey() then sets
// the real kind, while verbOf() needs the KeyUp row: without it, format() would fall back to the
// first row and write a released key as a tap.
constexpr std::array<VerbSpec, 12> kVerbs = {{
    {"tap", ReplayEvent::Kind::Tap, Arguments::Point},
    {"down", ReplayEvent::Kind::Down, Arguments::Point},
    {"move", ReplayEvent::Kind::Move, Arguments::Point},
    {"up", ReplayEvent::Kind::Up, Arguments::Point},
    {"back", ReplayEvent::Kind::Back, Arguments::None},
    {"background", ReplayEvent::Kind::Background, Arguments::None},
    {"foreground", ReplayEvent::Kind::Foreground, Arguments::None},
    {"reward", ReplayEvent::Kind::Reward, Arguments::None},
    {"shot", ReplayEvent::Kind::Shot, Arguments::File},
    {"quit", ReplayEvent::Kind::Quit, Arguments::None},
    {"key", ReplayEvent::Kind::KeyDown, Arguments::Key},
    {"key", ReplayEvent::Kind::KeyUp, Arguments::Key},
}};

const VerbSpec* findVerb(const std::string& name) {
    for (const VerbSpec& verb : kVerbs) {
        if (name == verb.name) {
            return &verb;
        }
    }
    return nullptr;
}

const VerbSpec& verbOf(ReplayEvent::Kind kind) {
    for (const VerbSpec& verb : kVerbs) {
        if (verb.kind == kind) {
            return verb;
        }
    }
    return kVerbs.front();
}

std::string verbList() {
    std::string list;
    for (const VerbSpec& verb : kVerbs) {
        if (verb.kind == ReplayEvent::Kind::KeyUp) {
            continue;  // "key" is listed once
        }
        list += list.empty() ? "" : ", ";
        list += verb.name;
    }
    return list;
}

std::string trim(const std::string& s) {
    // The carriage return is in the set because getline leaves it at the end of a line from a CRLF
    // file.
    const char* space = " \t\r\n\v\f";
    const size_t first = s.find_first_not_of(space);
    if (first == std::string::npos) {
        return "";
    }
    return s.substr(first, s.find_last_not_of(space) - first + 1);
}

/// Splits off the first whitespace-separated word of `rest`.
std::string takeWord(std::string& rest) {
    rest = trim(rest);
    // "12 tap 30 40" gives "12" and leaves "tap 30 40". With no words left the result is "", which
    // the callers read as a missing argument.
    const size_t end = rest.find_first_of(" \t");
    std::string word = rest.substr(0, end);
    rest = end == std::string::npos ? "" : trim(rest.substr(end));
    return word;
}

bool parseFrame(const std::string& word, uint64_t& frame) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, frame);
    // from_chars stops at the first character it cannot use, so ptr must reach the end: "12x" is
    // refused. "-1" fails as well, since an unsigned read takes no minus sign, and a number too
    // large for 64 bits sets ec.
    return !word.empty() && ec == std::errc() && ptr == end;
}

bool parseCoordinate(const std::string& word, double& value) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // from_chars also reads "inf" and "nan", hence the test for a finite value.
    return !word.empty() && ec == std::errc() && ptr == end && std::isfinite(value) && value >= 0;
}

std::string formatNumber(double value) {
    std::array<char, 64> buffer{};
    // Without a precision, to_chars writes the shortest text that reads back as the same double,
    // so a recorded coordinate replays exactly. 64 characters are ample for it.
    auto [ptr, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ec == std::errc() ? std::string(buffer.data(), ptr) : "0";
}

/// Reads "NAME down|up" of a key event; returns an error or "".
std::string parseKey(std::string rest, ReplayEvent& event) {
    const std::string name = takeWord(rest);
    const std::string edge = takeWord(rest);
    // A key name is a single word here: "key Left Shift down" takes "Shift" for the direction and
    // is refused. Words after the direction are refused too.
    if (name.empty() || (edge != "down" && edge != "up") || !rest.empty()) {
        return "key needs a key name and down or up, e.g. 'key Left down'";
    }
    if (!ReplayKeys::isKnown(name)) {
        return "key '" + shownText(name) +
               "' is not a key name (such as Left, W, Return, Escape, F11, " + "Alt+Return)";
    }
    event.kind = edge == "down" ? ReplayEvent::Kind::KeyDown : ReplayEvent::Kind::KeyUp;
    event.file = name;
    return "";
}

/// Reads the arguments of one verb into `event`; returns an error or "".
std::string parseArguments(const VerbSpec& verb, std::string rest, ReplayEvent& event) {
    const std::string name = verb.name;
    switch (verb.arguments) {
        case Arguments::Key:
            return parseKey(rest, event);
        case Arguments::None:
            if (!rest.empty()) {
                return name + " takes no arguments, got '" + shownText(rest) + "'";
            }
            return "";
        case Arguments::Point: {
            const std::string x = takeWord(rest);
            const std::string y = takeWord(rest);
            if (x.empty() || y.empty() || !rest.empty()) {
                return name + " needs two coordinates X Y";
            }
            if (!parseCoordinate(x, event.x) || !parseCoordinate(y, event.y)) {
                return name + " needs non-negative numbers as X Y, got '" + shownText(x) + " " +
                       shownText(y) + "'";
            }
            return "";
        }
        // The whole remainder is the name, so it may hold blanks, as in "shot first level.png".
        case Arguments::File:
            if (rest.empty()) {
                return name + " needs a file name ending in " + kShotExtension;
            }
            const std::string extension = kShotExtension;
            // The "<=" refuses ".png" alone, a name with nothing before the extension, and keeps
            // the subtraction below from wrapping for shorter text.
            if (rest.size() <= extension.size() ||
                rest.compare(rest.size() - extension.size(), extension.size(), extension) != 0) {
                return name + " needs a file name ending in " + kShotExtension + ", got '" +
                       shownText(rest) + "'";
            }
            event.file = rest;
            return "";
    }
    return "";
}

/// The order rules that span lines: frames, touch pairing, quit last.
class SequenceChecker {
  public:
    // Updates its state as it goes and undoes nothing on an error, so a checker that has refused
    // an event must not be used again; parse() stops there.
    std::string accept(const ReplayEvent& event) {
        if (_quitLine != 0) {
            return "nothing may follow the quit on line " + std::to_string(_quitLine);
        }
        // Equal frames pass, so a touch can begin and end within one frame.
        if (event.frame < _frame) {
            return "frame " + std::to_string(event.frame) + " comes after frame " +
                   std::to_string(_frame) + "; frames must not decrease";
        }
        _frame = event.frame;
        switch (event.kind) {
            case ReplayEvent::Kind::Tap:
            case ReplayEvent::Kind::Down:
                if (_downLine != 0) {
                    return std::string(verbOf(event.kind).name) + " while the touch from line " +
                           std::to_string(_downLine) + " is still down";
                }
                _downLine = event.kind == ReplayEvent::Kind::Down ? event.line : 0;
                break;
            case ReplayEvent::Kind::Move:
            case ReplayEvent::Kind::Up:
                if (_downLine == 0) {
                    return std::string(verbOf(event.kind).name) + " without a touch down";
                }
                _downLine = event.kind == ReplayEvent::Kind::Up ? 0 : _downLine;
                break;
            case ReplayEvent::Kind::Background:
            case ReplayEvent::Kind::Foreground:
                return acceptLifecycle(event);
            case ReplayEvent::Kind::KeyDown:
            case ReplayEvent::Kind::KeyUp:
                return acceptKey(event);
            case ReplayEvent::Kind::Quit:
                _quitLine = event.line;
                break;
            default:
                break;
        }
        return "";
    }

  private:
    std::string acceptKey(const ReplayEvent& event) {
        const bool down = event.kind == ReplayEvent::Kind::KeyDown;
        // Keys are told apart by the name as written, so "Alt+Return" and "Return" can be down
        // together.
        auto held = _keysDown.find(event.file);
        if (down && held != _keysDown.end()) {
            return "key " + event.file + " down while it is down since line " +
                   std::to_string(held->second);
        }
        if (!down && held == _keysDown.end()) {
            return "key " + event.file + " up without it down";
        }
        if (down) {
            _keysDown[event.file] = event.line;
        } else {
            _keysDown.erase(held);
        }
        return "";
    }

    std::string acceptLifecycle(const ReplayEvent& event) {
        const bool toBackground = event.kind == ReplayEvent::Kind::Background;
        if (toBackground && _backgroundLine != 0) {
            return "background while already in the background since line " +
                   std::to_string(_backgroundLine);
        }
        // A script starts on screen, so the first lifecycle event has to be a background.
        if (!toBackground && _backgroundLine == 0) {
            return "foreground without a background before it";
        }
        _backgroundLine = toBackground ? event.line : 0;
        return "";
    }

    uint64_t _frame = 0;
    int _backgroundLine = 0;
    int _downLine = 0;
    int _quitLine = 0;
    std::map<std::string, int> _keysDown;  // key name → line it went down
};

// Reads one line's frame, event and arguments (comment and blanks removed) into
// event; the problem, or "" when the line is good.
std::string parseEvent(std::string rest, ReplayEvent& event) {
    const std::string frameWord = takeWord(rest);
    if (!parseFrame(frameWord, event.frame)) {
        return "expected a frame number (a whole number from 0), got '" + shownText(frameWord) +
               "'";
    }
    if (event.frame > ReplayScript::kMaxFrame) {
        return "frame " + frameWord + " is past " + std::to_string(ReplayScript::kMaxFrame) +
               ", the last frame of a 24-hour session at 60 frames a second";
    }
    const std::string verbWord = takeWord(rest);
    const VerbSpec* verb = findVerb(verbWord);
    if (verb == nullptr) {
        return verbWord.empty() ? "missing event after the frame number (one of " + verbList() + ")"
                                : "unknown event '" + shownText(verbWord) + "' (expected one of " +
                                      verbList() + ")";
    }
    event.kind = verb->kind;
    return parseArguments(*verb, rest, event);
}

}  // namespace

std::optional<ReplayScript> ReplayScript::parse(const std::string& text, std::string* error) {
    ReplayScript script;
    SequenceChecker checker;
    // Returning nullopt from here lets parse() report and leave in one statement; a caller that
    // wants no message passes null.
    auto fail = [error](int line, const std::string& message) {
        if (error != nullptr) {
            *error = "line " + std::to_string(line) + ": " + message;
        }
        return std::nullopt;
    };
    std::istringstream in(text);
    std::string raw;
    int lineNumber = 0;
    while (std::getline(in, raw)) {
        ++lineNumber;
        // '#' opens a comment anywhere on the line, so a file name cannot contain one.
        std::string rest = trim(raw.substr(0, raw.find('#')));
        if (rest.empty()) {
            continue;
        }
        ReplayEvent event;
        event.line = lineNumber;
        // The syntax comes first, because the checker relies on the kind, frame and file that
        // parseEvent() fills in.
        if (std::string problem = parseEvent(rest, event); !problem.empty()) {
            return fail(lineNumber, problem);
        }
        if (std::string problem = checker.accept(event); !problem.empty()) {
            return fail(lineNumber, problem);
        }
        script._events.push_back(event);
    }
    // A file with comments alone, such as a recording in which nothing was recorded, is refused as
    // well.
    if (script._events.empty()) {
        if (error != nullptr) {
            *error = "the script has no events";
        }
        return std::nullopt;
    }
    return script;
}

// The inverse of reading one line, without the line break, which InputRecorder adds. The fields
// are written unchecked and event.line is left out: frame 12 with a tap at 30, 40.5 gives "12 tap
// 30 40.5".
std::string ReplayScript::format(const ReplayEvent& event) {
    const VerbSpec& verb = verbOf(event.kind);
    std::string line = std::to_string(event.frame) + " " + verb.name;
    switch (verb.arguments) {
        case Arguments::None:
            break;
        case Arguments::Point:
            line += " " + formatNumber(event.x) + " " + formatNumber(event.y);
            break;
        case Arguments::File:
            line += " " + event.file;
            break;
        case Arguments::Key:
            line += " " + event.file + (event.kind == ReplayEvent::Kind::KeyDown ? " down" : " up");
            break;
    }
    return line;
}

bool ReplayScript::checkInside(int width, int height, std::string* error) const {
    for (const ReplayEvent& event : _events) {
        if (verbOf(event.kind).arguments != Arguments::Point) {
            continue;
        }
        // The right and bottom edges lie outside: in an 800x600 window, x = 799.5 passes and x =
        // 800 does not. Values below 0 need no test, since parse() has refused them.
        if (event.x >= width || event.y >= height) {
            if (error != nullptr) {
                *error = "line " + std::to_string(event.line) + ": " + verbOf(event.kind).name +
                         " at " + formatNumber(event.x) + " " + formatNumber(event.y) +
                         " lies outside the " + std::to_string(width) + "x" +
                         std::to_string(height) + " window";
            }
            return false;
        }
    }
    return true;
}

}  // namespace morvanta::desktop
