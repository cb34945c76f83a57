/*
 * Searches for a win depth first, with the game itself held in a forked executor process. solve()
 * asks the executor for the outcomes of the standing points in reach, ranked() orders the usable
 * ones, and commit() has the executor carry out the best. _plan holds the moves done so far, while
 * _choices and _taken hold each step's ranked options and the index in use. A game cannot be
 * rewound, so backtrack() starts a new executor that replays the shortened plan before the next
 * option is tried.
 */
#include "LevelSolver.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>

#include "PlanExecutor.h"

namespace {

constexpr int kKillSettle = 30;  // frames waited after the last kill of a move
// A careful player keeps the zombies at least this far off (level points,
// worse axis; a zombie within 36 catches the hero) whenever some choice allows
// it, even when no choice keeps the wider gap the configuration asks for.
constexpr float kFallbackGap = 84.0f;

// Drops the options nearer than the first of `gaps` that some option keeps.
void keepSafest(std::vector<Outcome>& options, std::initializer_list<float> gaps) {
    // The gaps are tried in the order given, and the first one that some option keeps decides.
    // With gaps 120 and 84 and options at 70 and 90, no option keeps 120, so 84 applies and only
    // the 90 stays. When no gap is kept, the list is left as it was.
    for (const float gap : gaps) {
        const auto safe = [gap](const Outcome& o) { return o.closest >= gap; };
        if (std::any_of(options.begin(), options.end(), safe)) {
            std::erase_if(options, [&safe](const Outcome& o) { return !safe(o); });
            return;
        }
    }
}

}  // namespace

LevelSolver::LevelSolver(const SolverConfig& config, std::ostream& log)
    : _config(config), _log(log) {}

LevelSolver::~LevelSolver() {
    stopExecutor();
}

void LevelSolver::startExecutor() {
    int toChild[2];
    int fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0)
        std::abort();
    // Each executor starts from a fresh settings folder, like a first install.
    std::filesystem::remove_all(_config.setup.dataDir);
    std::filesystem::create_directories(_config.setup.dataDir);
    // Buffered output is flushed before the fork, or both processes would hold it and could print
    // it twice.
    std::fflush(nullptr);
    _log.flush();
    const pid_t child = fork();
    if (child == 0) {
        // Each process closes the pipe ends it does not use. A write end left open here would keep
        // the executor from seeing the end of its input.
        close(toChild[1]);
        close(fromChild[0]);
        Channel channel(toChild[0], fromChild[1]);
        PlanExecutor executor(_config);
        // The child has its own copy of _plan as it stood at the fork, and replaying it brings the
        // new game to the point where the search goes on.
        for (const Move& move : _plan)
            executor.perform(move);
        executor.serve(channel);
        std::fflush(nullptr);
        _exit(0);
    }
    close(toChild[0]);
    close(fromChild[1]);
    _executor = child;
    _channel = std::make_unique<Channel>(fromChild[0], toChild[1]);
}

void LevelSolver::stopExecutor() {
    // With no executor running there is nothing to do, so the destructor may call this after
    // solve() already has.
    if (_executor < 0)
        return;
    _channel.reset();  // closing the pipe ends the executor's loop
    kill(_executor, SIGKILL);
    // Waiting until the old process is gone matters because startExecutor() clears the settings
    // folder next.
    waitpid(_executor, nullptr, 0);
    _executor = -1;
}

std::vector<Outcome> LevelSolver::ranked(std::vector<Outcome> options) const {
    const float floor = _config.minGap;
    std::erase_if(
        options, [floor](const Outcome& o) { return o.caught || !o.arrived || o.closest < floor; });
    // The hard limits above may leave no option, which makes solve() backtrack, while this
    // preference never empties the list.
    keepSafest(options, {_config.safeGap, kFallbackGap});
    std::stable_sort(options.begin(), options.end(), [](const Outcome& a, const Outcome& b) {
        if (a.won != b.won)
            return a.won;
        if (a.won)
            return a.frame < b.frame;
        if (a.kills != b.kills)
            return a.kills > b.kills;
        // Among equal kill counts the earlier last kill wins, counted from the start of the move:
        // a walk of 120 with a kill 60 frames later (180) beats a walk of 50 with a kill after 150
        // (200).
        if (a.kills > 0 && a.walk + a.lastKill != b.walk + b.lastKill)
            return a.walk + a.lastKill < b.walk + b.lastKill;
        if (a.nearby != b.nearby)
            return a.nearby > b.nearby;
        if (a.zombieGap != b.zombieGap)
            return a.zombieGap < b.zombieGap;
        return a.walk < b.walk;
    });
    return options;
}

