#include "level/LevelModel.h"

#include <algorithm>
#include <cmath>

#include "system/Random.h"

namespace {
constexpr float kTurnSpeed = 100.0f;  // degrees per second
constexpr float kReachInTiles = 5.0f;
// The map probes around a figure's centre reach this fraction of its size.
constexpr float kHeroProbeDivisor = 3.0f;
constexpr float kZombieProbeDivisor = 2.0f;
}  // namespace

// The grid is taken over by value, so coins cleared from it are gone for this model only. The
// figures are held by reference and must outlive the model.
LevelModel::LevelModel(MetaGrid grid, LevelFigures& figures)
    : _grid(std::move(grid)), _figures(figures) {}

void LevelModel::emit(const LevelEvent& event) const {
    _outsideReached = true;
    if (_listener)
        _listener(event);
}

// --- probes ---------------------------------------------------------------

// Whether a tile's rules stop `who`; a zombie index past the list counts as the hero.
bool LevelModel::ruleBlocks(const TileRules& rules, int who) const {
    if (!rules.collidable)
        return false;
    if (who == kHero || who < 0 || static_cast<size_t>(who) >= _figures.zombieCount())
        return true;
    const auto zombie = static_cast<size_t>(who);
    return rules.stopsZombie(_figures.kind(who), _figures.chasing(zombie));
}

std::optional<bool> LevelModel::tileDecides(const mv::Vec2& position, int who) {
    const GridCell cell = _grid.tileCoordForPosition(position);
    if (!_grid.inside(cell))
        return true;
    const TileRules& rules = _grid.rulesAt(cell);
    if (rules.collidable) {
        if (ruleBlocks(rules, who))
            return true;
    } else if (who == kHero && rules.collectable) {
        takeCoin(cell);
        return false;
    }
    return std::nullopt;
}

bool LevelModel::positionCollidable(const mv::Vec2& position, int who) {
    if (const std::optional<bool> answer = tileDecides(position, who))
        return *answer;
    return isFigureAt(position, who);
}

// Gives its answer without the figure index but takes coins just as positionCollidable does, so it
// is no pure query either.
bool LevelModel::positionCollidableByScan(const mv::Vec2& position, int who) {
    if (const std::optional<bool> answer = tileDecides(position, who))
        return *answer;
    return isFigureAtByScan(position, who);
}

bool LevelModel::positionCollidableDoubleCheck(const mv::Vec2& position, int who) const {
    const GridCell cell = _grid.tileCoordForPosition(position);
    if (!_grid.inside(cell))
        return true;
    return ruleBlocks(_grid.rulesAt(cell), who);
}

// Probes the centre in full, then four points around it by tile rules only. With a size of 30 by
// 30 the outer points lie 10 from the centre for the hero and 15 for a zombie. Only the centre can
// take a coin, and it does so even when an outer point then blocks the step.
bool LevelModel::bodyBlocked(const mv::Vec2& q, int who) {
    const mv::Size size = _figures.size(who);
    const float divisor = who == kHero ? kHeroProbeDivisor : kZombieProbeDivisor;
    const float dx = size.width / divisor;
    const float dy = size.height / divisor;
    return positionCollidable(q, who) ||
           positionCollidableDoubleCheck(mv::Vec2(q.x - dx, q.y), who) ||
           positionCollidableDoubleCheck(mv::Vec2(q.x + dx, q.y), who) ||
           positionCollidableDoubleCheck(mv::Vec2(q.x, q.y - dy), who) ||
           positionCollidableDoubleCheck(mv::Vec2(q.x, q.y + dy), who);
}

// Tries the places in order of preference; no value means that all three are blocked and the
// figure cannot move in this frame.
std::optional<mv::Vec2> LevelModel::slide(const FigureStep& step, int who) {
    if (!bodyBlocked(step.straight, who))
        return step.straight;
    if (!bodyBlocked(step.firstSlide(), who))
        return step.firstSlide();
    if (!bodyBlocked(step.secondSlide(), who))
        return step.secondSlide();
    return std::nullopt;
}

void LevelModel::takeCoin(const GridCell& cell) {
    ++_coins;
    _grid.clearCell(cell);
    LevelEvent event;
    event.kind = LevelEvent::Kind::CoinTaken;
    event.cell = cell;
    event.coins = _coins;
    emit(event);
}

// --- the figure index -------------------------------------------------------

