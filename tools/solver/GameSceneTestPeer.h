#pragma once
// Read-only access to the level layer's private state for the solver, through
// the friend that the level layer grants to its inspection peer.

#include <cstddef>

#include "core/Geometry.h"
#include "level/GameScene.h"

/// Reads what the solver needs to watch in a running level.
class GameSceneTestPeer {
  public:
    /// Wraps a level layer (not owned).
    explicit GameSceneTestPeer(const GameScene* level) : _level(level) {}

    /// The level layer of the running scene, or null while none is shown.
    static GameScene* running();

    /// The hero figure.
    const Enemy* hero() const { return _level->_player; }
    /// Number of zombies still alive.
    size_t zombieCount() const { return _level->_enemies.size(); }
    /// Alive zombie `i`, in placement order.
    const Enemy* zombie(size_t i) const { return _level->_enemies[i].get(); }
    /// The level's tile map.
    const mv::TileMap* map() const { return _level->_tileMap; }
    /// The hidden layer with the tile properties.
    const mv::TileMapLayer* meta() const { return _level->_meta; }
    /// The hero's goal; zero when it has none.
    mv::Vec2 moveTarget() const { return _level->_moveTarget; }
    /// Coins picked up in this level.
    int numCollected() const { return _level->_numCollected; }
    /// True once a zombie has caught the hero.
    bool playerCaught() const { return _level->_playerCaught; }

  private:
    const GameScene* _level;
};
