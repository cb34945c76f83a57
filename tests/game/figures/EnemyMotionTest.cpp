// Walk and bite loops: step times, re-arming without drift, reset and swim fades.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "FigureStage.h"

using figures_test::centreOf;
using figures_test::FigureStage;
using figures_test::triangle;

namespace {

// A float, so slightly more than a sixtieth: 120 frames come to 2.0000001 s, which is why whole
// seconds fall almost exactly on a frame boundary.
constexpr float kFrame = 1.0f / 60;
// Frame times that do not divide any step time.
constexpr float kOddFrames[] = {1.0f / 60, 0.007f, 0.0213f};

/// A figure kind and the tempo it must keep.
struct TempoCase {
    // Type 0 is the hero, which has to be told to walk; the other kinds in the table walk as soon
    // as they are made.
    int type;
    int tank;
    int speed;
    // Seconds for one swing out from the centre, 40 / speed; a full cycle takes two. Speed 80
    // gives 0.5.
    double walkStep;
    // Seconds for one bite swing, 20 / speed, so half the walk step at the same speed.
    double biteStep;
};

const TempoCase kTempos[] = {
    {1, 1, 40, 1.0, 0.5},          {5, 1, 80, 0.5, 0.25},         {0, 1, 100, 0.4, 0.2},
    {0, 2, 120, 1.0 / 3, 1.0 / 6}, {0, 3, 140, 2.0 / 7, 1.0 / 7},
};

std::string describe(const TempoCase& c, float dt) {
    return "speed " + std::to_string(c.speed) + " dt " + std::to_string(dt);
}

/// The step as the figure stores it: computed in double, kept as a float.
double storedStep(double stride, int speed) {
    // The rounding matters over long runs: 1/3 as a float is about 1e-8 too large, which grows to
    // some 5e-6 s over the 270 walk cycles that speed 120 makes in three minutes.
    return static_cast<float>(stride / speed);
}

/// Frames to run until `seconds` have passed, or -1 when the moment lies so
/// close to a frame boundary that either frame would be right.
int frameReaching(double seconds, float dt) {
    // For 2.0 s at 0.007 the quotient is 285.7, so the answer is frame 286. At kFrame it is
    // 119.99999, within 1e-5 s of frame 120, and the result is -1.
    const double frames = seconds / dt;
    const double nearest = std::round(frames);
    if (std::fabs(frames - nearest) * dt < 1e-5)
        return -1;
    return static_cast<int>(std::ceil(frames));
}

/// Checks every frame against x = centre + amplitude × triangle, and the
/// rotation of `turning` against degrees × triangle, for `seconds`.
void expectSwing(FigureStage& stage, Enemy* figure, int movingTag, double amplitude, int turningTag,
                 double degrees, double start, double step, double seconds, float dt) {
    // Both parts must exist, as the pointers are used unchecked for the whole run.
    mv::Node* moving = figure->getChildByTag(movingTag);
    mv::Node* turning = figure->getChildByTag(turningTag);
    const double centreX = centreOf(figure).x;
    // A move-by that ends in the frame a new cycle starts adds its last
    // increment after the reset to the centre, so allow one frame of motion.
    const double slack = dt / step * 1.01 + 1e-3;
    // The duration counts from the current clock, not from start, so frames before start use up
    // part of it.
    const double end = stage.time + seconds;
    while (stage.time < end) {
        // The frame runs before the check, so phase zero itself is not compared. Start may lie
        // between two frames; the phase then begins with the part of the frame that lies past it.
        const double t = stage.tick(dt) - start;
        if (t < 0)
            continue;
        const double wave = triangle(t, step);
        // A failed ASSERT here leaves this helper only, and the calling test goes on. The
        // tolerance takes the absolute amplitude because callers pass negative swings, such as -20
        // degrees, and a tolerance must not be negative.
        ASSERT_NEAR(moving->getPositionX(), centreX + amplitude * wave,
                    std::fabs(amplitude) * slack)
            << "at " << stage.time;
        ASSERT_NEAR(turning->getRotation(), degrees * wave, std::fabs(degrees) * slack)
            << "at " << stage.time;
    }
}

}  // namespace