void LevelModel::openFigureIndex() {
    // Only marks the index as out of date; the first figure probe that needs it does the filing,
    // so a frame without such a probe costs nothing.
    _indexOpen = _useFigureIndex;
    // Actions and callers outside the update may have moved zombies since.
    _indexStale = true;
}

void LevelModel::refileFigureIndex() {
    const mv::Size tile = _grid.tileSize();
    const mv::Size meta = _grid.metaTiles();
    const float mapHeight = _grid.mapTiles().height * tile.height;
    // One cell of margin around the meta layer: points up to a tile beyond its
    // left and top edges still reach the figure test.
    const mv::Vec2 origin(-tile.width, mapHeight - (meta.height + 1) * tile.height);
    const int columns = static_cast<int>(meta.width) + 2;
    const int rows = static_cast<int>(meta.height) + 2;
    _index.layOut(origin, tile, columns, rows);
    // Most zombies are still in the cells of the last filing: refiling moves
    // only those that changed cells (the same grid as one filed afresh).
    _index.resize(_figures.zombieCount());
    for (size_t j = 0; j < _figures.zombieCount(); ++j)
        _index.place(j, _figures.box(static_cast<int>(j)));
    _indexStale = false;
}

void LevelModel::zombieMoved(size_t index) {
    // A stale index needs no update, as refiling reads every box anew. Call this after both the
    // turn and the move, since the box depends on both.
    if (_indexOpen && !_indexStale)
        _index.place(index, _figures.box(static_cast<int>(index)));
}

bool LevelModel::isFigureAt(const mv::Vec2& point, int who) {
    if (!_indexOpen)
        return isFigureAtByScan(point, who);
    if (_indexStale)
        refileFigureIndex();
    const FigureIndex::Cell* near = _index.cellAt(point);
    if (!near)
        return isFigureAtByScan(point, who);
    // While the index is open only the model moves zombies, and it refiles
    // each one it moves: the boxes kept by the index are the zombies' boxes.
    for (uint32_t j : *near)
        if (static_cast<int>(j) != who && _index.boxOf(j).containsPoint(point))
            return true;
    return false;
}

bool LevelModel::isFigureAtByScan(const mv::Vec2& point, int who) const {
    for (size_t j = 0; j < _figures.zombieCount(); ++j)
        if (static_cast<int>(j) != who && _figures.box(static_cast<int>(j)).containsPoint(point))
            return true;
    return false;
}

// --- the frame --------------------------------------------------------------

void LevelModel::step(float dt) {
    // The index leaves the zombie phase filed at the boxes the zombies have
    // now; it stays so unless the deaths reach outside the model.
    const bool filed = stepZombies(dt);
    _outsideReached = false;
    const bool won = removeDeadZombies();
    openFigureIndex();
    if (filed && !_outsideReached)
        _indexStale = false;
    stepHero(dt);
    closeFigureIndex();
    // The win is reported after the hero's step, so that a coin taken in this
    // very frame is in the count.
    if (won) {
        LevelEvent event;
        event.kind = LevelEvent::Kind::LevelWon;
        event.coins = _coins;
        emit(event);
    }
}

void LevelModel::updateZombies(float dt) {
    stepZombies(dt);
}

bool LevelModel::stepZombies(float dt) {
    const float turn = kTurnSpeed * dt;
    openFigureIndex();
    for (size_t i = 0; i < _figures.zombieCount(); ++i)
        updateZombie(i, dt, turn);
    const bool filed = _indexOpen && !_indexStale;
    closeFigureIndex();
    return filed;
}

void LevelModel::updateZombie(size_t index, float dt, float turn) {
    // Read before any move, as the step and its arrival test both start from this place.
    const mv::Vec2 from = _figures.position(static_cast<int>(index));
    senseHero(index, dt);
    const mv::Vec2 goal = _figures.goal(index);
    // A zombie without a goal, or one that is biting, only draws a target now and takes no step in
    // this frame.
    if (goal.isZero() || _figures.biting(index)) {
        _figures.setGoal(index, randomTarget());
        return;
    }
    stepZombie(index, from, dt, turn);
}

