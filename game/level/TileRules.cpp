/*
 * Turns a tile's properties into flags and answers from them whether a zombie may enter and what
 * kills it there.
 */
#include "level/TileRules.h"

TileRules TileRules::fromProperties(const mv::ValueMap& properties) {
    TileRules rules;
    rules.collidable = properties.get("Collidable").asBool();
    rules.collectable = properties.get("Collectable").asBool();
    rules.water = properties.get("Water").asBool();
    rules.fire = properties.get("Fire").asBool();
    rules.spikes = properties.get("Spikes").asBool();
    return rules;
}

bool TileRules::stopsZombie(int kind, bool chasing) const {
    if (!collidable)
        return false;
    // Stays false on a collidable tile without a hazard, so a plain wall stops even a chasing
    // zombie.
    bool mayEnter = false;
    if (water)
        mayEnter = chasing || kind == kSwimmerKind;
    else if (fire)
        mayEnter = chasing || kind == kFireproofKind;
    else if (spikes)
        mayEnter = chasing;
    return !mayEnter;
}

Hazard TileRules::killerOf(int kind) const {
    if (!isHazard())
        return Hazard::None;
    // Water is tested first, here and in stopsZombie, so it decides for a tile that also has fire
    // or spikes.
    if (water)
        return kind == kSwimmerKind ? Hazard::None : Hazard::Water;
    if (fire)
        return kind == kFireproofKind ? Hazard::None : Hazard::Fire;
    return Hazard::Spikes;
}
