#pragma once
// The rules of a running level in plain C++: which points block whom, which
// hazards kill which zombie, how the zombies notice, chase, wander and slide
// and how the hero walks to its goal, the coins, and when the level is won or
// lost. It moves the figures through `LevelFigures` and reports what happens
// as `LevelEvent`s, in the order it happens.

#include <functional>
#include <optional>

#include "core/base/Geometry.h"
#include "level/FigureIndex.h"
#include "level/FigureStep.h"
#include "level/LevelEvent.h"
#include "level/LevelFigures.h"
#include "level/MetaGrid.h"

/// One level's rules over its meta grid and figures.
class LevelModel {
  public:
    /// Value of `who` that stands for the hero.
    static constexpr int kHero = LevelFigures::kHero;
    using Listener = std::function<void(const LevelEvent&)>;

    /// The rules of `grid` over `figures` (not owned; it must outlive the model).
    LevelModel(MetaGrid grid, LevelFigures& figures);

    /// Where events go; none are reported without a listener.
    void setListener(Listener listener) { _listener = std::move(listener); }
    const MetaGrid& grid() const { return _grid; }
    MetaGrid& grid() { return _grid; }
    const LevelFigures& figures() const { return _figures; }

    // --- probes ---
    /// True when a point is blocked for `who`; the hero takes a coin lying there.
    bool positionCollidable(const mv::Vec2& position, int who);
    /// The same probe with every zombie box tested, without the figure index.
    bool positionCollidableByScan(const mv::Vec2& position, int who);
    /// True when a point is blocked by the map alone.
    bool positionCollidableDoubleCheck(const mv::Vec2& position, int who) const;
    /// True when a figure of `who` centred at `point` would be blocked: the
    /// full probe at the centre, the map's probe at four points around it.
    bool bodyBlocked(const mv::Vec2& point, int who);
    /// The place the figure `who` steps to: the straight step or a slide,
    /// none when all three are blocked.
    std::optional<mv::Vec2> slide(const FigureStep& step, int who);

    // --- the frame ---
    /// One frame: the zombies, their deaths, then the hero; `LevelWon` last
    /// when no zombie is left.
    void step(float dt);
    /// Every zombie notices, chases or wanders, and steps.
    void updateZombies(float dt);
    /// Kills the zombies standing on a hazard that kills them and takes them
    /// off the list; true when none is left.
    bool removeDeadZombies();
    /// The hero's step toward its goal.
    void updateHero(float dt);
    /// Kills zombie `index` when `position` lies on a hazard that kills it;
    /// a swimmer starts or stops swimming; true when it died.
    bool zombieDies(const mv::Vec2& position, int index);

    // --- the hero's goal and the counters ---
    /// Gives the hero a goal; its direction is taken from where the hero stands.
    void setHeroGoal(const mv::Vec2& goal);
    /// The hero's goal; zero when it has none.
    const mv::Vec2& heroGoal() const { return _goal; }
    /// True once a zombie has caught the hero.
    bool heroCaught() const { return _heroCaught; }
    /// A level starts with the hero free.
    void freeHero() { _heroCaught = false; }
    /// Coins taken in this level.
    int coinsTaken() const { return _coins; }
    /// Sets the coin count (a level restored with coins already taken).
    void setCoinsTaken(int coins) { _coins = coins; }

    // --- the figure index ---
    /// Whether the frame finds zombies through the index (the default) or by
    /// testing every zombie's box; both give the same answers.
    void useFigureIndex(bool on) { _useFigureIndex = on; }
    /// The zombie list or boxes changed from outside: the index is refiled.
    void zombiesChanged() { _indexStale = true; }
    /// Starts a phase in which only the model moves zombies, so that the
    /// index can be kept exact; it is refiled on its first use.
    void openFigureIndex();
    /// Ends that phase: probes scan every zombie again.
    void closeFigureIndex() { _indexOpen = false; }
    /// Refiles zombie `index` after it moved or turned.
    void zombieMoved(size_t index);
    /// The figure step of a probe, through the index while it is open.
    bool isFigureAt(const mv::Vec2& point, int who);
    /// The figure step of a probe, testing every zombie's box.
    bool isFigureAtByScan(const mv::Vec2& point, int who) const;

  private:
    std::optional<bool> tileDecides(const mv::Vec2& position, int who);
    bool ruleBlocks(const TileRules& rules, int who) const;
    void takeCoin(const GridCell& cell);
    void updateZombie(size_t index, float dt, float turn);
    void senseHero(size_t index, float dt);
    void wanderOrChase(size_t index, float dt);
    void stepZombie(size_t index, const mv::Vec2& from, float dt, float turn);
    void zombieArrives(size_t index);
    // The zombies' step; true when it leaves the index filed at their boxes.
    bool stepZombies(float dt);
    void stepHero(float dt);
    void endSwim(size_t index);
    void setSwimming(size_t index, bool on);
    void kill(size_t index, Hazard hazard, const mv::Rect& tile);
    mv::Vec2 randomTarget() const;
    void refileFigureIndex();
    void emit(const LevelEvent& event) const;

    MetaGrid _grid;
    LevelFigures& _figures;
    Listener _listener;
    mv::Vec2 _goal;
    mv::Vec2 _goalDirection;
    float _goalDistance = 0.0f;
    bool _heroCaught = false;
    int _coins = 0;
    FigureIndex _index;
    bool _useFigureIndex = true;
    bool _indexOpen = false;
    bool _indexStale = true;
    // Since the zombie phase, the model called out to the listener or changed
    // the figures other than by a step: the index must be refiled.
    mutable bool _outsideReached = false;
};
