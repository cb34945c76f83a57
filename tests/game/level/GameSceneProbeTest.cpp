// Tile probes, hazards as walls or not, coins, the camera and taps.

#include <gtest/gtest.h>

#include <ostream>

#include "LevelTestFixture.h"

// A level point and the tile expected for it, with row 0 at the top of the map.
struct CoordCase {
    mv::Vec2 point;
    GridCell tile;
};
void PrintTo(const CoordCase& c, std::ostream* os) {
    *os << "point (" << c.point.x << ", " << c.point.y << ")";
}

class TileCoordTest : public LevelTest, public ::testing::WithParamInterface<CoordCase> {};

// On this map of 640 x 640 points with 32-point tiles the column is x / 32 and the row (640 - y) /
// 32, both cut toward zero. The result is not clamped to the map.
TEST_P(TileCoordTest, ColumnsFromTheLeftAndRowsFromTheTopByTruncation) {
    RunningLevel level = start();
    EXPECT_EQ(level.level()->model().grid().tileCoordForPosition(GetParam().point),
              GetParam().tile);
}

// Cutting toward zero makes -5 / 32 column 0 but -40 / 32 column -1, and in the same way y = 645
// gives row 0 and y = 680 row -1. At the bottom y = 0 gives 640 / 32 = 20, one past the last row,
// 19.
INSTANTIATE_TEST_SUITE_P(
    Points, TileCoordTest,
    ::testing::Values(CoordCase{{0, 0}, {0, 20}}, CoordCase{{31.9f, 639}, {0, 0}},
                      CoordCase{{-5, 100}, {0, 16}}, CoordCase{{-40, 100}, {-1, 16}},
                      CoordCase{{100, 645}, {3, 0}}, CoordCase{{100, 680}, {3, -1}},
                      CoordCase{{639, 1}, {19, 19}}));

