#pragma once
// Reaches into the level layer where it offers no public hook: the list of
// live zombies, so that stress runs can add zombies beyond the 32 of the
// roster. GameScene names this class as its friend for tests.

#include <cstddef>

#include "core/Geometry.h"

class Enemy;
class GameScene;

/// Access to the level layer's zombie list.
class GameSceneTestPeer {
  public:
    /// Number of live zombies in the level.
    static size_t zombieCount(const GameScene& level);
    /// Adds a new zombie of `type` at `position` (z-order 5) to the level and its list.
    static Enemy* addZombie(GameScene& level, int type, const mv::Vec2& position);
    /// True once the level has been decided (won or lost).
    static bool isOver(const GameScene& level);
};
