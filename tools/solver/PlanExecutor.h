#pragma once
// The solver's executor: a process that runs the level along a plan, keeps
// the game where the plan left it, and answers the driver's questions: which
// standing points would kill zombies from here (each tried in a forked copy),
// and to carry out a chosen move.

#include <memory>
#include <vector>

#include "Channel.h"
#include "GameRunner.h"
#include "SolverTypes.h"
#include "WalkGrid.h"

/// Runs a plan and further moves in one game.
class PlanExecutor {
  public:
    /// The driver's requests.
    enum class Command : int { Options = 1, Perform = 2, Result = 3 };

    /// Starts the game of the configured level.
    explicit PlanExecutor(const SolverConfig& config);

    /// Carries out a move: walk to the standing point, then wait. Stops early
    /// when the hero is caught or the level is won.
    Outcome perform(const Move& move);
    /// Tries every candidate standing point from here, each in a forked copy.
    std::vector<Outcome> options();
    /// Answers commands from the driver until it asks for the result.
    void serve(Channel& channel);
    /// The run so far.
    SolveResult result() const;

  private:
    /// An open tile beside a hazard (or the hero's own) that the hero can walk to.
    struct Scored {
        TileCell cell;
        int nearby;    ///< zombies within notice of it
        int distance;  ///< steps from the hero
        int gap;       ///< tiles to the nearest zombie
    };
    std::vector<Scored> standingPoints() const;
    std::vector<TileCell> candidates() const;
    int nearbyZombies(const TileCell& cell) const;
    int zombieGap(const TileCell& cell) const;
    Outcome tryInCopy(const TileCell& cell, int& readEnd);
    void walk(const TileCell& stand, Outcome& o);
    bool hop(const mv::Vec2& point, Outcome& o);
    bool stepCounting(Outcome& o, uint64_t arrival);

    SolverConfig _config;
    std::unique_ptr<GameRunner> _runner;
    std::unique_ptr<WalkGrid> _grid;
    size_t _alive = 0;
};
