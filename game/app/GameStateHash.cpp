/*
 * Feeds figures, level state and stored settings into a StateHash one value at a time.
 * addRunningLevel leads to addLevel and from there to addFigures, which uses the helpers below.
 * The values go in by a fixed sequence, which two fingerprints need to be comparable.
 */
#include "app/GameStateHash.h"

#include "base/SettingsKeys.h"
#include "level/GameScene.h"
#include "level/LevelFigures.h"
#include "level/LevelModel.h"
#include "storage/SettingsStore.h"
#include "system/StateHash.h"

namespace {

void addPoint(mv::StateHash& hash, const mv::Vec2& point) {
    hash.addFloat(point.x);
    hash.addFloat(point.y);
}

void addBody(mv::StateHash& hash, const LevelFigures& figures, int who) {
    hash.addInt(figures.kind(who));
    hash.addInt(figures.speed(who));
    addPoint(hash, figures.position(who));
    hash.addFloat(figures.rotation(who));
}

// The hero never passes through here; its goal goes in through addLevel instead.
void addMind(mv::StateHash& hash, const LevelFigures& figures, size_t zombie) {
    addPoint(hash, figures.goal(zombie));
    hash.addBool(figures.chasing(zombie));
    hash.addBool(figures.stuck(zombie));
    hash.addFloat(figures.waitLeft(zombie));
    hash.addBool(figures.swimming(zombie));
    hash.addBool(figures.biting(zombie));
}

}  // namespace

void GameStateHash::addFigures(mv::StateHash& hash, const LevelFigures& figures) {
    addBody(hash, figures, LevelFigures::kHero);
    const size_t zombies = figures.zombieCount();
    // The count goes in ahead of the zombies, so the length of the list is part of the state too.
    hash.addInt(static_cast<int64_t>(zombies));
    for (size_t i = 0; i < zombies; ++i) {
        addBody(hash, figures, static_cast<int>(i));
        addMind(hash, figures, i);
    }
}

void GameStateHash::addLevel(mv::StateHash& hash, const LevelModel& model) {
    addFigures(hash, model.figures());
    addPoint(hash, model.heroGoal());
    hash.addInt(model.coinsTaken());
    hash.addBool(model.heroCaught());
}

bool GameStateHash::addRunningLevel(mv::StateHash& hash) {
    const GameScene* level = GameScene::running();
    if (level == nullptr) {
        return false;
    }
    addLevel(hash, level->model());
    return true;
}

void GameStateHash::addStore(mv::StateHash& hash, const mv::SettingsStore& store) {
    // Key and value go in together, which ties each value to its setting. Bool settings are read
    // through getInt as well.
    for (const SettingsKeys::FirstRunValue& setting : SettingsKeys::kFirstRunValues) {
        hash.addText(setting.key);
        hash.addInt(store.getInt(setting.key));
    }
    // The marker is not in kFirstRunValues, so the loop does not cover it.
    hash.addText(SettingsKeys::kNotFirstRead);
    hash.addInt(store.getInt(SettingsKeys::kNotFirstRead));
}