// Compares each re-arm with a multiple of the period counted from the first frame. A loop that
// restarted its clock at the frame boundary would fall behind: at 0.0213 s and a 2 s period the
// tenth re-arm is due in frame 939, but ten rounded cycles of 94 frames would end in frame 940.
TEST(EnemyWalk, RearmsEveryTwoStepsWithoutDriftOverMinutes) {
    for (const TempoCase& c : kTempos) {
        for (float dt : kOddFrames) {
            SCOPED_TRACE(describe(c, dt));
            FigureStage stage;
            Enemy* figure = stage.add(c.type, c.tank);
            ASSERT_EQ(figure->getSpeed(), c.speed);
            if (c.type == 0)
                figure->walk();
            const double period = 2 * storedStep(40.0, c.speed);
            EXPECT_NEAR(period, 2 * c.walkStep, 1e-6);

            std::vector<int> rearms;
            // The cast truncates: 180 s at kFrame gives 10799 frames, just short of 180 s, so
            // speed 40 must show 89 re-arms and not 90.
            const int frames = static_cast<int>(180.0 / dt);
            for (int frame = 1; frame <= frames; ++frame) {
                // The flag stays set once a loop has armed, so it is cleared before every frame;
                // finding it set afterwards means a cycle began in that frame.
                walking = false;
                stage.harness.step(1, dt);
                if (walking)
                    rearms.push_back(frame);
            }
            ASSERT_EQ(rearms.size(), static_cast<size_t>(std::floor(frames * dt / period)));
            for (size_t k = 0; k < rearms.size(); ++k) {
                const int expected = frameReaching(static_cast<double>(k + 1) * period, dt);
                if (expected >= 0) {
                    ASSERT_EQ(rearms[k], expected) << "cycle " << k + 1;
                }
            }
        }
    }
}

// The wave is measured from 0.0 because the figure is walking before the first frame runs. Twenty
// seconds hold 10 full cycles at speed 40 and 35 at speed 140.
TEST(EnemyWalk, FeetArmsAndHeadSwingOnceAStep) {
    for (const TempoCase& c : kTempos) {
        for (float dt : kOddFrames) {
            SCOPED_TRACE(describe(c, dt));
            FigureStage stage;
            Enemy* figure = stage.add(c.type, c.tank);
            if (c.type == 0)
                figure->walk();
            const double w = figure->getContentSize().width;
            const double b = storedStep(40.0, c.speed);
            expectSwing(stage, figure, 111, 0.3 * w, 777, 20.0, 0.0, b, 20.0, dt);
        }
    }
}

TEST(EnemyWalk, EveryPartMovesAndTurnsByItsOwnTable) {
    // Peak of the first step of each part; only the hero turns arms 333 and 444.
    struct PartSwing {
        int tag;
        // Sideways travel as a fraction of the figure's width, negative to the left; the turns
        // beside it are in degrees.
        double dx;
        double heroTurn;
        double zombieTurn;
    };
    const PartSwing table[] = {{111, 0.3, 0, 0},   {222, -0.3, 0, 0},    {333, -0.05, 10, 0},
                               {444, 0.05, 10, 0}, {555, -0.04, 10, 10}, {666, 0.04, 10, 10},
                               {777, 0.0, 20, 20}};
    for (int type : {0, 2}) {
        FigureStage stage;
        Enemy* figure = stage.add(type);
        if (type == 0)
            figure->walk();
        const double b = storedStep(40.0, figure->getSpeed());
        // One step brings the parts to their peak: 0.4 s or 24 frames for the hero at speed 100, 1
        // s or 60 frames for the zombie at speed 40.
        stage.advance(b, kFrame);
        // The share of the back step already run when the whole frames pass the peak. The parts
        // have then lost that share of their swing, hence the factor 1 - over below.
        const double over = (stage.time - b) / b;  // the back step has just begun
        const double w = figure->getContentSize().width;
        for (const PartSwing& p : table) {
            SCOPED_TRACE("type " + std::to_string(type) + " part " + std::to_string(p.tag));
            mv::Node* part = figure->getChildByTag(p.tag);
            const double turn = type == 0 ? p.heroTurn : p.zombieTurn;
            EXPECT_NEAR(part->getPositionX() - centreOf(figure).x, p.dx * w * (1 - over), 1e-3 * w);
            EXPECT_NEAR(part->getPositionY(), centreOf(figure).y, 1e-4);
            EXPECT_NEAR(part->getRotation(), turn * (1 - over), 1e-3 * 20);
        }
    }
}

TEST(EnemyWalk, ASecondWalkRunsASecondLoopBesideTheFirst) {
    FigureStage stage;
    Enemy* hero = stage.add(0);
    hero->walk();
    hero->walk();
    EXPECT_EQ(hero->getNumberOfRunningActions(), 2u);
    const double w = hero->getContentSize().width;
    const double b = storedStep(40.0, 100);
    expectSwing(stage, hero, 111, 0.6 * w, 777, 40.0, 0.0, b, 30.0, kFrame);
    EXPECT_EQ(hero->getNumberOfRunningActions(), 2u);
    hero->resetLayers();
    EXPECT_EQ(hero->getNumberOfRunningActions(), 0u);
}