TEST_F(LevelTest, PointsOffTheMapAreBlockedOnesJustOverTheEdgeAreNot) {
    RunningLevel level = start();
    // The hero's probe also reports zombies, so they are removed to leave the map's edge as the
    // only thing that can block.
    level.clearZombies();
    GameScene* l = level.level();
    const struct {
        mv::Vec2 point;
        bool blocked;
    } cases[] = {{{-5, 100}, false}, {{-40, 100}, true}, {{100, 645}, false},
                 {{100, 680}, true}, {{641, 100}, true}, {{100, -1}, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(l->model().positionCollidable(c.point, GameScene::kHero), c.blocked)
            << c.point.x << "," << c.point.y;
        EXPECT_EQ(l->model().positionCollidableDoubleCheck(c.point, GameScene::kHero), c.blocked);
    }
}

// One zombie of the given type, chasing or wandering, asks about one tile; blocked is the answer
// both probes must give.
struct HazardCase {
    mv::Vec2 cell;
    int type;
    bool attacking;
    bool blocked;
};
void PrintTo(const HazardCase& c, std::ostream* os) {
    *os << "type " << c.type << (c.attacking ? " chasing" : " wandering") << " on cell ("
        << c.cell.x << ", " << c.cell.y << ")";
}

class HazardProbeTest : public LevelTest, public ::testing::WithParamInterface<HazardCase> {};

TEST_P(HazardProbeTest, WanderingZombiesMeetWallsChasingOnesRunIn) {
    const HazardCase c = GetParam();
    RunningLevel level = start();
    // The probes take the index of the zombie that asks, and this one is alone in the list, hence
    // the 0 below. Its type and attacking flag decide which hazards count as walls.
    Enemy* z = level.setZombies({{c.type, mv::Vec2(600, 60)}})[0];
    z->setAttacking(c.attacking);
    const mv::Vec2 point = fixture::centre(c.cell);
    EXPECT_EQ(level.level()->model().positionCollidable(point, 0), c.blocked);
    EXPECT_EQ(level.level()->model().positionCollidableDoubleCheck(point, 0), c.blocked);
}

// While wandering, type 4 may enter water and type 6 fire; the other hazards stop them, and spikes
// stop both. A chasing zombie runs into water, fire and spikes alike, but a wall stops it too.
INSTANTIATE_TEST_SUITE_P(
    Tiles, HazardProbeTest,
    ::testing::Values(
        HazardCase{fixture::kWater, 1, false, true}, HazardCase{fixture::kWater, 4, false, false},
        HazardCase{fixture::kWater, 6, false, true}, HazardCase{fixture::kWater, 1, true, false},
        HazardCase{fixture::kFire, 1, false, true}, HazardCase{fixture::kFire, 6, false, false},
        HazardCase{fixture::kFire, 4, false, true}, HazardCase{fixture::kFire, 2, true, false},
        HazardCase{fixture::kSpikes, 4, false, true}, HazardCase{fixture::kSpikes, 6, false, true},
        HazardCase{fixture::kSpikes, 3, true, false}, HazardCase{fixture::kWall, 1, true, true},
        HazardCase{fixture::kWall, 4, false, true},
        // Water wins over fire on a tile that is both.
        HazardCase{fixture::kWaterAndFire, 6, false, true},
        HazardCase{fixture::kWaterAndFire, 4, false, false},
        // A meta tile without properties reads as open ground.
        HazardCase{fixture::kBare, 1, false, false}));

TEST_F(LevelTest, HeroIsStoppedByEveryHazardAndByZombies) {
    RunningLevel level = start();
    level.setZombies({{1, mv::Vec2(600, 60)}});
    GameScene* l = level.level();
    for (const mv::Vec2& cell : {fixture::kWater, fixture::kFire, fixture::kSpikes, fixture::kWall})
        EXPECT_TRUE(l->model().positionCollidable(fixture::centre(cell), GameScene::kHero));
    // The two probes differ here: positionCollidable also tests the zombies' boxes for the hero,
    // while positionCollidableDoubleCheck looks at the tiles only.
    EXPECT_TRUE(l->model().positionCollidable(mv::Vec2(600, 60), GameScene::kHero));
    EXPECT_FALSE(l->model().positionCollidableDoubleCheck(mv::Vec2(600, 60), GameScene::kHero));
}

TEST_F(LevelTest, ZombieIsNotBlockedByItsOwnBoxButByAnothers) {
    RunningLevel level = start();
    std::vector<std::pair<int, mv::Vec2>> zombies;
    for (int i = 0; i < 6; ++i)
        zombies.push_back({1, mv::Vec2(60.0f + 100.0f * static_cast<float>(i), 60)});
    auto made = level.setZombies(zombies);
    GameScene* l = level.level();
    // The second argument names who asks, and that zombie's own box is skipped; otherwise it could
    // never leave its place. Asking both ways, 2 about 5 and 5 about 2, shows that the order in
    // the list does not matter.
    EXPECT_FALSE(l->model().positionCollidable(made[2]->getPosition(), 2));
    EXPECT_TRUE(l->model().positionCollidable(made[5]->getPosition(), 2));
    EXPECT_TRUE(l->model().positionCollidable(made[2]->getPosition(), 5));
}

// The hero's probe has a side effect: it takes the coin, clears the tile on the meta and the
// foreground layer, and still reports the way as free. A second probe of the same point then finds
// nothing to count.
TEST_F(LevelTest, CoinIsPickedUpOnce) {
    RunningLevel level = start();
    level.clearZombies();
    h.audio().clear();
    const mv::Vec2 coin = fixture::centre(fixture::kCoin);
    // Makes sure that a coin is drawn there at first; without this the check for an empty tile
    // further down could pass without a pick-up.
    ASSERT_NE(level.foreground()->getTileGIDAt(fixture::kCoin), 0u);
    EXPECT_FALSE(level.level()->model().positionCollidable(coin, GameScene::kHero));
    EXPECT_EQ(level.numCollected(), 1);
    EXPECT_EQ(level.meta()->getTileGIDAt(fixture::kCoin), 0u);
    EXPECT_EQ(level.foreground()->getTileGIDAt(fixture::kCoin), 0u);
    EXPECT_EQ(h.audio().playsOf("coin.wav"), 1);
    EXPECT_FALSE(level.level()->model().positionCollidable(coin, GameScene::kHero));
    EXPECT_EQ(level.numCollected(), 1);
    EXPECT_EQ(h.audio().playsOf("coin.wav"), 1);
}

// Only positionCollidable asked for the hero picks up coins. Zombies and the edge probes can ask
// about a coin's tile as often as they like and leave it in place.
TEST_F(LevelTest, ZombiesAndEdgeProbesPickUpNoCoin) {
    RunningLevel level = start();
    level.setZombies({{1, mv::Vec2(600, 60)}});
    const mv::Vec2 coin = fixture::centre(fixture::kCoin);
    EXPECT_FALSE(level.level()->model().positionCollidable(coin, 0));
    EXPECT_FALSE(level.level()->model().positionCollidableDoubleCheck(coin, GameScene::kHero));
    EXPECT_EQ(level.numCollected(), 0);
    EXPECT_NE(level.meta()->getTileGIDAt(fixture::kCoin), 0u);
}

TEST_F(LevelTest, CoinIsTakenEvenWhenAnEdgeProbeRefusesTheStep) {
    RunningLevel level = start();
    level.clearZombies();
    Enemy* hero = level.hero();
    // Walking right, the planned centre lies on the coin while the right edge
    // probe already reaches into the wall beside it.
    const float third = hero->getContentSize().width / 3;
    // The hero starts exactly one frame's step left of the planned point, so a single update plans
    // to land on it.
    const float step = hero->getSpeed() * kDt;
    const mv::Vec2 coin = fixture::centre(fixture::kCoinBesideWall);
    // The edge probe reaches a third of the figure's width to the right of the centre: planned.x +
    // third = 4 * 32 + 2 = 130, two points into the wall's column 4. The centre must stay in
    // column 3, from 96 on, which the ASSERT checks.
    const mv::Vec2 planned(4 * fixture::kTile - third + 2, coin.y);
    ASSERT_GE(planned.x, 3 * fixture::kTile) << "figure too wide for this map";
    const mv::Vec2 start = planned - mv::Vec2(step, 0);
    hero->setPosition(start);
    // A goal much farther away than one step, so the hero plans the full step and does not stop
    // short.
    level.setGoal(start + mv::Vec2(200, 0));
    level.updateHero(kDt);
    EXPECT_EQ(level.numCollected(), 1);
    EXPECT_EQ(level.meta()->getTileGIDAt(fixture::kCoinBesideWall), 0u);
    // The hero has not moved although the coin is gone, because the centre is probed, and the coin
    // taken, before the edge probe turns the step down.
    EXPECT_EQ(hero->getPosition(), start);
}

TEST_F(LevelTest, CameraPutsASmallMapsUpperRightCornerOnTheScreensWhereverTheHeroStands) {
    RunningLevel level = start();  // 640 x 640 points on 1920 x 1080
    GameScene* l = level.level();
    mv::MenuItemImage* button = level.pauseButton();
    ASSERT_NE(button, nullptr);
    // The button's position should lie its own scaled width and height in from the screen's top
    // right corner.
    const mv::Vec2 corner(1920 - button->getContentSize().width * button->getScale(),
                          1080 - button->getContentSize().height * button->getScale());
    // Clamped first to half a screen from the lower left, then from the upper
    // right: the upper right wins, and sand fills the screen's left and bottom.
    for (const mv::Vec2 hero :
         {mv::Vec2(100, 100), mv::Vec2(600, 620), mv::Vec2(320, 20), mv::Vec2(-5, 700)}) {
        SCOPED_TRACE(std::to_string(hero.x) + ", " + std::to_string(hero.y));
        l->setViewPointCenter(hero);
        // The layer's position is half the screen minus the view centre (-320, 100), which comes
        // to (1280, 440). The map's lower left corner therefore shows at that point of the screen.
        EXPECT_EQ(l->getPosition(), mv::Vec2(960 - (640 - 960), 540 - (640 - 540)));
        EXPECT_EQ(l->convertToWorldSpace(mv::Vec2(640, 640)), mv::Vec2(1920, 1080));
        EXPECT_EQ(l->convertToWorldSpace(mv::Vec2(0, 0)), mv::Vec2(1280, 440));
        // The button is placed in level points and would drift away with the camera, so
        // setViewPointCenter has to move it along; converting to world space gives its place on
        // the screen.
        const mv::Vec2 shown = l->convertToWorldSpace(button->getPosition());
        EXPECT_NEAR(shown.x, corner.x, 1e-3f);
        EXPECT_NEAR(shown.y, corner.y, 1e-3f);
    }
}

TEST_F(LevelTest, CameraKeepsTheLargeMapsEdgesOnScreenAndThePauseButtonTopRight) {
    RunningLevel level = start(fixture::kLargeField);
    GameScene* l = level.level();
    mv::MenuItemImage* button = level.pauseButton();
    ASSERT_NE(button, nullptr);
    const mv::Vec2 corner(1920 - button->getContentSize().width * button->getScale(),
                          1080 - button->getContentSize().height * button->getScale());
    // The first point is far from the edges and is kept; the next two are held half a screen from
    // the nearest corner. The last shows that fractions are cut off: (1600.7, 900.2) centres on
    // (1600, 900).
    const struct {
        mv::Vec2 point;
        mv::Vec2 centre;
    } cases[] = {{{1600, 900}, {1600, 900}},
                 {{100, 100}, {960, 540}},
                 {{3190, 1910}, {3200 - 960, 1920 - 540}},
                 {{1600.7f, 900.2f}, {1600, 900}}};
    for (const auto& c : cases) {
        l->setViewPointCenter(c.point);
        // For the point near the upper right this is (960 - 2240, 540 - 1380) = (-1280, -840).
        EXPECT_EQ(l->getPosition(), mv::Vec2(960, 540) - c.centre);
        const mv::Vec2 shown = l->convertToWorldSpace(button->getPosition());
        EXPECT_NEAR(shown.x, corner.x, 1e-3f);
        EXPECT_NEAR(shown.y, corner.y, 1e-3f);
    }
}

TEST_F(LevelTest, TapSetsTheGoalAndStartsTheWalkWithOneStepSound) {
    RunningLevel level = start();
    level.setZombies({{1, mv::Vec2(600, 60)}});  // one far away, so the level goes on
    level.hero()->resetLayers();
    h.audio().clear();
    GameScene* l = level.level();
    const mv::Vec2 goal = level.hero()->getPosition() + mv::Vec2(80, -40);
    // Taps are given in screen points and goals in level points, so the goal is converted on the
    // way in.
    h.tap(l->convertToWorldSpace(goal));
    EXPECT_TRUE(level.hero()->isWalking());
    EXPECT_EQ(h.audio().playsOf("step.wav"), 1);
    // The hero already walked one frame toward it.
    EXPECT_NEAR(level.moveTarget().x, goal.x, 1e-3f);
    EXPECT_NEAR(level.moveTarget().y, goal.y, 1e-3f);
    // Converted afresh, since the camera may have moved with the hero since the first tap. The
    // hero is already walking, so this tap only changes the goal and adds no second step sound.
    h.tap(l->convertToWorldSpace(goal + mv::Vec2(0, 30)));
    EXPECT_EQ(h.audio().playsOf("step.wav"), 1);
    EXPECT_NEAR(level.moveTarget().y, goal.y + 30, 1e-3f);
}

// A tap on the hero's own position would be a walk of no length. The goal stays zero, which stands
// for no goal, and there is neither a sound nor a move.
TEST_F(LevelTest, TapExactlyOnTheHeroIsIgnored) {
    RunningLevel level = start();
    level.setZombies({{1, mv::Vec2(600, 60)}});
    level.hero()->resetLayers();
    h.audio().clear();
    const mv::Vec2 p = level.hero()->getPosition();
    h.tap(level.level()->convertToWorldSpace(p));
    EXPECT_TRUE(level.moveTarget().isZero());
    EXPECT_EQ(h.audio().playsOf("step.wav"), 0);
    EXPECT_EQ(level.hero()->getPosition(), p);
}
