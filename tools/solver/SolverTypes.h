#pragma once
// The plain values that the solver's driver and its executor processes share.

#include <cstdint>
#include <vector>

#include "GameRunner.h"
#include "WalkGrid.h"

/// How the search is run.
struct SolverConfig {
    GameRunner::Setup setup;
    int horizon = 300;            ///< frames a standing point is tried after arrival
    int candidates = 36;          ///< standing points tried per choice
    int workers = 14;             ///< standing points tried at the same time
    uint64_t frameLimit = 30000;  ///< give up on runs longer than this
    int choiceLimit = 400;        ///< give up after this many choices
    int idleWait = 240;           ///< frames waited at a point that killed nothing yet
    /// The gap (level points) a careful player keeps from the zombies when some
    /// choice allows it; 84 (under a tile) is also the fallback.
    float safeGap = 84.0f;
    /// Options that let a zombie nearer than this (level points) are dropped
    /// like a catch, so the search backs off instead; 0 keeps every option.
    float minGap = 0.0f;
};

/// One step of a run: walk to a tile's centre, then wait some frames there.
struct Move {
    TileCell stand;
    int wait = 0;
};

/// What trying a move showed.
struct Outcome {
    TileCell stand;
    bool caught = false;
    bool won = false;
    bool arrived = false;
    int kills = 0;
    int lastKill = 0;    ///< frames after arrival of the last kill
    int walk = 0;        ///< frames spent walking
    int nearby = 0;      ///< zombies near the standing point when it was chosen
    int zombieGap = 0;   ///< tiles from the standing point to the nearest zombie then
    uint64_t frame = 0;  ///< frame at which the try ended
    /// The nearest a zombie's centre came to the hero's during the try, in level
    /// points on the worse axis (a zombie inside the hero's box catches it).
    float closest = 1e9f;
};

/// What the search found.
struct SolveResult {
    bool won = false;
    uint64_t winFrame = 0;  ///< the frame in which the last zombie died
    int coins = 0;          ///< coins picked up by then
    std::vector<ReplayTap> taps;
};
