// The frame update: zombie awareness and snarls, turning, sliding, deaths in
// one frame, and the frames that end a level.

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>
#include <vector>

#include "LevelTestFixture.h"

namespace {

constexpr const char* kChaseSnarl = "Guttural Snarl 02.wav";

// This is the inverse of getAngleOfTwoVectors for a start at the origin: heading(90, 200) gives
// about (0, -200), and that offset reads back as 90 degrees.
mv::Vec2 heading(float degrees, float length) {
    const float radians = degrees * 3.14159265f / 180.0f;
    // Headings turn clockwise, so a positive heading points below the x axis.
    return mv::Vec2(std::cos(radians) * length, -std::sin(radians) * length);
}

}  // namespace

struct RangeCase {
    mv::Vec2 offset;
    bool inRange;
};
// GoogleTest looks this up by the argument's type, so it has to stay in the namespace of
// RangeCase. Without it a failing case would be named by its raw bytes.
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << "offset (" << c.offset.x << ", " << c.offset.y << ")"
        << (c.inRange ? " in range" : " out of range");
}

// LevelTest is already a test fixture, so only the parameter interface is added. TestWithParam
// would bring in a second Test base.
class AwarenessTest : public LevelTest, public ::testing::WithParamInterface<RangeCase> {};

// The reach is a square, not a circle: each axis is compared on its own and the limit of 160 still
// counts. (-160, -160) is noticed although it lies about 226 points away, while (161, 0) is not.
TEST_P(AwarenessTest, ZombieNoticesTheHeroWithinFiveTilesOnEachAxis) {
    RunningLevel level = start();
    const mv::Vec2 hero = level.hero()->getPosition();
    Enemy* z = level.setZombies({{1, hero + GetParam().offset}})[0];
    level.updateZombies(kDt);
    EXPECT_EQ(z->isAttacking(), GetParam().inRange);
    // Only a zombie that noticed the hero takes its position as target, so the target is left
    // unchecked for the others.
    if (GetParam().inRange) {
        EXPECT_EQ(z->getDesiredLocation(), hero);
    }
}

INSTANTIATE_TEST_SUITE_P(Offsets, AwarenessTest,
                         ::testing::Values(RangeCase{{160, 10}, true}, RangeCase{{161, 0}, false},
                                           RangeCase{{0, -161}, false},
                                           RangeCase{{-160, -160}, true},
                                           RangeCase{{161, 161}, false}));

TEST_F(LevelTest, ZombieSnarlsOncePerEntryIntoRange) {
    RunningLevel level = start();
    const mv::Vec2 hero = level.hero()->getPosition();
    Enemy* z = level.setZombies({{1, hero + mv::Vec2(100, 0)}})[0];
    // Forgets the sounds played so far, so that the counts below start from zero.
    h.audio().clear();
    level.updateZombies(kDt);
    // The zombie is still chasing in this second update, so it must not snarl again.
    level.updateZombies(kDt);
    EXPECT_EQ(h.audio().playsOf(kChaseSnarl), 1);
    // 400 points is well past the reach of 160. The next update ends the chase, which is what lets
    // the zombie snarl anew when it comes back.
    z->setPosition(hero + mv::Vec2(400, 0));
    level.updateZombies(kDt);
    EXPECT_FALSE(z->isAttacking());
    EXPECT_EQ(h.audio().playsOf(kChaseSnarl), 1);
    z->setPosition(hero + mv::Vec2(100, 0));
    level.updateZombies(kDt);
    EXPECT_EQ(h.audio().playsOf(kChaseSnarl), 2);
}

TEST_F(LevelTest, ZombieOnItsTargetArrivesWithoutMoving) {
    RunningLevel level = start();
    Enemy* z = level.setZombies({{1, mv::Vec2(100, 150)}})[0];
    // A target equal to the position leaves no direction to walk in. The update has to treat it as
    // reached: it resets the target to the zero vector, which stands for no target, and leaves the
    // position alone.
    z->setDesiredLocation(z->getPosition());
    level.updateZombies(kDt);
    EXPECT_EQ(z->getPosition(), mv::Vec2(100, 150));
    EXPECT_TRUE(z->getDesiredLocation().isZero());
    EXPECT_TRUE(z->isKliutis());
}

struct TurnCase {
    float rotation;
    float heading;
    float expected;
};
void PrintTo(const TurnCase& c, std::ostream* os) {
    *os << c.rotation << " toward " << c.heading;
}

class TurningTest : public LevelTest, public ::testing::WithParamInterface<TurnCase> {};

