#pragma once
// The figures as the level's rules see them: the hero (who == -1) and the
// zombies (who == 0, 1, ... in placement order), with their place, box,
// speed and the zombies' state of mind. The level layer answers for its
// figure sprites; tests answer with plain values.

#include <cstddef>
#include <vector>

#include "core/base/Geometry.h"

/// Read and write access to the hero and the zombies by index.
class LevelFigures {
  public:
    /// Index of the hero.
    static constexpr int kHero = -1;

    virtual ~LevelFigures() = default;

    /// Number of live zombies.
    virtual size_t zombieCount() const = 0;
    /// The figure type: 0 the hero, 1 to 6 a zombie kind.
    virtual int kind(int who) const = 0;
    /// Speed in points per second.
    virtual int speed(int who) const = 0;
    virtual mv::Vec2 position(int who) const = 0;
    virtual void setPosition(int who, const mv::Vec2& position) = 0;
    virtual float rotation(int who) const = 0;
    virtual void setRotation(int who, float degrees) = 0;
    /// The figure's box in level points (as turned).
    virtual mv::Rect box(int who) const = 0;
    /// The figure's size before any turn.
    virtual mv::Size size(int who) const = 0;

    /// The point a zombie heads for; (0, 0) means none.
    virtual mv::Vec2 goal(size_t zombie) const = 0;
    virtual void setGoal(size_t zombie, const mv::Vec2& goal) = 0;
    virtual bool chasing(size_t zombie) const = 0;
    /// Stores the chase flag; true exactly when the chase has just begun.
    virtual bool setChasing(size_t zombie, bool on) = 0;
    /// True when the zombie's way to its goal has ended.
    virtual bool stuck(size_t zombie) const = 0;
    virtual void setStuck(size_t zombie, bool on) = 0;
    /// Seconds left before the zombie chases again.
    virtual float waitLeft(size_t zombie) const = 0;
    /// Starts the wait before the zombie chases again.
    virtual void startWait(size_t zombie) = 0;
    virtual void clearWait(size_t zombie) = 0;
    virtual void countDownWait(size_t zombie, float dt) = 0;
    virtual bool swimming(size_t zombie) const = 0;
    virtual void setSwimming(size_t zombie, bool on) = 0;
    virtual bool biting(size_t zombie) const = 0;
    /// Starts or ends a bite; true exactly when a bite begins.
    virtual bool setBiting(size_t zombie, bool on) = 0;

    /// Takes the zombies of these indices (rising, no repeats) off the list.
    virtual void forgetZombies(const std::vector<size_t>& dead) = 0;
};
