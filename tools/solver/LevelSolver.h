#pragma once
// Finds a winning run of one level by simulating it: the hero is walked to
// standing points beside hazard strips and waits there while the zombies that
// notice it run into the hazard. Each choice is tried on forked copies of the
// running game; when every choice from a point would get the hero caught, the
// last choice is taken back and the game is run again from the start without it.

#include <memory>
#include <ostream>
#include <vector>

#include "Channel.h"
#include "SolverTypes.h"

/// The search for a winning replay of one level.
class LevelSolver {
  public:
    LevelSolver(const SolverConfig& config, std::ostream& log);
    ~LevelSolver();
    LevelSolver(const LevelSolver&) = delete;
    LevelSolver& operator=(const LevelSolver&) = delete;

    /// Runs the search; the result's `won` tells whether it succeeded.
    SolveResult solve();

  private:
    void startExecutor();
    void stopExecutor();
    std::vector<Outcome> ranked(std::vector<Outcome> options) const;
    Move moveFor(const Outcome& o) const;
    bool commit(const Outcome& o);
    bool backtrack();
    SolveResult fetchResult();

    SolverConfig _config;
    std::ostream& _log;
    std::vector<Move> _plan;
    std::vector<std::vector<Outcome>> _choices;  // the ranked options of each plan step
    std::vector<size_t> _taken;                  // which of them each step took
    std::unique_ptr<Channel> _channel;
    int _executor = -1;
    bool _won = false;
};
