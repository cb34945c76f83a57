/*
 * Plays the level inside one process and answers the driver's commands about it. For Options,
 * candidates() picks standing points and each is tried by perform() in a forked copy, so this
 * process's own game stays where it is; for Perform, the same perform() moves that game on. Every
 * frame a move takes passes through stepCounting(), which collects kills, the closest approach and
 * the end of the run in an Outcome. _alive carries the zombie count from one frame to the next, so
 * frames stepped elsewhere would blur the kill count.
 */
#include "PlanExecutor.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "level/GameScene.h"
#include "tilemap/TileMap.h"

namespace {

// Bounds one hop, so that a goal the hero never reaches or gives up cannot hold the loop in hop()
// for good.
constexpr int kMaxHopFrames = 1500;
constexpr float kArrivedSlack = 4.0f;
constexpr float kShortestHop = 4.0f;
constexpr int kNoticeTiles = 6;  // a zombie this near may soon notice the hero

// Distance on the worse axis: cells (2, 3) and (5, 1) are 3 apart. A limit of 6 therefore covers a
// square of 13 by 13 tiles around a cell.
int chebyshev(const TileCell& a, const TileCell& b) {
    return std::max(std::abs(a.column - b.column), std::abs(a.row - b.row));
}

}  // namespace

PlanExecutor::PlanExecutor(const SolverConfig& config) : _config(config) {
    _runner = std::make_unique<GameRunner>(config.setup);
    _runner->step();  // the level scene replaces the menu in the first frame
    const mv::TileMap& map = *GameScene::running()->getTileMap();
    _grid = std::make_unique<WalkGrid>(map, *map.getLayer("Meta"));
    // The starting count is taken after the first step, once the level is there; later kills are
    // measured against it.
    _alive = _runner->zombiesAlive();
}

// Advances the game by one frame and updates the outcome; false means the run is over, by a catch
// or a win. A drop in the zombie count is booked as kills, and a later kill overwrites lastKill.
bool PlanExecutor::stepCounting(Outcome& o, uint64_t arrival) {
    _runner->step();
    const size_t alive = _runner->zombiesAlive();
    if (alive < _alive) {
        o.kills += static_cast<int>(_alive - alive);
        const uint64_t now = _runner->frame();
        // During the walk the arrival is passed as UINT64_MAX, so kills on the way leave lastKill
        // at 0.
        o.lastKill = now > arrival ? static_cast<int>(now - arrival) : 0;
    }
    _alive = alive;
    const mv::Vec2 hero = _runner->heroPosition();
    for (const ZombieView& z : _runner->zombies())
        o.closest = std::min(
            o.closest, std::max(std::abs(z.position.x - hero.x), std::abs(z.position.y - hero.y)));
    o.caught = _runner->caught();
    o.won = _runner->won();
    o.frame = _runner->frame();
    return !o.caught && !o.won;
}

// Taps once and steps until the hero's goal is cleared. True means the hero reached the goal that
// was tapped, which may be a shortened one, so walk() calls again until the real point is reached.
bool PlanExecutor::hop(const mv::Vec2& point, Outcome& o) {
    // Taps must land inside the window: halve the hop until its goal is on screen.
    mv::Vec2 goal = point;
    const mv::Vec2 from = _runner->heroPosition();
    while (!_runner->tapAt(goal)) {
        // The goal moves towards the hero's start, not from the last goal: a point 800 away is
        // tried at 400, 200, 100 and so on, and given up at 3.125, below the shortest hop.
        goal = from + (goal - from) * 0.5f;
        if (goal.distance(from) < kShortestHop)
            return false;
    }
    for (int i = 0; i < kMaxHopFrames; ++i) {
        if (!stepCounting(o, UINT64_MAX))
            return false;
        if (_runner->heroGoal().isZero())
            break;
    }
    // The hero stops short when a zombie stands in its way.
    return _runner->heroPosition().distance(goal) <= kArrivedSlack;
}

void PlanExecutor::walk(const TileCell& stand, Outcome& o) {
    constexpr int kStoppedTries = 3;
    const uint64_t start = _runner->frame();
    bool stuck = false;
    for (const mv::Vec2& point : _grid->route(_runner->heroPosition(), stand)) {
        // Failed hops are counted afresh for each route point; the third one ends the walk, and a
        // catch or a win ends it at once.
        int stopped = 0;
        while (!stuck && _runner->heroPosition().distance(point) > kArrivedSlack) {
            // A hop that had to be shortened to stay on screen goes on; one
            // that a zombie stopped is tried again a few times.
            if (!hop(point, o))
                stuck = o.caught || o.won || ++stopped >= kStoppedTries;
        }
        if (stuck)
            break;
    }
    o.walk = static_cast<int>(_runner->frame() - start);
    // Judged by position alone, because the route is empty both when there is no way and when the
    // hero is already in that tile.
    o.arrived = _runner->heroPosition().distance(_grid->centreOf(stand)) <= kArrivedSlack;
}

Outcome PlanExecutor::perform(const Move& move) {
    Outcome o;
    o.stand = move.stand;
    o.frame = _runner->frame();
    walk(move.stand, o);
    // Without arrival there is no wait, so such an outcome holds only what happened on the walk.
    if (o.caught || o.won || !o.arrived)
        return o;
    const uint64_t arrival = _runner->frame();
    // The wait runs in the loop condition: at most move.wait frames, fewer if the hero is caught
    // or the level is won.
    for (int i = 0; i < move.wait && stepCounting(o, arrival); ++i) {
    }
    return o;
}

int PlanExecutor::nearbyZombies(const TileCell& cell) const {
    int n = 0;
    for (const ZombieView& z : _runner->zombies())
        if (chebyshev(_grid->cellOf(z.position), cell) <= kNoticeTiles)
            ++n;
    return n;
}