// Turns a tried outcome into the move to keep. A last kill 75 frames after arrival gives a wait of
// 105, and a kill during the walk counts as 0 and gives 30. A winning move may ask for the whole
// horizon, since perform() stops at the win.
Move LevelSolver::moveFor(const Outcome& o) const {
    if (o.won)
        return {o.stand, _config.horizon};
    if (o.kills > 0)
        return {o.stand, o.lastKill + kKillSettle};
    return {o.stand, _config.idleWait};
}

// Has the executor carry out the option for real. The plan grows only on success; after a false
// return the executor's game has gone past the plan, so the caller must go through backtrack(),
// which replaces it.
bool LevelSolver::commit(const Outcome& o) {
    const Move move = moveFor(o);
    PlanExecutor::Command command = PlanExecutor::Command::Perform;
    _channel->send(command);
    _channel->send(move);
    Outcome done;
    if (!_channel->receive(done) || done.caught) {
        _log << "  the executor disagreed with its copy; dropping this choice\n";
        return false;
    }
    if (done.frame > _config.frameLimit) {
        _log << "  the run grew past " << _config.frameLimit << " frames; dropping this choice\n";
        return false;
    }
    _plan.push_back(move);
    _won = done.won;
    _log << "  step " << _plan.size() << ": stand at (" << move.stand.column << ", "
         << move.stand.row << ") wait " << move.wait << ", kills " << done.kills << ", frame "
         << done.frame << (done.won ? " WON" : "") << "\n";
    return true;
}

bool LevelSolver::backtrack() {
    while (!_choices.empty()) {
        // The step that led here is taken back; its next option is tried.
        if (_plan.size() == _choices.size())
            _plan.pop_back();
        const size_t next = ++_taken.back();
        if (next < _choices.back().size()) {
            _log << "  back to step " << _plan.size() + 1 << ", option " << next + 1 << "\n";
            stopExecutor();
            startExecutor();
            if (commit(_choices.back()[next]))
                return true;
            continue;
        }
        // All options of this step are used up, so the next pass takes back the step before it.
        _choices.pop_back();
        _taken.pop_back();
    }
    return false;
}

// The order of these reads must match the order in which PlanExecutor::serve() sends the values.
SolveResult LevelSolver::fetchResult() {
    PlanExecutor::Command command = PlanExecutor::Command::Result;
    _channel->send(command);
    SolveResult r;
    _channel->receive(r.won);
    _channel->receive(r.winFrame);
    _channel->receive(r.coins);
    _channel->receiveAll(r.taps);
    return r;
}

SolveResult LevelSolver::solve() {
    startExecutor();
    for (int choice = 0; choice < _config.choiceLimit; ++choice) {
        PlanExecutor::Command command = PlanExecutor::Command::Options;
        _channel->send(command);
        std::vector<Outcome> options;
        _channel->receiveAll(options);
        std::vector<Outcome> best = ranked(options);
        if (best.empty()) {
            _log << "  every standing point gets the hero caught\n";
            if (!backtrack())
                break;
        } else {
            // The options are recorded before the commit so that backtrack() finds the failed one
            // on top and moves to its successor.
            _choices.push_back(best);
            _taken.push_back(0);
            if (!commit(best.front()) && !backtrack())
                break;
        }
        // Checked after both branches, because a commit made inside backtrack() can win as well.
        if (_won) {
            SolveResult r = fetchResult();
            stopExecutor();
            return r;
        }
    }
    stopExecutor();
    return SolveResult{};
}
