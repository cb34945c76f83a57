// Fire flicker (random draws in their fixed order) and the water's waves.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "FigureStage.h"
#include "core/nodes/Sprite.h"
#include "figures/Fire.h"
#include "figures/Water.h"
#include "system/Random.h"

using figures_test::FigureStage;

namespace {

// Checks the fire by predicting its random draws and the water by sampling its waves at their
// turning points. For the prediction, a replay seeds the global random generator and records
// targets and opacities; the generator is then seeded again before the fire is created, so both
// consume the same sequence. FigureStage supplies the clock, and frame lengths that do not divide
// a second evenly show whether steps and slides keep time over long runs.
constexpr float kFrame = 1.0f / 60;
constexpr uint64_t kSeed = 77;

/// One flicker target of one flame.
struct FlameStep {
    mv::Vec2 target;
    int opacity;
};

// The lowest bit decides: odd draws give -1, even ones 1.
int sign(uint32_t value) {
    return (value & 1u) ? -1 : 1;
}

/// Replays the random draws of `steps` flicker steps: three flames each.
std::vector<FlameStep> expectedSteps(int steps, double w, double h) {
    // Reseeds the generator shared with the fire, so a caller must seed again before creating one.
    mv::Random::seed(kSeed);
    std::vector<FlameStep> out;
    for (int i = 0; i < steps; ++i) {
        for (int flame = 0; flame < 3; ++flame) {
            // Each flame takes five draws per step: distance, two for direction, opacity size and
            // opacity sign. One draw more or fewer would shift all later values.
            const uint32_t r = mv::Random::next() % 10;
            int sx = 1;
            int sy = 1;
            if (flame == 0) {
                sx = sign(mv::Random::next());
                sy = sign(mv::Random::next());
            } else {
                const uint32_t u = mv::Random::next();
                const uint32_t v = mv::Random::next();
                // Left if either draw is odd, which holds for three of the four parity pairs. sy
                // stays 1, so these flames never sink below the centre.
                sx = ((u | v) & 1u) ? -1 : 1;
            }
            // Both offsets scale with the width, not the height: for w 100 and r 9 the flame lies
            // 9 units off on each axis.
            const mv::Vec2 target(static_cast<float>(0.5 * w + sx * w * 0.01 * r),
                                  static_cast<float>(0.5 * h + sy * w * 0.01 * r));
            // t runs from 0 to 49, so the opacity lies between 79 and 177.
            const auto t = static_cast<int>(mv::Random::next() % 50);
            const int s = sign(mv::Random::next());
            out.push_back({target, 128 + s * t});
        }
    }
    return out;
}

}  // namespace

TEST(Fire, StartsWithThreeFlamesAtTheCentreFlickering) {
    FigureStage stage;
    Fire* fire = Fire::create();
    ASSERT_NE(fire, nullptr);
    const mv::Size size = fire->getContentSize();
    EXPECT_EQ(size, mv::Sprite::create("TileGameResources/empty_92.png")->getContentSize());
    EXPECT_EQ(fire->getChildrenCount(), 3u);
    for (int tag : {11, 22, 33}) {
        mv::Node* flame = fire->getChildByTag(tag);
        ASSERT_NE(flame, nullptr);
        EXPECT_EQ(flame->getLocalZOrder(), 1);
        EXPECT_EQ(flame->getOpacity(), 128);
        EXPECT_EQ(flame->getPosition(), mv::Vec2(size.width * 0.5f, size.height * 0.5f));
        EXPECT_EQ(flame->getNumberOfRunningActions(), 2u);
    }
    EXPECT_EQ(fire->getNumberOfRunningActions(), 1u);
}

TEST(Fire, FlamesReachTheTargetsOfTheDrawsInTheirFixedOrder) {
    FigureStage stage;
    constexpr int kSteps = 400;
    const mv::Size size = mv::Sprite::create("TileGameResources/empty_92.png")->getContentSize();
    const double w = size.width;
    const double h = size.height;
    // The fire draws nothing else, so replaying the seed gives its targets.
    const std::vector<FlameStep> expected = expectedSteps(kSteps, w, h);
    mv::Random::seed(kSeed);
    Fire* fire = Fire::create();
    stage.scene->addChild(fire);

    int leftOfCentre = 0;
    int sideways = 0;
    int lowest = 255;
    int highest = 0;
    for (int step = 0; step < kSteps; ++step) {
        stage.advance(1.0, kFrame);
        for (int flame = 0; flame < 3; ++flame) {
            // Three entries per step in tag order: step 2, flame 1 is entry 7 and belongs to tag
            // 22.
            const FlameStep& e = expected[static_cast<size_t>(step * 3 + flame)];
            mv::Node* node = fire->getChildByTag(11 * (flame + 1));
            ASSERT_NEAR(node->getPositionX(), e.target.x, 1e-3) << "step " << step;
            ASSERT_NEAR(node->getPositionY(), e.target.y, 1e-3) << "step " << step;
            ASSERT_EQ(node->getOpacity(), e.opacity) << "step " << step;
            const double dx = node->getPositionX() - 0.5 * w;
            const double dy = node->getPositionY() - 0.5 * h;
            EXPECT_LE(std::fabs(dx), 0.09 * w + 1e-3);
            EXPECT_NEAR(std::fabs(dx), std::fabs(dy), 1e-3);
            if (flame > 0) {
                EXPECT_GE(dy, -1e-4);
                // A distance draw of 0 leaves the flame at the centre, on neither side, so it
                // stays out of the ratio.
                if (std::fabs(dx) > 1e-3) {
                    ++sideways;
                    leftOfCentre += dx < 0 ? 1 : 0;
                }
            }
            lowest = std::min(lowest, static_cast<int>(node->getOpacity()));
            highest = std::max(highest, static_cast<int>(node->getOpacity()));
        }
    }
    EXPECT_NEAR(static_cast<double>(leftOfCentre) / sideways, 0.75, 0.05);
    EXPECT_GE(lowest, 79);
    EXPECT_LE(highest, 177);
    // The observed extremes must also come near the limits 79 and 177, or a flame with constant
    // opacity would pass.
    EXPECT_LE(lowest, 85);
    EXPECT_GE(highest, 171);
}