// Out of reach the zombie forgets the hero; within its box it bites; else it
// chases, or wanders for a while after its chase came to a dead end.
void LevelModel::senseHero(size_t index, float dt) {
    // Measured on each axis by itself, so the area is a square: with tiles 32 high, a hero 160
    // points away on both axes is still within reach.
    const float reach = kReachInTiles * _grid.tileSize().height;
    const mv::Vec2 hero = _figures.position(kHero);
    const mv::Vec2 p = _figures.position(static_cast<int>(index));
    if (std::fabs(p.x - hero.x) > reach || std::fabs(p.y - hero.y) > reach) {
        _figures.setChasing(index, false);
        _figures.clearWait(index);
    } else if (_figures.box(kHero).containsPoint(p)) {
        // True only as the bite begins, so the catch is reported once per bite and not in each
        // frame it lasts.
        if (_figures.setBiting(index, true)) {
            _heroCaught = true;
            LevelEvent event;
            event.kind = LevelEvent::Kind::HeroCaught;
            event.zombie = index;
            emit(event);
        }
    } else {
        _figures.setBiting(index, false);
        // Must run before setChasing: it needs the flag of the last frame. A zombie that got stuck
        // while wandering and now senses the hero then heads for him instead of starting a wait.
        wanderOrChase(index, dt);
        if (_figures.setChasing(index, true)) {
            LevelEvent event;
            event.kind = LevelEvent::Kind::ZombieChases;
            event.zombie = index;
            emit(event);
        }
    }
}

void LevelModel::wanderOrChase(size_t index, float dt) {
    // A stuck chaser gets a random goal and a wait. The wait is counted down in later frames while
    // it wanders, and once it is over the goal follows the hero again. The chase flag stays on
    // throughout, so no second ZombieChases is sent.
    if ((_figures.chasing(index) && _figures.stuck(index)) || _figures.waitLeft(index) > 0) {
        if (_figures.waitLeft(index) > 0) {
            _figures.countDownWait(index, dt);
        } else {
            _figures.setGoal(index, randomTarget());
            _figures.startWait(index);
        }
    } else {
        _figures.setGoal(index, _figures.position(kHero));
    }
}

void LevelModel::stepZombie(size_t index, const mv::Vec2& p, float dt, float turn) {
    const int who = static_cast<int>(index);
    const mv::Vec2 t = _figures.goal(index);
    const mv::Vec2 d = t - p;
    const float length = d.length();
    // Standing exactly on the target has no direction to step in: it counts as arriving.
    if (length == 0.0f) {
        zombieArrives(index);
        return;
    }
    // At speed 50 and a dt of 0.02, s is 1; a way of (30, 40) is 50 long, so the straight step is
    // (0.6, 0.8).
    const float s = static_cast<float>(_figures.speed(who)) * dt;
    const FigureStep step{p + d / length * s, mv::Vec2(p.x + FigureStep::sign(d.x) * s, p.y),
                          mv::Vec2(p.x, p.y + FigureStep::sign(d.y) * s), d.x > d.y};
    const std::optional<mv::Vec2> n = slide(step, who);
    if (!n) {
        zombieArrives(index);
        return;
    }
    // Cleared before the arrival test below, which may set it again in the same frame.
    _figures.setStuck(index, false);
    _figures.setRotation(
        who, FigureStep::turnToward(_figures.rotation(who), FigureStep::heading(p, *n), turn));
    _figures.setPosition(who, *n);
    // The later zombies' probes of this frame see this step.
    zombieMoved(index);
    if (FigureStep::hasArrived(d, t - _figures.position(who)))
        zombieArrives(index);
}

void LevelModel::zombieArrives(size_t index) {
    // Dropping the goal makes updateZombie draw a new one; the stuck flag tells wanderOrChase that
    // a chase has come to its end.
    _figures.setGoal(index, mv::Vec2(0, 0));
    _figures.setStuck(index, true);
}

mv::Vec2 LevelModel::randomTarget() const {
    const mv::Size size = _grid.levelSize();
    // At least 1, because the remainder by zero is undefined. With a width of 640 a draw of 1000
    // gives x = 360. A result of (0, 0) counts as no goal, and the next update draws again.
    const auto width = std::max(1u, static_cast<uint32_t>(size.width));
    const auto height = std::max(1u, static_cast<uint32_t>(size.height));
    const uint32_t r1 = mv::Random::next();
    const uint32_t r2 = mv::Random::next();
    return mv::Vec2(static_cast<float>(r1 % width), static_cast<float>(r2 % height));
}

// --- deaths -----------------------------------------------------------------

