#pragma once
// Reaches into the level layer where it offers no public hook: the number of
// live zombies and whether the level is decided. GameScene names this class
// as its friend for tests.

#include <cstddef>

class GameScene;

/// Access to the level layer's zombie list.
class GameSceneTestPeer {
  public:
    /// Number of live zombies in the level.
    static size_t zombieCount(const GameScene& level);
    /// True once the level has been decided (won or lost).
    static bool isOver(const GameScene& level);
};