TEST(Fire, FlameElevenDriftsIntoEveryQuadrant) {
    FigureStage stage;
    Fire* fire = Fire::create();
    stage.scene->addChild(fire);
    const mv::Vec2 centre(fire->getContentSize().width * 0.5f,
                          fire->getContentSize().height * 0.5f);
    bool seen[2][2] = {{false, false}, {false, false}};
    for (int step = 0; step < 200; ++step) {
        stage.advance(1.0, kFrame);
        const mv::Vec2 d = fire->getChildByTag(11)->getPosition() - centre;
        // A flame exactly at the centre belongs to no quadrant and would otherwise count as right
        // and up.
        if (d.isZero())
            continue;
        seen[d.x < 0 ? 0 : 1][d.y < 0 ? 0 : 1] = true;
    }
    for (auto& row : seen) {
        for (bool quadrant : row)
            EXPECT_TRUE(quadrant);
    }
}

TEST(Fire, KeepsFlickeringEverySecondWithOddFrameTimes) {
    FigureStage stage;
    Fire* fire = Fire::create();
    stage.scene->addChild(fire);
    mv::Node* flame = fire->getChildByTag(22);
    int moves = 0;
    mv::Vec2 last = flame->getPosition();
    // A second is about 46.9 of these frames, so steps end between frame boundaries; the 5633
    // frames cover nearly two minutes.
    for (int frame = 0; frame < static_cast<int>(120.0 / 0.0213); ++frame) {
        stage.tick(0.0213f);
        // Checked after each frame, so a gap between one flicker step and the next would show.
        EXPECT_EQ(flame->getNumberOfRunningActions(), 2u);
        if (!(flame->getPosition() == last))
            ++moves;
        last = flame->getPosition();
    }
    EXPECT_GT(moves, 0);
    EXPECT_EQ(fire->getNumberOfRunningActions(), 1u);
}

TEST(Water, WavesSlideToAndFroAndMeetTheirStartsEveryThreeSeconds) {
    for (float dt : {kFrame, 0.007f}) {
        SCOPED_TRACE(dt);
        FigureStage stage;
        Water* water = Water::create();
        ASSERT_NE(water, nullptr);
        stage.scene->addChild(water);
        const double w = water->getContentSize().width;
        const double h = water->getContentSize().height;
        ASSERT_EQ(water->getChildrenCount(), 2u);
        mv::Node* a = water->getChildren()[0];
        mv::Node* b = water->getChildren()[1];
        const mv::Vec2 startA(static_cast<float>(0.38 * w), static_cast<float>(0.3 * h));
        const mv::Vec2 startB(static_cast<float>(0.62 * w), static_cast<float>(0.7 * h));
        EXPECT_EQ(a->getPosition(), startA);
        EXPECT_EQ(b->getPosition(), startB);
        EXPECT_EQ(a->getLocalZOrder(), 0);
        EXPECT_EQ(a->getTag(), mv::Node::INVALID_TAG);
        // One frame of sliding at most away from the turning points.
        const double slack = 0.24 * w / 1.5 * dt + 1e-3;
        // Sixty periods make 180 s; the slack stays one frame wide throughout, so drift adding up
        // from period to period would fail.
        for (int period = 1; period <= 60; ++period) {
            stage.advanceTo(3.0 * period - 1.5, dt);
            EXPECT_NEAR(a->getPositionX(), 0.62 * w, slack) << period;
            EXPECT_NEAR(b->getPositionX(), 0.38 * w, slack) << period;
            stage.advanceTo(3.0 * period, dt);
            EXPECT_NEAR(a->getPositionX(), startA.x, slack) << period;
            EXPECT_NEAR(b->getPositionX(), startB.x, slack) << period;
            EXPECT_EQ(a->getPositionY(), startA.y);
            EXPECT_EQ(b->getPositionY(), startB.y);
        }
    }
}
