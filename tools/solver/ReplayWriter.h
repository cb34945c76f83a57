#pragma once
// Writes a solved level as a replay script for the desktop host, with a
// header that names how to run it and what it must store.

#include <string>

#include "SolverTypes.h"

/// The replay file of one solved level.
class ReplayWriter {
  public:
    /// Frames run after the win before the script quits: the result screen
    /// comes 2.5 s after the win and unlocks the next level as it is built.
    static constexpr int kFramesAfterWin = 240;

    /// Writes `result` for `setup` to `path`; false when the file cannot be written.
    static bool write(const std::string& path, const GameRunner::Setup& setup,
                      const SolveResult& result);
    /// The script's text.
    static std::string text(const GameRunner::Setup& setup, const SolveResult& result);
};
