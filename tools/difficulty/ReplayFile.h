#pragma once
// Reads a winning replay written by the solver: its header (level, seed,
// window, the frame of the win) and its taps.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "GameRunner.h"

/// The parts of a replay script the difficulty tool uses.
struct ReplayFile {
    int level = 0;
    uint64_t seed = 1;
    int width = 0;
    int height = 0;
    uint64_t wonAtFrame = 0;
    std::vector<ReplayTap> taps;

    /// Parses a script's text; empty with `error` set when a line is malformed
    /// or the header lacks the level, seed or window.
    static std::optional<ReplayFile> parse(const std::string& text, std::string& error);
    /// Reads and parses a file; `error` names the file and the fault.
    static std::optional<ReplayFile> load(const std::string& path, std::string& error);
};