// The expected values allow 1.6 degrees in one update, a hundred degrees per second over kDt. The
// turn crosses zero when that way is shorter and the result is brought back into 0 to 360.
TEST_P(TurningTest, ZombieTurnsAtAHundredDegreesPerSecondTheShortWay) {
    const TurnCase c = GetParam();
    RunningLevel level = start();
    // Out of the hero's range, heading for a far point of the open field.
    const mv::Vec2 from(100, 150);
    Enemy* z = level.setZombies({{1, from}})[0];
    z->setRotation(c.rotation);
    z->setDesiredLocation(from + heading(c.heading, 200));
    level.updateZombies(kDt);
    EXPECT_NEAR(z->getRotation(), c.expected, 1e-3f);
    // The zombie covers its full step in the same update, even while its rotation still lags
    // behind the heading.
    EXPECT_NEAR(z->getPosition().distance(from), z->getSpeed() * kDt, 1e-3f);
}

// 359.5 toward 10 gives 361.1, stored as 1.1, and 0.5 toward 350 gives -1.1, stored as 358.9. From
// 11 to 10 only one degree is left, less than a full turn step, so the zombie lands on 10 without
// overshooting.
INSTANTIATE_TEST_SUITE_P(Headings, TurningTest,
                         ::testing::Values(TurnCase{350, 10, 351.6f}, TurnCase{10, 350, 8.4f},
                                           TurnCase{359.5f, 10, 1.1f}, TurnCase{0.5f, 350, 358.9f},
                                           TurnCase{11, 10, 10}, TurnCase{100, 101.5f, 101.5f},
                                           TurnCase{90, 180, 91.6f}, TurnCase{180, 90, 178.4f}));

// The angle is that of the second point seen from the first, with y growing upward. From (5, 5) to
// (5, 15) is straight up and reads 270, not -90.
TEST(GameSceneHeading, ClockwiseFromTheRightInZeroTo360) {
    EXPECT_NEAR(GameScene::getAngleOfTwoVectors({0, 0}, {10, 0}), 0, 1e-4f);
    EXPECT_NEAR(GameScene::getAngleOfTwoVectors({0, 0}, {0, -10}), 90, 1e-3f);
    EXPECT_NEAR(GameScene::getAngleOfTwoVectors({0, 0}, {-10, 0}), 180, 1e-3f);
    EXPECT_NEAR(GameScene::getAngleOfTwoVectors({5, 5}, {5, 15}), 270, 1e-3f);
}

struct SlideCase {
    mv::Vec2 goalOffset;
    bool verticalFirst;
};
void PrintTo(const SlideCase& c, std::ostream* os) {
    *os << "goal offset (" << c.goalOffset.x << ", " << c.goalOffset.y << ")";
}

class HeroSlideTest : public LevelTest, public ::testing::WithParamInterface<SlideCase> {};

// In each case the vertical slide comes first exactly when the signed x offset is less than the y
// offset. For (-100, -50) that means vertical, although the x distance is the longer one;
// comparing absolute lengths would fail this case.
TEST_P(HeroSlideTest, BlockedHeroSlidesAlongTheAxisChosenBySignedOffsets) {
    RunningLevel level = start();
    Enemy* hero = level.hero();
    const mv::Vec2 p = hero->getPosition();
    const mv::Vec2 goal = p + GetParam().goalOffset;
    level.setGoal(goal);
    // A quarter of a second makes the step much longer than kDt would, so the blocked point and
    // the ends of both slides lie clearly apart.
    constexpr float dt = 0.25f;
    const mv::Vec2 u = GetParam().goalOffset / GetParam().goalOffset.length();
    const float s = hero->getSpeed() * dt;
    // A tiny zombie on the planned point blocks it, but neither slide.
    Enemy* blocker = level.setZombies({{1, p + u * s}})[0];
    blocker->setScale(0.01f);
    level.updateHero(dt);
    // The hero slides by its step's share on that axis, not by the whole step. For (100, 50) it
    // moves about 0.894 of s along x and nothing along y.
    const mv::Vec2 expected =
        GetParam().verticalFirst ? mv::Vec2(p.x, p.y + s * u.y) : mv::Vec2(p.x + s * u.x, p.y);
    EXPECT_NEAR(hero->getPosition().x, expected.x, 1e-3f);
    EXPECT_NEAR(hero->getPosition().y, expected.y, 1e-3f);
    // A slide keeps the goal, so the hero heads for it again in the next update.
    EXPECT_EQ(level.moveTarget(), goal);
}

