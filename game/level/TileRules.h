#pragma once
// What a meta tile says about the ground it covers, read once from the tile's
// properties, and the rules built on it: which figures it stops and which
// zombies it kills.

#include "core/base/Value.h"

/// The way a zombie dies; `None` while it lives.
enum class Hazard { None, Water, Fire, Spikes };

/// The flags of one meta tile; all false for a cell without a tile.
struct TileRules {
    /// Zombie kind that swims: water carries it, fire and spikes kill it.
    static constexpr int kSwimmerKind = 4;
    /// Zombie kind that walks through fire: water and spikes kill it.
    static constexpr int kFireproofKind = 6;

    bool collidable = false;
    bool collectable = false;
    bool water = false;
    bool fire = false;
    bool spikes = false;

    /// The flags of a tile's properties ("Collidable", "Collectable", "Water", "Fire", "Spikes").
    static TileRules fromProperties(const mv::ValueMap& properties);

    /// True for a tile that can kill: a collidable tile of water, fire or spikes.
    bool isHazard() const { return collidable && (water || fire || spikes); }
    /// Whether the tile stops a zombie of `kind`: hazards let in the zombies
    /// that survive them and every zombie that is chasing the hero.
    bool stopsZombie(int kind, bool chasing) const;
    /// What the tile does to a zombie of `kind` standing on it: the hazard
    /// that kills it, or `None` (a swimmer in water lives).
    Hazard killerOf(int kind) const;
};