bool LevelModel::removeDeadZombies() {
    std::vector<size_t> dead;
    for (size_t i = 0; i < _figures.zombieCount(); ++i)
        if (zombieDies(_figures.position(static_cast<int>(i)), static_cast<int>(i)))
            dead.push_back(i);
    if (!dead.empty()) {
        _outsideReached = true;
        _figures.forgetZombies(dead);
    }
    return _figures.zombieCount() == 0;
}

void LevelModel::endSwim(size_t index) {
    if (_figures.kind(static_cast<int>(index)) == TileRules::kSwimmerKind &&
        _figures.swimming(index))
        setSwimming(index, false);
}

void LevelModel::setSwimming(size_t index, bool on) {
    _outsideReached = true;
    _figures.setSwimming(index, on);
}

bool LevelModel::zombieDies(const mv::Vec2& position, int index) {
    const auto zombie = static_cast<size_t>(index);
    const GridCell cell = _grid.tileCoordForPosition(position);
    const TileRules rules = _grid.inside(cell) ? _grid.rulesAt(cell) : TileRules{};
    if (!rules.collidable) {
        endSwim(zombie);
        return false;
    }
    if (!rules.isHazard())
        return false;
    const mv::Rect tile = _grid.cellRect(cell);
    if (!tile.containsPoint(position)) {
        endSwim(zombie);
        return false;
    }
    const Hazard hazard = rules.killerOf(_figures.kind(index));
    if (hazard == Hazard::None) {
        // A swimmer in water swims; a fireproof zombie in fire walks on.
        if (rules.water && !_figures.swimming(zombie))
            setSwimming(zombie, true);
        return false;
    }
    kill(zombie, hazard, tile);
    return true;
}

// Only reports the death, while the zombie is still listed. A tile at (64, 32) of 32 by 32 points
// gives the point (80, 48).
void LevelModel::kill(size_t index, Hazard hazard, const mv::Rect& tile) {
    LevelEvent event;
    event.kind = LevelEvent::Kind::ZombieKilled;
    event.zombie = index;
    event.hazard = hazard;
    event.point = mv::Vec2(tile.midX(), tile.midY());
    emit(event);
}

// --- the hero ---------------------------------------------------------------

void LevelModel::setHeroGoal(const mv::Vec2& goal) {
    _goal = goal;
    // Direction and distance are fixed here and not worked out again on the way, so after a slide
    // the hero walks on parallel to the first line.
    _goalDirection = goal - _figures.position(kHero);
    _goalDistance = _goalDirection.length();
}

void LevelModel::updateHero(float dt) {
    // Opened anew because removed zombies may have shifted the indices filed during the zombies'
    // update.
    openFigureIndex();
    stepHero(dt);
    closeFigureIndex();
}

void LevelModel::stepHero(float dt) {
    LevelEvent event;
    event.kind = LevelEvent::Kind::HeroHalted;
    const mv::Vec2 p = _figures.position(kHero);
    const mv::Vec2 d0 = _goal - p;
    // A goal without a direction (a tap exactly on the hero) is no goal.
    if (_goal.isZero() || _heroCaught || _goalDistance == 0.0f) {
        emit(event);
        return;
    }
    const float s = static_cast<float>(_figures.speed(kHero)) * dt;
    const mv::Vec2 u = _goalDirection / _goalDistance;
    // The slides keep only the hero's share on one axis: with s = 2 and u = (0.6, 0.8) they move
    // him 1.2 along x or 1.6 along y, so he is slower along a wall.
    const FigureStep step{p + u * s, mv::Vec2(p.x + s * u.x, p.y), mv::Vec2(p.x, p.y + s * u.y),
                          d0.x > d0.y};
    const std::optional<mv::Vec2> n = slide(step, kHero);
    if (!n) {
        emit(event);
        _goal = mv::Vec2(0, 0);
        return;
    }
    // The hero faces his real step at once, without the turn limit of the zombies.
    _figures.setRotation(kHero, FigureStep::heading(p, *n));
    _figures.setPosition(kHero, *n);
    event.kind = LevelEvent::Kind::HeroMoved;
    event.point = *n;
    emit(event);
    // Compares the way left before and after the step. On arrival only the goal is dropped;
    // HeroHalted follows in the next frame unless a new goal is set.
    if (FigureStep::hasArrived(d0, _goal - _figures.position(kHero)))
        _goal = mv::Vec2(0, 0);
}
