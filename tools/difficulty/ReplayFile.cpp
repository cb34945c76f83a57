/*
 * Turns the text of a recorded replay into a level, seed, window size and list of taps. load reads
 * the file and passes its text to parse, which gives lines starting with '#' to readHeader and the
 * others to readEvent, both filling the same ReplayFile. The first malformed line ends the parse
 * with no result.
 */
#include "ReplayFile.h"

#include <sstream>

#include "ReplayScript.h"
#include "system/RegularFile.h"

namespace {

bool readHeader(const std::string& line, ReplayFile& replay) {
    std::istringstream in(line.substr(1));
    std::string key;
    in >> key;
    if (key == "level")
        in >> replay.level;
    else if (key == "seed")
        in >> replay.seed;
    else if (key == "won-at-frame")
        in >> replay.wonAtFrame;
    else if (key == "window") {
        char x = 0;
        in >> replay.width >> x >> replay.height;
        // "1280x720" reads as 1280, 'x', 720; another separator or a missing height makes the line
        // malformed.
        return static_cast<bool>(in) && x == 'x';
    }
    // Unknown keys are accepted, so free remarks may follow a '#'.
    return true;
}

bool readEvent(const std::string& line, ReplayFile& replay) {
    std::istringstream in(line);
    uint64_t frame = 0;
    std::string kind;
    if (!(in >> frame >> kind))
        return false;
    if (kind != "tap")
        return true;  // quit and the rest do not steer the hero
    ReplayTap tap;
    tap.frame = frame;
    if (!(in >> tap.x >> tap.y))
        return false;
    replay.taps.push_back(tap);
    return true;
}

}  // namespace

std::optional<ReplayFile> ReplayFile::parse(const std::string& text, std::string& error) {
    ReplayFile replay;
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // Skipping blank lines also ensures that line[0] below exists. They still count towards
        // the line number in the error.
        if (line.find_first_not_of(" \t\r") == std::string::npos)
            continue;
        const bool ok = line[0] == '#' ? readHeader(line, replay) : readEvent(line, replay);
        if (!ok) {
            error = "line " + std::to_string(number) + " is malformed: " + line;
            return std::nullopt;
        }
    }
    // A level that is not a number is read as 0 and is caught here.
    if (replay.level <= 0 || replay.width <= 0 || replay.height <= 0) {
        error = "the header lacks the level or the window";
        return std::nullopt;
    }
    return replay;
}

std::optional<ReplayFile> ReplayFile::load(const std::string& path, std::string& error) {
    const std::optional<std::string> text =
        mv::RegularFile::readWhole(path, morvanta::desktop::ReplayScript::kMaxFileBytes, error);
    if (!text) {
        return std::nullopt;
    }
    std::optional<ReplayFile> replay = parse(*text, error);
    if (!replay)
        error = path + ": " + error;
    return replay;
}