TEST(EnemyWalk, LosingAPartEndsTheLoopAtTheNextCycle) {
    FigureStage stage;
    Enemy* zombie = stage.add(1);
    stage.advance(0.5, kFrame);
    zombie->removeChildByTag(555);
    // Creating the zombie set the flag, so it is cleared here. The cycle ends at 2.0 s and the run
    // goes on to 2.5 s, long enough for a re-arm to show if the loop went on without part 555.
    walking = false;
    stage.advance(2.0, kFrame);
    EXPECT_FALSE(walking);
    EXPECT_EQ(zombie->getNumberOfRunningActions(), 0u);
}

TEST(EnemyReset, BringsEveryPartToRestInAThirdOfASecondFromAnyState) {
    struct ResetCase {
        const char* name;
        int type;
        // Seconds before the swim fade starts. The reset comes 0.2 s later still, so the hero at
        // 0.13 is reset about 0.33 s into its 0.4 s step.
        double before;
        bool bite;
        bool twoLoops;
    };
    const ResetCase cases[] = {{"hero mid-step", 0, 0.13, false, false},
                               {"zombie at the turn", 1, 0.97, false, false},
                               {"fast zombie late in a cycle", 5, 3.9, false, false},
                               {"hero with two loops", 0, 0.55, false, true},
                               {"zombie biting", 1, 0.55, true, false},
                               {"fast zombie biting", 5, 0.4, true, false}};
    for (const ResetCase& c : cases) {
        for (float dt : {kFrame, 0.007f}) {
            SCOPED_TRACE(std::string(c.name) + " dt " + std::to_string(dt));
            FigureStage stage;
            Enemy* figure = stage.add(c.type);
            if (c.type == 0)
                figure->walk();
            if (c.twoLoops)
                figure->walk();
            if (c.bite)
                figure->setEatingPlayer(true);
            stage.advance(c.before, dt);
            // Starts the feet fading, so that the reset finds them partly transparent and the
            // check for 255 has something to prove.
            figure->setSwimZombie(true);
            stage.advance(0.2, dt);

            figure->resetLayers();
            EXPECT_FALSE(walking);
            EXPECT_EQ(figure->getNumberOfRunningActions(), 0u);
            EXPECT_EQ(figure->getChildByTag(111)->getOpacity(), 255);
            EXPECT_EQ(figure->getChildByTag(222)->getOpacity(), 255);
            stage.advance(0.3, dt);
            // The first pass checks the end of the 0.3 s glide. The second comes 3 s later, longer
            // than the longest walk cycle of 2 s, so a loop that had survived the reset would have
            // moved the parts or set the flag.
            for (int settle = 0; settle < 2; ++settle) {
                for (int tag : Enemy::kPartTags) {
                    mv::Node* part = figure->getChildByTag(tag);
                    EXPECT_NEAR(part->getPositionX(), centreOf(figure).x, 1e-3) << tag;
                    EXPECT_NEAR(part->getPositionY(), centreOf(figure).y, 1e-3) << tag;
                    EXPECT_NEAR(part->getRotation(), 0.0f, 1e-3) << tag;
                }
                stage.advance(3.0, dt);
            }
            EXPECT_FALSE(walking);
        }
    }
}

TEST(EnemyReset, GlidesRatherThanJumps) {
    FigureStage stage;
    Enemy* zombie = stage.add(1);
    stage.advance(0.5, kFrame);
    const float w = zombie->getContentSize().width;
    const float start = zombie->getChildByTag(111)->getPositionX() - centreOf(zombie).x;
    // Half of the 1 s step has run, so the foot is at half of its 0.3 peak.
    EXPECT_NEAR(start, 0.15f * w, 0.01f * w);
    zombie->resetLayers();
    stage.advance(0.15, kFrame);
    // Halfway through the 0.3 s glide half of the offset must be left; a jump would leave none.
    EXPECT_NEAR(zombie->getChildByTag(111)->getPositionX() - centreOf(zombie).x, start / 2,
                0.01f * w);
}

TEST(EnemyBite, SwingsAndRearmsAtItsTempoAfterTheGlideToRest) {
    for (const TempoCase& c : kTempos) {
        if (c.type == 0)
            continue;
        for (float dt : kOddFrames) {
            SCOPED_TRACE(describe(c, dt));
            FigureStage stage;
            Enemy* zombie = stage.add(c.type);
            // Leaves the walk in mid-swing, so the bite has to bring the parts home before its own
            // swing starts.
            stage.advance(0.77, dt);
            const double w = zombie->getContentSize().width;
            const double b = storedStep(20.0, c.speed);
            EXPECT_NEAR(b, c.biteStep, 1e-6);
            // Taken before the bite begins. The swing is timed from the exact end of the glide,
            // even when the frames run past it.
            const double start = stage.time + 0.3;
            EXPECT_TRUE(zombie->setEatingPlayer(true));
            stage.advance(0.3, dt);
            expectSwing(stage, zombie, 777, 0.1 * w, 333, -20.0, start, b, 30.0, dt);
            // The feet take no part in a bite, so after the glide they rest exactly at the centre.
            EXPECT_EQ(zombie->getChildByTag(111)->getPositionX(), centreOf(zombie).x);
        }
    }
}