INSTANTIATE_TEST_SUITE_P(Goals, HeroSlideTest,
                         ::testing::Values(SlideCase{{-100, -50}, true},
                                           SlideCase{{100, 50}, false}, SlideCase{{50, 100}, true},
                                           SlideCase{{-50, -100}, false},
                                           SlideCase{{100, -50}, false}));

TEST_F(LevelTest, HeroStoppedByAZombieBoxLosesItsGoal) {
    RunningLevel level = start();
    Enemy* hero = level.hero();
    const mv::Vec2 p = hero->getPosition();
    level.setGoal(p + mv::Vec2(100, 0));
    // The goal lies straight along x, so the horizontal slide is the same blocked step again and
    // the vertical one has no length. With no way round the box, the hero stays put and gives up
    // its goal.
    level.setZombies({{1, p + mv::Vec2(hero->getSpeed() * kDt, 0)}});
    level.updateHero(kDt);
    EXPECT_EQ(hero->getPosition(), p);
    EXPECT_TRUE(level.moveTarget().isZero());
}

TEST_F(LevelTest, HeroWalksToItsGoalAndTheCameraFollows) {
    RunningLevel level = start(fixture::kLargeField);
    level.clearZombies();
    Enemy* hero = level.hero();
    const mv::Vec2 goal = hero->getPosition() + mv::Vec2(0, -100);
    level.setGoal(goal);
    // Arrival resets the target to zero. The cap on the updates makes a hero that never arrives
    // fail the test instead of hanging it.
    for (int i = 0; i < 1000 && !level.moveTarget().isZero(); ++i)
        level.updateHero(kDt);
    EXPECT_TRUE(level.moveTarget().isZero());
    EXPECT_LE(hero->getPosition().distance(goal), hero->getSpeed() * kDt + 1.0f);
    EXPECT_NEAR(hero->getRotation(), 90, 1e-3f);
    const mv::Vec2 shown = level.level()->convertToWorldSpace(hero->getPosition());
    // (960, 540) is the middle of a 1920 by 1080 view. The camera cuts its centre to whole points,
    // so the hero may be off by a fraction of a point.
    EXPECT_NEAR(shown.x, 960, 1.0f);
    EXPECT_NEAR(shown.y, 540, 1.0f);
}

TEST_F(LevelTest, TwoZombiesDyingInOneFrameAreBothRemovedAndCounted) {
    RunningLevel level = start();
    // The first and the last zombie stand on hazards and the middle one on open ground, so the
    // removal has to cope with the list shifting while it is being worked through.
    auto zombies = level.setZombies({{1, fixture::centre(fixture::kSpikes)},
                                     {1, mv::Vec2(600, 60)},
                                     {1, fixture::centre(fixture::kWater)}});
    // This counter is a global and keeps its value between tests, so it is set before the deaths
    // are counted.
    sunaikinta_priesu = 0;
    level.removeDeadZombies();
    // Asserted, because the next check reads the first entry of the list.
    ASSERT_EQ(level.zombieCount(), 1u);
    EXPECT_EQ(level.zombie(0), zombies[1]);
    EXPECT_EQ(sunaikinta_priesu, 2);
    // The bodies stay in the level.
    EXPECT_EQ(zombies[0]->getParent(), level.level());
    EXPECT_EQ(zombies[2]->getParent(), level.level());
    // One zombie still lives, so the level is not won and goes on updating.
    EXPECT_TRUE(level.level()->isUpdateScheduled());
}

TEST_F(LevelTest, LastTwoZombiesDyingWinTheLevelInThatFrame) {
    RunningLevel level = start();
    level.setZombies(
        {{1, fixture::centre(fixture::kSpikes)}, {1, fixture::centre(fixture::kWater)}});
    level.level()->update(kDt);
    EXPECT_EQ(level.zombieCount(), 0u);
    EXPECT_TRUE(settings().getBool(SettingsKeys::kWon));
    EXPECT_FALSE(level.level()->isUpdateScheduled());
}

TEST_F(LevelTest, CaughtAndWonInOneFrameReportsTheLossThenTheWin) {
    RunningLevel level = start();
    const mv::Vec2 spikes = fixture::centre(fixture::kSpikes);
    level.hero()->setPosition(spikes);
    level.setZombies({{1, spikes}});
    std::vector<int> outcomes;
    // The stored setting would show only the last write. The observer records each write in order,
    // the loss as 0 and the win as 1.
    settings().setObserver([&outcomes](const mv::SettingsEvent& e) {
        if (e.kind == mv::SettingsEvent::Kind::SetBool && e.key == SettingsKeys::kWon)
            outcomes.push_back(e.value);
    });
    h.audio().clear();
    level.level()->update(kDt);
    // The observer refers to the local vector, so it is removed before the vector goes out of
    // scope.
    settings().setObserver({});
    EXPECT_EQ(outcomes, (std::vector<int>{0, 1}));
    EXPECT_TRUE(level.playerCaught());
    EXPECT_EQ(h.audio().playsOf("Gorilla Snarl 02.wav"), 1);
    EXPECT_FALSE(level.level()->isUpdateScheduled());
}

