/*
 * Implements the `LevelFigures` interface over a hero and a vector of zombies, with setters
 * writing the fields that the getters read back. Calls that serve both kinds of figure go through
 * `at`, while those for zombies alone index the vector directly. An index must be below
 * `zombieCount()`, and it may mean another zombie once `forgetZombies` has run.
 */
#pragma once
// Figures as plain values for the level's rules: a hero and zombies with a
// square box around their centre that does not turn.

#include <vector>

#include "level/LevelFigures.h"

/// One figure's state.
struct FakeFigure {
    int kind = 1;
    int speed = 100;
    mv::Vec2 position;
    float rotation = 0.0f;
    mv::Vec2 goal;
    bool chasing = false;
    bool stuck = false;
    float wait = 0.0f;
    bool swimming = false;
    bool biting = false;

    // Fields not passed in keep their defaults: speed 100, no wait and every flag off.
    static FakeFigure make(int kind, const mv::Vec2& at) {
        FakeFigure f;
        f.kind = kind;
        f.position = at;
        return f;
    }
};

/// `LevelFigures` over plain values; every box is `side` wide and high.
class FakeFigures : public LevelFigures {
  public:
    static constexpr float kSide = 32.0f;
    static constexpr float kWaitSeconds = 3.0f;

    FakeFigure hero = FakeFigure::make(0, {});
    std::vector<FakeFigure> zombies;

    FakeFigure& at(int who) { return who == kHero ? hero : zombies[static_cast<size_t>(who)]; }
    const FakeFigure& at(int who) const {
        return who == kHero ? hero : zombies[static_cast<size_t>(who)];
    }

    size_t zombieCount() const override { return zombies.size(); }
    int kind(int who) const override { return at(who).kind; }
    int speed(int who) const override { return at(who).speed; }
    mv::Vec2 position(int who) const override { return at(who).position; }
    void setPosition(int who, const mv::Vec2& p) override { at(who).position = p; }
    float rotation(int who) const override { return at(who).rotation; }
    void setRotation(int who, float degrees) override { at(who).rotation = degrees; }
    // The position is the centre, so a figure at (100, 100) has a box from (84, 84) to (116, 116).
    mv::Rect box(int who) const override {
        const mv::Vec2 p = at(who).position;
        return mv::Rect(p.x - kSide / 2, p.y - kSide / 2, kSide, kSide);
    }
    mv::Size size(int) const override { return mv::Size(kSide, kSide); }

    mv::Vec2 goal(size_t z) const override { return zombies[z].goal; }
    void setGoal(size_t z, const mv::Vec2& goal) override { zombies[z].goal = goal; }
    bool chasing(size_t z) const override { return zombies[z].chasing; }
    // Returns true only when the chase starts: switching on twice gives true, then false, and
    // switching off gives false. The old flag has to be read before it is overwritten.
    bool setChasing(size_t z, bool on) override {
        const bool begins = on && !zombies[z].chasing;
        zombies[z].chasing = on;
        return begins;
    }
    bool stuck(size_t z) const override { return zombies[z].stuck; }
    void setStuck(size_t z, bool on) override { zombies[z].stuck = on; }
    float waitLeft(size_t z) const override { return zombies[z].wait; }
    void startWait(size_t z) override { zombies[z].wait = kWaitSeconds; }
    void clearWait(size_t z) override { zombies[z].wait = 0.0f; }
    // The wait is not held at zero, so a long step leaves it negative.
    void countDownWait(size_t z, float dt) override { zombies[z].wait -= dt; }
    bool swimming(size_t z) const override { return zombies[z].swimming; }
    void setSwimming(size_t z, bool on) override { zombies[z].swimming = on; }
    bool biting(size_t z) const override { return zombies[z].biting; }
    // Reports the start of a bite by the same rule as `setChasing`.
    bool setBiting(size_t z, bool on) override {
        const bool begins = on && !zombies[z].biting;
        zombies[z].biting = on;
        return begins;
    }
    // `dead` must be in rising order without duplicates. Erasing from the back keeps the smaller
    // indexes valid: {1, 3} out of five leaves the old 0, 2 and 4, whereas going forwards would
    // remove the old 4 instead of 3.
    void forgetZombies(const std::vector<size_t>& dead) override {
        for (auto it = dead.rbegin(); it != dead.rend(); ++it)
            zombies.erase(zombies.begin() + static_cast<std::ptrdiff_t>(*it));
    }
};
