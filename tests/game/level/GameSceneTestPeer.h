#pragma once
// Test access to a running level: its figures, goal and counters, and its
// three update phases one at a time.

#include <utility>
#include <vector>

#include "core/Director.h"
#include "core/Menu.h"
#include "core/MenuItemImage.h"
#include "core/Scene.h"
#include "figures/Enemy.h"
#include "level/GameScene.h"
#include "tilemap/TileMap.h"
#include "tilemap/TileMapLayer.h"

/// Reaches into the level layer of the running scene.
class GameSceneTestPeer {
  public:
    explicit GameSceneTestPeer(GameScene* level) : _level(level) {}

    /// The level layer of the running scene, or null.
    static GameScene* running() {
        mv::Scene* scene = mv::Director::getInstance().getRunningScene();
        return scene ? dynamic_cast<GameScene*>(scene->getChildByTag(GameScene::kTag)) : nullptr;
    }

    GameScene* level() const { return _level; }
    Enemy* hero() const { return _level->_player; }
    size_t zombieCount() const { return _level->_enemies.size(); }
    Enemy* zombie(size_t i) const { return _level->_enemies[i].get(); }
    mv::TileMap* map() const { return _level->_tileMap; }
    mv::TileMapLayer* meta() const { return _level->_meta; }
    mv::TileMapLayer* foreground() const { return _level->_foreground; }
    mv::Menu* pauseMenu() const { return _level->_pauseMenu; }
    mv::MenuItemImage* pauseButton() const { return _level->_pauseButton; }
    HudLayer* hud() const { return _level->_hud; }

    mv::Vec2 moveTarget() const { return _level->_moveTarget; }
    int numCollected() const { return _level->_numCollected; }
    void setNumCollected(int n) { _level->_numCollected = n; }
    bool playerCaught() const { return _level->_playerCaught; }
    bool paused() const { return _level->_paused; }

    /// Gives the hero a goal as a tap from where it stands would.
    void setGoal(const mv::Vec2& goal) {
        _level->_moveTarget = goal;
        _level->_moveDirection = goal - hero()->getPosition();
        _level->_moveDistance = _level->_moveDirection.length();
    }

    /// Removes every zombie, from the list and from the layer.
    void clearZombies() {
        for (const auto& z : _level->_enemies)
            z->removeFromParentAndCleanup(true);
        _level->_enemies.clear();
    }

    /// Replaces the zombies by new ones of the given types at the given points, in list order.
    std::vector<Enemy*> setZombies(const std::vector<std::pair<int, mv::Vec2>>& zombies) {
        clearZombies();
        std::vector<Enemy*> made;
        for (const auto& [type, at] : zombies) {
            Enemy* z = Enemy::create(type);
            z->setPosition(at);
            _level->addChild(z, 5);
            _level->_enemies.emplace_back(z);
            made.push_back(z);
        }
        return made;
    }

    /// Opens the figure index as an update phase does; it is refiled on its first use.
    void openFigureIndex() { _level->openFigureIndex(); }
    /// Closes it again: probes scan every zombie.
    void closeFigureIndex() { _level->closeFigureIndex(); }
    /// Refiles zombie `i` after the test moved or turned it, as a zombie step does.
    void zombieMoved(size_t i) { _level->zombieMoved(i); }
    /// The figure step of a probe, through the index while it is open.
    bool isFigureAt(const mv::Vec2& point, int who) { return _level->isFigureAt(point, who); }
    /// The figure step of a probe, testing every zombie's box.
    bool isFigureAtByScan(const mv::Vec2& point, int who) const {
        return _level->isFigureAtByScan(point, who);
    }

    void updateZombies(float dt) { _level->updateZombies(dt); }
    void removeDeadZombies() { _level->removeDeadZombies(); }
    void updateHero(float dt) { _level->updateHero(dt); }

  private:
    GameScene* _level;
};
