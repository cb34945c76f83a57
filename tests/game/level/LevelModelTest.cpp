// The level's rules on a small grid of known cells, with plain figures: each
// zombie kind on each hazard, the blocking rules, a slide along a wall for
// the hero and for a zombie, and the events of a coin, a chase, a catch and
// a win.

#include <gtest/gtest.h>

#include <vector>

#include "FakeFigures.h"
#include "level/LevelModel.h"
#include "system/Random.h"

namespace {

constexpr float kTile = 32;
constexpr int kColumns = 12;
constexpr int kRows = 10;
constexpr GridCell kWater{2, 2};
constexpr GridCell kFire{4, 2};
constexpr GridCell kSpikes{6, 2};
constexpr GridCell kCoin{2, 7};
constexpr GridCell kSecondCoin{3, 7};
constexpr GridCell kBare{0, 5};  // a cell without a tile
constexpr int kWallColumn = 9;   // a wall from the top row to the bottom one
// Far from every zombie the tests place: no zombie notices the hero there.
const mv::Vec2 kHeroAway(16, 16);

using Kind = LevelEvent::Kind;

mv::Vec2 centre(const GridCell& cell) {
    const mv::Vec2 at = cell.toVec2();
    return mv::Vec2(at.x * kTile + kTile / 2, kRows * kTile - at.y * kTile - kTile / 2);
}

MetaGrid fixtureGrid() {
    MetaGrid grid(mv::Size(kColumns, kRows), mv::Size(kTile, kTile), mv::Size(kColumns, kRows));
    TileRules hazard;
    hazard.collidable = true;
    hazard.water = true;
    grid.setRules(kWater, hazard);
    hazard.water = false;
    hazard.fire = true;
    grid.setRules(kFire, hazard);
    hazard.fire = false;
    hazard.spikes = true;
    grid.setRules(kSpikes, hazard);
    TileRules wall;
    wall.collidable = true;
    for (int row = 0; row < kRows; ++row)
        grid.setRules(GridCell{kWallColumn, row}, wall);
    TileRules coin;
    coin.collectable = true;
    grid.setRules(kCoin, coin);
    grid.setRules(kSecondCoin, coin);
    return grid;
}

class LevelModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        mv::Random::seed(17);
        figures.hero.position = kHeroAway;
        model.setListener([this](const LevelEvent& e) { events.push_back(e); });
    }
    void TearDown() override { mv::Random::unseed(); }

    FakeFigure& addZombie(int kind, const mv::Vec2& at) {
        figures.zombies.push_back(FakeFigure::make(kind, at));
        model.zombiesChanged();
        return figures.zombies.back();
    }
    std::vector<Kind> kinds() const {
        std::vector<Kind> out;
        for (const LevelEvent& e : events)
            out.push_back(e.kind);
        return out;
    }

    FakeFigures figures;
    LevelModel model{fixtureGrid(), figures};
    std::vector<LevelEvent> events;
};

}  // namespace

TEST_F(LevelModelTest, EachZombieKindMeetsEachHazardAsItsRulesSay) {
    using H = Hazard;
    struct Case {
        int kind;
        H water, fire, spikes;
    };
    // Kind 4 swims and kind 6 is fireproof; every other kind dies of all three.
    const Case cases[] = {{1, H::Water, H::Fire, H::Spikes}, {2, H::Water, H::Fire, H::Spikes},
                          {3, H::Water, H::Fire, H::Spikes}, {4, H::None, H::Fire, H::Spikes},
                          {5, H::Water, H::Fire, H::Spikes}, {6, H::Water, H::None, H::Spikes}};
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        figures.zombies.clear();
        events.clear();
        for (const GridCell& cell : {kWater, kFire, kSpikes})
            addZombie(c.kind, centre(cell));
        addZombie(c.kind, centre(kBare));
        EXPECT_FALSE(model.removeDeadZombies());  // the one on bare ground lives
        std::vector<H> killed;
        for (const LevelEvent& e : events) {
            ASSERT_EQ(e.kind, Kind::ZombieKilled);
            killed.push_back(e.hazard);
        }
        std::vector<H> expected;
        for (H h : {c.water, c.fire, c.spikes})
            if (h != H::None)
                expected.push_back(h);
        EXPECT_EQ(killed, expected);
        // The survivors alone stay on the list; a swimmer in water swims.
        ASSERT_EQ(figures.zombies.size(), 4 - expected.size());
        EXPECT_EQ(figures.zombies[0].swimming, c.kind == TileRules::kSwimmerKind);
    }
}

TEST_F(LevelModelTest, AKillNamesTheZombieAndTheMiddleOfItsTileAndASwimmerLeavingWaterWalks) {
    addZombie(1, centre(kBare));
    addZombie(TileRules::kSwimmerKind, centre(kWater));
    addZombie(1, centre(kSpikes) + mv::Vec2(5, -7));
    model.removeDeadZombies();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].zombie, 2u);
    EXPECT_EQ(events[0].hazard, Hazard::Spikes);
    EXPECT_EQ(events[0].point, centre(kSpikes));
    EXPECT_TRUE(figures.zombies[1].swimming);
    figures.zombies[1].position = centre(kBare);
    model.removeDeadZombies();
    EXPECT_FALSE(figures.zombies[1].swimming);
}

