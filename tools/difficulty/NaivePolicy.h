#pragma once
// A careless player: taps now and then without a plan, in one of three ways.
// Each policy draws from its own seeded random source, so a run is repeatable.

#include <cstdint>
#include <random>

#include "core/base/Geometry.h"

class GameRunner;

/// One way of playing without thinking, and its random source.
class NaivePolicy {
  public:
    /// How the player picks where to tap.
    enum class Kind : int {
        RandomTaps = 0,    ///< anywhere on the screen
        NearestCoin = 1,   ///< the nearest coin left, then anywhere
        TowardZombie = 2,  ///< the nearest living zombie
    };
    static constexpr int kKindCount = 3;

    /// The policy's short name, for reports.
    static const char* name(Kind kind);

    NaivePolicy(Kind kind, uint32_t seed);

    /// Called before every frame; now and then queues a tap.
    void act(GameRunner& game);

  private:
    void tapRandomly(GameRunner& game);
    void tapToward(GameRunner& game, const mv::Vec2& point);
    int nextGap();

    Kind _kind;
    std::mt19937 _random;
    int _untilNext = 0;
};
