#pragma once
// One play of a level in this process: a careless player for a while, or a
// winning replay watched for how near the zombies came to the hero.

#include <cstdint>
#include <string>
#include <vector>

#include "GameRunner.h"
#include "NaivePolicy.h"

/// How a careless run ended.
struct NaiveOutcome {
    bool lost = false;
    bool won = false;
    uint64_t frames = 0;  ///< frames played until the end or the time limit
};

/// What a winning replay showed.
struct ReplayMargin {
    bool won = false;
    uint64_t winFrame = 0;
    /// The nearest a living zombie's centre came to the hero's, in tiles,
    /// measured on the worse axis (a zombie catches the hero inside its box).
    float closestTiles = 0;
};

/// Plays one level once.
class LevelTrial {
  public:
    /// Plays `frames` frames with a careless policy, or until the level ends.
    static NaiveOutcome playNaive(const GameRunner::Setup& setup, NaivePolicy::Kind kind,
                                  uint32_t seed, int frames);
    /// Plays the taps of a replay (window pixels, by frame) until the win or the last tap
    /// plus `grace` frames.
    static ReplayMargin playReplay(const GameRunner::Setup& setup,
                                   const std::vector<ReplayTap>& taps, int grace);
};