int PlanExecutor::zombieGap(const TileCell& cell) const {
    // Starts above any gap possible inside the map, and that value is returned when no zombies are
    // left: on 40 by 30 tiles it is 70, while two cells are at most 39 apart.
    int gap = _grid->columns() + _grid->rows();
    for (const ZombieView& z : _runner->zombies())
        gap = std::min(gap, chebyshev(_grid->cellOf(z.position), cell));
    return gap;
}

std::vector<PlanExecutor::Scored> PlanExecutor::standingPoints() const {
    const TileCell here = _grid->cellOf(_runner->heroPosition());
    std::vector<Scored> scored;
    for (int r = 0; r < _grid->rows(); ++r) {
        for (int c = 0; c < _grid->columns(); ++c) {
            const TileCell cell{c, r};
            if (!_grid->open(cell))
                continue;
            // The hero's own tile qualifies without a hazard, so staying put remains a choice.
            bool besideHazard = cell == here;
            // Neighbours outside the map need no check, since the grid reports them as walls.
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    besideHazard = besideHazard || _grid->hazard({c + dc, r + dr});
            const int distance = _grid->distance(here, cell);
            if (besideHazard && distance >= 0)
                scored.push_back({cell, nearbyZombies(cell), distance, zombieGap(cell)});
        }
    }
    return scored;
}

std::vector<TileCell> PlanExecutor::candidates() const {
    std::vector<Scored> scored = standingPoints();
    // A third of the tries go to the points with most zombies about (where
    // kills come), a third to the points nearest to a zombie (the hunt for the
    // last ones) and the rest to the nearest points (a retreat when the zombies
    // roam free).
    const size_t third = static_cast<size_t>(_config.candidates) / 3;
    std::vector<TileCell> out;
    // The limit is on the total size of the list, not on one pass, and tiles already listed use up
    // no place. With 36 candidates the passes fill it to 12, 24 and 36.
    const auto take = [&out, &scored](size_t limit) {
        for (size_t i = 0; i < scored.size() && out.size() < limit; ++i)
            if (std::find(out.begin(), out.end(), scored[i].cell) == out.end())
                out.push_back(scored[i].cell);
    };
    std::sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        if (a.nearby != b.nearby)
            return a.nearby > b.nearby;
        return a.distance < b.distance;
    });
    take(third);
    std::stable_sort(scored.begin(), scored.end(), [](const Scored& a, const Scored& b) {
        return a.gap != b.gap ? a.gap < b.gap : a.distance < b.distance;
    });
    take(2 * third);
    // Being stable, this sort leaves points at equal distance in the order of the previous one,
    // nearest to a zombie first.
    std::stable_sort(scored.begin(), scored.end(),
                     [](const Scored& a, const Scored& b) { return a.distance < b.distance; });
    take(static_cast<size_t>(_config.candidates));
    return out;
}

// Forks the process, game included, and lets the copy play the move with the full horizon as its
// wait. The parent does not wait here: the outcome arrives later through readEnd.
Outcome PlanExecutor::tryInCopy(const TileCell& cell, int& readEnd) {
    int fds[2];
    if (pipe(fds) != 0)
        std::abort();
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Outcome o = perform({cell, _config.horizon});
        Channel out(-1, fds[1]);
        out.send(o);
        std::fflush(nullptr);
        _exit(0);
    }
    // If the parent kept this write end, reading from a copy that died would block instead of
    // ending. Closing it before the next fork also keeps later copies from inheriting it.
    close(fds[1]);
    readEnd = fds[0];
    return Outcome{};
}

std::vector<Outcome> PlanExecutor::options() {
    const std::vector<TileCell> cells = candidates();
    std::vector<Outcome> outcomes;
    // Copies run in batches: 36 cells with 14 workers make batches of 14, 14 and 8.
    for (size_t first = 0; first < cells.size(); first += static_cast<size_t>(_config.workers)) {
        const size_t last = std::min(cells.size(), first + static_cast<size_t>(_config.workers));
        std::vector<int> ends;
        for (size_t i = first; i < last; ++i) {
            int end = -1;
            tryInCopy(cells[i], end);
            ends.push_back(end);
        }
        for (size_t i = first; i < last; ++i) {
            Channel in(ends[i - first], -1);
            Outcome o;
            if (!in.receive(o))
                o.caught = true;  // a copy that failed counts as a lost try
            // Set here so that failed copies are labelled too. The two zombie figures come from
            // this process's game, which still stands where the choice is made.
            o.stand = cells[i];
            o.nearby = nearbyZombies(cells[i]);
            o.zombieGap = zombieGap(cells[i]);
            outcomes.push_back(o);
        }
        // Collects every finished copy of the batch before the next one starts; waitpid() fails
        // once no children remain, which ends the loop.
        while (waitpid(-1, nullptr, 0) > 0) {
        }
    }
    return outcomes;
}

SolveResult PlanExecutor::result() const {
    SolveResult r;
    r.won = _runner->won();
    r.winFrame = _runner->winFrame();
    r.coins = _runner->coins();
    r.taps = _runner->taps();
    return r;
}

void PlanExecutor::serve(Channel& channel) {
    Command command{};
    // Receiving fails when the driver closes its end, and the executor then finishes without a
    // result.
    while (channel.receive(command)) {
        if (command == Command::Options) {
            channel.sendAll(options());
        } else if (command == Command::Perform) {
            Move move;
            channel.receive(move);
            channel.send(perform(move));
        } else {
            // The values go out one by one in the order LevelSolver::fetchResult() reads them, and
            // serving ends here.
            const SolveResult r = result();
            channel.send(r.won);
            channel.send(r.winFrame);
            channel.send(r.coins);
            channel.sendAll(r.taps);
            return;
        }
    }
}