TEST(EnemyBite, OtherArmsTurnTheirOwnWay) {
    FigureStage stage;
    Enemy* zombie = stage.add(1);
    zombie->setEatingPlayer(true);
    // The glide of 0.3 s and one bite step of 0.5 s at speed 40 bring the arms to their peak; over
    // is again the small share of the way back.
    stage.advance(0.3 + 0.5, kFrame);
    const double over = (stage.time - 0.8) / 0.5;
    const struct {
        int tag;
        double degrees;
    } turns[] = {{333, -20}, {555, -10}, {444, 20}, {666, 10}, {777, 0}};
    for (const auto& t : turns) {
        EXPECT_NEAR(zombie->getChildByTag(t.tag)->getRotation(), t.degrees * (1 - over), 0.02)
            << t.tag;
    }
}

TEST(EnemyBite, SetEatingPlayerStartsAndEndsBitesOnlyOnChange) {
    struct Step {
        bool on;
        // The return value marks only the start of a bite. Ending one returns false even though it
        // resets the figure, as the fourth step shows.
        bool result;
        bool eating;
        bool resets;  // walking is cleared and the figure's loop restarts
    };
    const Step steps[] = {{false, false, false, false}, {true, true, true, true},
                          {true, false, true, false},   {false, false, false, true},
                          {false, false, false, false}, {true, true, true, true}};
    FigureStage stage;
    Enemy* zombie = stage.add(4);
    for (const Step& s : steps) {
        stage.advance(0.61, kFrame);
        // Set by hand so that a reset shows as the flag being cleared, and a call without a change
        // as the flag left alone.
        walking = true;
        const size_t actions = zombie->getNumberOfRunningActions();
        EXPECT_EQ(zombie->setEatingPlayer(s.on), s.result);
        EXPECT_EQ(zombie->isEatingPlayer(), s.eating);
        EXPECT_EQ(walking, !s.resets);
        EXPECT_EQ(zombie->getNumberOfRunningActions(), s.resets ? 1u : actions);
    }
}

TEST(EnemyBite, EndingABiteWalksAgainAfterTheGlide) {
    FigureStage stage;
    Enemy* zombie = stage.add(1);
    zombie->setEatingPlayer(true);
    stage.advance(1.7, kFrame);
    zombie->setEatingPlayer(false);
    EXPECT_FALSE(walking);
    // Stops after 17 frames, one short of the 0.3 s glide; the single tick that follows completes
    // it and must start the walk.
    stage.advance(0.3 - kFrame, kFrame);
    EXPECT_FALSE(walking);
    stage.tick(kFrame);
    EXPECT_TRUE(walking);
    const double w = zombie->getContentSize().width;
    expectSwing(stage, zombie, 111, 0.3 * w, 777, 20.0, stage.time, 1.0, 10.0, kFrame);
}

TEST(EnemySwim, FeetFadeOutInWaterAndBackOutside) {
    FigureStage stage;
    Enemy* zombie = stage.add(4);
    zombie->setSwimZombie(true);
    EXPECT_TRUE(zombie->isSwiming());
    // The fade to nothing takes 1 s, so half of 255 is left here.
    stage.advance(0.5, kFrame);
    EXPECT_NEAR(zombie->getChildByTag(111)->getOpacity(), 128, 3);
    stage.advance(0.5, kFrame);
    for (int tag : {111, 222})
        EXPECT_EQ(zombie->getChildByTag(tag)->getOpacity(), 0);
    for (int tag : {333, 444, 555, 666, 777})
        EXPECT_EQ(zombie->getChildByTag(tag)->getOpacity(), 255);
    zombie->setSwimZombie(false);
    EXPECT_FALSE(zombie->isSwiming());
    stage.advance(0.5, kFrame);
    for (int tag : {111, 222})
        EXPECT_EQ(zombie->getChildByTag(tag)->getOpacity(), 255);
}

TEST(EnemySwim, ABiteInWaterGivesOpaqueFeetButKeepsSwimming) {
    FigureStage stage;
    Enemy* zombie = stage.add(4);
    zombie->setSwimZombie(true);
    stage.advance(1.0, kFrame);
    // No frame runs between this call and the checks, so the feet must turn opaque at once, while
    // the swimming state stays as it was.
    zombie->setEatingPlayer(true);
    EXPECT_TRUE(zombie->isSwiming());
    EXPECT_EQ(zombie->getChildByTag(111)->getOpacity(), 255);
    EXPECT_EQ(zombie->getChildByTag(222)->getOpacity(), 255);
}