TEST_F(LevelModelTest, HazardsStopTheKindsTheyKillUnlessChasingAndWallsStopEveryone) {
    struct Case {
        const char* name;
        GridCell cell;
        int kind;
        bool chasing;
        bool blocked;
    };
    const Case cases[] = {
        {"a walker at water", kWater, 1, false, true},
        {"a swimmer at water", kWater, TileRules::kSwimmerKind, false, false},
        {"a chasing walker at water", kWater, 1, true, false},
        {"a walker at fire", kFire, 1, false, true},
        {"a fireproof zombie at fire", kFire, TileRules::kFireproofKind, false, false},
        {"a chasing walker at fire", kFire, 1, true, false},
        {"a swimmer at spikes", kSpikes, TileRules::kSwimmerKind, false, true},
        {"a fireproof zombie at spikes", kSpikes, TileRules::kFireproofKind, false, true},
        {"a chasing zombie at spikes", kSpikes, 1, true, false},
        {"a chasing zombie at a wall", GridCell{kWallColumn, 4}, 1, true, true},
        {"a zombie at a coin", kCoin, 1, false, false},
    };
    addZombie(1, centre(kBare));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        figures.zombies[0].kind = c.kind;
        figures.zombies[0].chasing = c.chasing;
        EXPECT_EQ(model.positionCollidableDoubleCheck(centre(c.cell), 0), c.blocked);
    }
    for (const GridCell& cell : {kWater, kFire, kSpikes, GridCell{kWallColumn, 0}})
        EXPECT_TRUE(model.positionCollidableDoubleCheck(centre(cell), LevelModel::kHero));
    // Beyond the map's edges (by more than a tile: the cells round toward zero).
    EXPECT_TRUE(model.positionCollidable(mv::Vec2(-kTile - 1, 100), LevelModel::kHero));
    EXPECT_TRUE(model.positionCollidable(mv::Vec2(100, (kRows + 1) * kTile + 1), 0));
    EXPECT_TRUE(events.empty());  // a zombie's probe takes no coin
}

TEST_F(LevelModelTest, HeroAndZombieSlideAlongAWallEachByItsOwnStep) {
    // Both head up and right into the wall; the straight step and the slide
    // across are blocked, the slide along it is free.
    const mv::Vec2 goal(380, 260);
    const float dt = 0.2f;  // 20 points at a speed of 100
    figures.hero.position = mv::Vec2(270, 160);
    model.setHeroGoal(goal);
    model.updateHero(dt);
    EXPECT_EQ(figures.hero.position.x, 270);
    EXPECT_GT(figures.hero.position.y, 160 + 10);  // the upward part of its step
    EXPECT_LT(figures.hero.position.y, 160 + 20);
    ASSERT_EQ(kinds(), std::vector<Kind>{Kind::HeroMoved});
    EXPECT_EQ(events[0].point, figures.hero.position);

    figures.hero.position = kHeroAway;
    FakeFigure& z = addZombie(1, mv::Vec2(262, 160));
    z.goal = goal;
    model.updateZombies(dt);
    // A zombie slides by its whole step along the free axis.
    EXPECT_EQ(figures.zombies[0].position, mv::Vec2(262, 180));
    EXPECT_FALSE(figures.zombies[0].stuck);
    EXPECT_TRUE(model.bodyBlocked(mv::Vec2(262 + 20, 180), 0));
}

TEST_F(LevelModelTest, AHeroBoxedInStopsAndDropsItsGoal) {
    // Against the wall on its right and the top edge, heading up and left in
    // one long step: the straight step and the slide left end in the wall,
    // the slide up beyond the map.
    figures.hero.position = mv::Vec2((kWallColumn + 1) * kTile + 11, kRows * kTile - 11);
    model.setHeroGoal(figures.hero.position + mv::Vec2(-100, 100));
    const mv::Vec2 before = figures.hero.position;
    model.updateHero(0.5f);
    EXPECT_EQ(figures.hero.position, before);
    EXPECT_EQ(kinds(), std::vector<Kind>{Kind::HeroHalted});
    EXPECT_TRUE(model.heroGoal().isZero());
}

TEST_F(LevelModelTest, TheHeroTakesACoinOnceAndTheCellKeepsNoRule) {
    EXPECT_FALSE(model.positionCollidable(centre(kCoin), LevelModel::kHero));
    EXPECT_FALSE(model.positionCollidable(centre(kCoin), LevelModel::kHero));
    ASSERT_EQ(kinds(), std::vector<Kind>{Kind::CoinTaken});
    EXPECT_EQ(events[0].cell, kCoin);
    EXPECT_EQ(events[0].coins, 1);
    EXPECT_FALSE(model.grid().rulesAt(kCoin).collectable);
    EXPECT_EQ(model.coinsTaken(), 1);

    // A step of the hero across the second coin takes it too.
    figures.hero.position = centre(kSecondCoin) - mv::Vec2(0, 20);
    model.setHeroGoal(centre(kSecondCoin));
    model.updateHero(0.2f);
    EXPECT_EQ(model.coinsTaken(), 2);
    EXPECT_EQ(events[1].kind, Kind::CoinTaken);
    EXPECT_EQ(events[1].cell, kSecondCoin);
    EXPECT_EQ(events[2].kind, Kind::HeroMoved);
}

