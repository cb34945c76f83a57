#pragma once
// The level layer's figure sprites seen as the rules' figures: the hero and
// the list of live zombies, in placement order.

#include <vector>

#include "core/base/Ref.h"
#include "figures/Enemy.h"
#include "level/LevelFigures.h"

/// `LevelFigures` over the hero and zombie sprites of a level.
class EnemyFigures : public LevelFigures {
  public:
    /// The hero sprite (kept alive by the layer it stands in).
    void setHero(Enemy* hero) { _hero = hero; }
    Enemy* hero() const { return _hero; }
    /// Adds a zombie at the end of the list (the list keeps it alive).
    void addZombie(Enemy* zombie) { _zombies.emplace_back(zombie); }
    /// Zombie `index` of the list.
    Enemy* zombie(size_t index) const { return _zombies[index].get(); }
    /// Empties the list; the sprites stay where they are.
    void clear() { _zombies.clear(); }
    void reserve(size_t count) { _zombies.reserve(count); }

    size_t zombieCount() const override { return _zombies.size(); }
    int kind(int who) const override { return figure(who)->getID(); }
    int speed(int who) const override { return figure(who)->getSpeed(); }
    mv::Vec2 position(int who) const override { return figure(who)->getPosition(); }
    void setPosition(int who, const mv::Vec2& position) override;
    float rotation(int who) const override { return figure(who)->getRotation(); }
    void setRotation(int who, float degrees) override;
    mv::Rect box(int who) const override { return figure(who)->getBoundingBox(); }
    mv::Size size(int who) const override { return figure(who)->getContentSize(); }

    mv::Vec2 goal(size_t z) const override { return zombie(z)->getDesiredLocation(); }
    void setGoal(size_t z, const mv::Vec2& goal) override;
    bool chasing(size_t z) const override { return zombie(z)->isAttacking(); }
    bool setChasing(size_t z, bool on) override { return zombie(z)->setAttacking(on); }
    bool stuck(size_t z) const override { return zombie(z)->isKliutis(); }
    void setStuck(size_t z, bool on) override { zombie(z)->setKliutis(on); }
    float waitLeft(size_t z) const override { return zombie(z)->getTimeToWait(); }
    void startWait(size_t z) override { zombie(z)->setWaitingTime(); }
    void clearWait(size_t z) override { zombie(z)->resetWaitingTime(); }
    void countDownWait(size_t z, float dt) override { zombie(z)->updateTimeToWait(dt); }
    bool swimming(size_t z) const override { return zombie(z)->isSwiming(); }
    void setSwimming(size_t z, bool on) override { zombie(z)->setSwimZombie(on); }
    bool biting(size_t z) const override { return zombie(z)->isEatingPlayer(); }
    bool setBiting(size_t z, bool on) override { return zombie(z)->setEatingPlayer(on); }
    void forgetZombies(const std::vector<size_t>& dead) override;

  private:
    Enemy* figure(int who) const;

    Enemy* _hero = nullptr;
    std::vector<mv::RefPtr<Enemy>> _zombies;
};
