#pragma once
// The game's part of the test kit: every engine set-up of a test, benchmark or
// tool that links it starts the game as a freshly started process has it.

namespace mv::test {

/// What each set-up does for the game: the process-wide values as a fresh
/// process has them, and the routes between the screens filled as the
/// application fills them at start.
void setUpGame();

}  // namespace mv::test