TEST_F(LevelModelTest, AZombieInReachChasesOnceAndOneInTheHerosBoxCatchesIt) {
    figures.hero.position = mv::Vec2(100, 100);
    addZombie(1, mv::Vec2(100 + 3 * kTile, 100));
    model.updateZombies(0.016f);
    model.updateZombies(0.016f);
    ASSERT_EQ(kinds(), std::vector<Kind>{Kind::ZombieChases});
    EXPECT_EQ(figures.zombies[0].goal, figures.hero.position);
    EXPECT_LT(figures.zombies[0].position.x, 100 + 3 * kTile);

    events.clear();
    figures.zombies[0].position = mv::Vec2(105, 100);
    model.updateZombies(0.016f);
    model.updateZombies(0.016f);
    ASSERT_EQ(kinds(), std::vector<Kind>{Kind::HeroCaught});
    EXPECT_EQ(events[0].zombie, 0u);
    EXPECT_TRUE(model.heroCaught());
    EXPECT_TRUE(figures.zombies[0].biting);

    // A caught hero walks no more.
    events.clear();
    model.setHeroGoal(mv::Vec2(20, 100));
    model.updateHero(0.1f);
    EXPECT_EQ(figures.hero.position, mv::Vec2(100, 100));
    EXPECT_EQ(kinds(), std::vector<Kind>{Kind::HeroHalted});
}

TEST_F(LevelModelTest, TheLastZombieDrowningWinsTheLevelAfterTheHerosStep) {
    addZombie(1, centre(kWater));
    model.step(0.016f);
    EXPECT_EQ(kinds(), (std::vector<Kind>{Kind::ZombieKilled, Kind::HeroHalted, Kind::LevelWon}));
    EXPECT_EQ(events[0].hazard, Hazard::Water);
    EXPECT_EQ(figures.zombieCount(), 0u);

    // While a zombie lives there is no win.
    events.clear();
    addZombie(TileRules::kSwimmerKind, centre(kWater));
    model.step(0.016f);
    for (const LevelEvent& e : events)
        EXPECT_NE(e.kind, Kind::LevelWon);
}

TEST_F(LevelModelTest, AHerosBodyReachesAThirdOfItsSizeFromItsCentreAZombiesHalf) {
    addZombie(1, centre(kBare));
    const float wall = kWallColumn * kTile;
    const float side = FakeFigures::kSide;
    struct Case {
        const char* name;
        float gap;  // from the centre to the wall
        bool heroBlocked;
        bool zombieBlocked;
    };
    const Case cases[] = {
        {"clear of both reaches", side / 2 + 1, false, false},
        {"between the reaches", (side / 3 + side / 2) / 2, false, true},
        {"within both reaches", side / 3 - 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const mv::Vec2 at(wall - c.gap, 160);
        EXPECT_EQ(model.bodyBlocked(at, LevelModel::kHero), c.heroBlocked);
        EXPECT_EQ(model.bodyBlocked(at, 0), c.zombieBlocked);
    }
}

// The hero's step probes the index the zombies' step left filed; a death in
// between moves the later zombies down the list, so the hero must meet the
// zombie that stands in its way under its new index, not whoever now has
// the old one.
TEST_F(LevelModelTest, AZombieDyingInTheFrameLeavesTheHeroBlockedByTheOneInItsWay) {
    const float reach = 5 * kTile;
    addZombie(1, centre(kFire));  // out of the hero's reach; burns this frame
    // In the hero's way, beside its box; waiting, so it stands still.
    FakeFigure& blocker = addZombie(1, kHeroAway + mv::Vec2(FakeFigures::kSide - 8, 0));
    blocker.chasing = true;
    blocker.wait = 10.0f;
    addZombie(1, kHeroAway + mv::Vec2(reach + 2 * kTile, reach + 2 * kTile));  // far off
    figures.hero.speed = 100;
    model.setHeroGoal(kHeroAway + mv::Vec2(200, 0));
    model.step(0.1f);  // a straight step of 10 would enter the blocker's box
    ASSERT_EQ(figures.zombieCount(), 2u);
    EXPECT_EQ(figures.position(LevelModel::kHero).x, kHeroAway.x);

    // A frame without a death keeps the filing: the blocker, standing still
    // again, still stops the hero.
    figures.zombies[0].goal = mv::Vec2();
    model.step(0.1f);
    EXPECT_EQ(figures.position(LevelModel::kHero).x, kHeroAway.x);
}
