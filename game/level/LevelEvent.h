#pragma once
// What the level's rules report to the layer that shows them: each event is
// turned into sprites, sounds, display calls and store writes there.

#include <cstddef>

#include "core/base/Geometry.h"
#include "level/GridCell.h"
#include "level/TileRules.h"

/// One thing that happened in the level's rules, reported as it happens.
struct LevelEvent {
    enum class Kind {
        /// The hero took the coin of `cell`; `coins` is the new count.
        CoinTaken,
        /// Zombie `zombie` died of `hazard`; `point` is the middle of its tile.
        ZombieKilled,
        /// Zombie `zombie` has just begun to chase the hero.
        ZombieChases,
        /// Zombie `zombie` has caught the hero: the level is lost.
        HeroCaught,
        /// The hero stepped to `point`.
        HeroMoved,
        /// The hero has no goal to walk to, or is stuck: it stands.
        HeroHalted,
        /// The last zombie is gone: the level is won (after the hero's step).
        LevelWon,
    };

    Kind kind = Kind::HeroHalted;
    size_t zombie = 0;
    Hazard hazard = Hazard::None;
    mv::Vec2 point;
    GridCell cell;
    int coins = 0;
};