struct DeathCase {
    mv::Vec2 cell;
    int type;
    bool dies;
    const char* sound;
};
void PrintTo(const DeathCase& c, std::ostream* os) {
    *os << "type " << c.type << " on cell (" << c.cell.x << ", " << c.cell.y << ")";
}

class ZombieDeathTest : public LevelTest, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(ZombieDeathTest, HazardsKillAllButTheKindsThatWithstandThem) {
    const DeathCase c = GetParam();
    RunningLevel level = start();
    Enemy* z = level.setZombies({{c.type, fixture::centre(c.cell)}})[0];
    sunaikinta_priesu = 2;
    viso_priesu = 6;
    h.audio().clear();
    // Asks the model directly about the zombie at list index 0, without running a frame.
    EXPECT_EQ(level.level()->model().zombieDies(z->getPosition(), 0), c.dies);
    EXPECT_EQ(sunaikinta_priesu, c.dies ? 3 : 2);
    EXPECT_EQ(h.audio().playsOf(c.sound), c.dies ? 1 : 0);
}

// Kind 6 on the cell with both water and fire still drowns: withstanding one hazard gives no cover
// from the other. For a survivor, the sound named is the one that must stay silent.
INSTANTIATE_TEST_SUITE_P(
    Hazards, ZombieDeathTest,
    ::testing::Values(DeathCase{fixture::kWater, 1, true, "Water.wav"},
                      DeathCase{fixture::kWater, 4, false, "Water.wav"},
                      DeathCase{fixture::kWaterAndFire, 6, true, "Water.wav"},
                      DeathCase{fixture::kFire, 6, false, "fire.wav"},
                      DeathCase{fixture::kFire, 4, true, "fire.wav"},
                      DeathCase{fixture::kSpikes, 4, true, "Sword Impact Through Flesh 01.wav"},
                      DeathCase{fixture::kSpikes, 6, true, "Sword Impact Through Flesh 01.wav"},
                      DeathCase{fixture::kWall, 1, false, "Water.wav"},
                      DeathCase{fixture::kCoin, 1, false, "coin.wav"}));

TEST_F(LevelTest, SwimmerSwimsInWaterAndStopsOnOpenGround) {
    RunningLevel level = start();
    Enemy* z = level.setZombies({{4, fixture::centre(fixture::kWater)}})[0];
    // The call answers whether the zombie dies and also updates its swimming state, which is why
    // it is repeated after the move.
    EXPECT_FALSE(level.level()->model().zombieDies(z->getPosition(), 0));
    EXPECT_TRUE(z->isSwiming());
    z->setPosition(mv::Vec2(600, 60));
    EXPECT_FALSE(level.level()->model().zombieDies(z->getPosition(), 0));
    EXPECT_FALSE(z->isSwiming());
}

TEST_F(LevelTest, BurnedZombieLiesUnderTheFiguresUnderAFlameBurstThatGoesIn2Seconds) {
    RunningLevel level = start();
    const mv::Vec2 fire = fixture::centre(fixture::kFire);
    Enemy* z = level.setZombies({{1, fire}, {1, mv::Vec2(600, 60)}})[0];
    // Counts the bursts by their z order of 10 at the fire's position. The zombie there lies at
    // another z order and is not counted.
    auto bursts = [&] {
        int n = 0;
        for (mv::Node* child : level.level()->getChildren())
            if (child->getLocalZOrder() == 10 && child->getPosition() == fire)
                ++n;
        return n;
    };
    ASSERT_TRUE(level.level()->model().zombieDies(fire, 0));
    EXPECT_EQ(z->getLocalZOrder(), 2);
    EXPECT_EQ(bursts(), 1);
    // The zombie on the fire is taken out before time runs on, so that it cannot burn again and
    // start another burst. The new one on open ground keeps the level from being won.
    level.clearZombies();
    level.setZombies({{1, mv::Vec2(600, 60)}});
    h.advance(2.1);
    EXPECT_EQ(bursts(), 0);
}
