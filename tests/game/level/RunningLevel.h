#pragma once
// A running level as the tests see it, through the level layer's public
// interface and its rules (`LevelModel`): figures, goal, counters and the
// three update phases one at a time.

#include <utility>
#include <vector>

#include "core/director/Director.h"
#include "core/menus/Menu.h"
#include "core/menus/MenuItemImage.h"
#include "core/nodes/Scene.h"
#include "figures/Enemy.h"
#include "level/GameScene.h"
#include "level/LevelModel.h"
#include "tilemap/TileMap.h"
#include "tilemap/TileMapLayer.h"

/// Short names for what the tests ask of a level layer.
class RunningLevel {
  public:
    explicit RunningLevel(GameScene* level) : _level(level) {}

    /// The level layer of the running scene, or null.
    static GameScene* running() { return GameScene::running(); }

    GameScene* level() const { return _level; }
    LevelModel& model() const { return _level->model(); }
    Enemy* hero() const { return _level->getPlayer(); }
    size_t zombieCount() const { return _level->zombieCount(); }
    Enemy* zombie(size_t i) const { return _level->getZombie(i); }
    mv::TileMap* map() const { return _level->getTileMap(); }
    mv::TileMapLayer* meta() const { return map()->getLayer("Meta"); }
    mv::TileMapLayer* foreground() const { return map()->getLayer("Foreground"); }
    mv::Menu* pauseMenu() const { return _level->getPauseMenu(); }
    mv::MenuItemImage* pauseButton() const { return _level->getPauseButton(); }
    HudLayer* hud() const { return _level->getHud(); }

    mv::Vec2 moveTarget() const { return model().heroGoal(); }
    int numCollected() const { return model().coinsTaken(); }
    void setNumCollected(int n) { model().setCoinsTaken(n); }
    bool playerCaught() const { return model().heroCaught(); }
    bool paused() const { return _level->isPaused(); }

    /// Gives the hero a goal as a tap from where it stands would.
    void setGoal(const mv::Vec2& goal) { model().setHeroGoal(goal); }

    /// Removes every zombie, from the list and from the layer.
    void clearZombies() { _level->removeZombies(); }

    /// Replaces the zombies by new ones of the given types at the given points, in list order.
    std::vector<Enemy*> setZombies(const std::vector<std::pair<int, mv::Vec2>>& zombies) {
        clearZombies();
        std::vector<Enemy*> made;
        for (const auto& [type, at] : zombies)
            made.push_back(_level->placeZombie(type, at));
        return made;
    }

    /// Opens the figure index as an update phase does; it is refiled on its first use.
    void openFigureIndex() { model().openFigureIndex(); }
    /// Closes it again: probes scan every zombie.
    void closeFigureIndex() { model().closeFigureIndex(); }
    /// Refiles zombie `i` after the test moved or turned it, as a zombie step does.
    void zombieMoved(size_t i) { model().zombieMoved(i); }
    /// The figure step of a probe, through the index while it is open.
    bool isFigureAt(const mv::Vec2& point, int who) { return model().isFigureAt(point, who); }
    /// The figure step of a probe, testing every zombie's box.
    bool isFigureAtByScan(const mv::Vec2& point, int who) const {
        return model().isFigureAtByScan(point, who);
    }

    void updateZombies(float dt) { model().updateZombies(dt); }
    void removeDeadZombies() { model().removeDeadZombies(); }
    void updateHero(float dt) { model().updateHero(dt); }

  private:
    GameScene* _level;
};
