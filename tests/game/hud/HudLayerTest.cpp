// The level's display layer: layout on a 1920 × 1080 screen, the counters'
// flashes, the coin icon beside its counter and the blood pulse.

#include <gtest/gtest.h>

#include <string>

#include "EngineTestHarness.h"
#include "core/nodes/Label.h"
#include "core/nodes/Scene.h"
#include "core/nodes/Sprite.h"
#include "core/render/Texture.h"
#include "hud/HudLayer.h"

namespace {

// Drives a HudLayer through numCollectedChanged, enemyKilled and blead, and reads text, place,
// opacity and running actions off its child nodes. HudStage finds those children once, by what
// they show right after creation, and then steps the harness on a clock of its own. The cases call
// the layer at a chosen moment, advance to later ones and compare with the expected fade, so
// moments must be given in rising order.
constexpr float kFrame = 1.0f / 60;
constexpr float kWidth = 1920;
constexpr float kHeight = 1080;

/// A running scene with a display layer in it, and its children by kind.
class HudStage {
  public:
    HudStage() : harness(mv::Size(kWidth, kHeight)) {
        mv::Scene* scene = mv::Scene::create();
        hud = HudLayer::create();
        scene->addChild(hud, 2);
        harness.run(scene);
        // Must run before a counter changes: the coin label is recognised by its initial text "0",
        // and a label with other text, such as "0 / 4", becomes kills. A child that is not found
        // leaves its pointer null.
        for (mv::Node* child : hud->getChildren()) {
            if (auto* label = dynamic_cast<mv::Label*>(child)) {
                (label->getString() == "0" ? coins : kills) = label;
            } else if (auto* sprite = dynamic_cast<mv::Sprite*>(child)) {
                const std::string& file = sprite->getFileName();
                (file == "TileGameResources/coin.png" ? icon : blood) = sprite;
            }
        }
    }

    /// Runs frames until `seconds` have passed since the stage started.
    void advanceTo(double seconds, float dt = kFrame) {
        // The margin keeps summed rounding errors from adding an extra frame; a moment already
        // passed runs none.
        while (time < seconds - 1e-6) {
            harness.step(1, dt);
            time += dt;
        }
    }

    /// The icon's right edge and the coin counter's left edge on screen.
    float iconRight() const {
        return icon->getPositionX() + icon->getContentSize().width * icon->getScale() / 2;
    }
    float coinsLeft() const {
        return coins->getPositionX() - coins->getContentSize().width * coins->getScale() / 2;
    }

    mv::test::EngineTestHarness harness;
    HudLayer* hud = nullptr;
    mv::Label* coins = nullptr;
    mv::Label* kills = nullptr;
    mv::Sprite* icon = nullptr;
    mv::Sprite* blood = nullptr;
    double time = 0.0;
};

}  // namespace

TEST(HudLayout, CountersSitLowAtOneEighthFromEachSideScaledToAOneTwentiethHeight) {
    HudStage stage;
    ASSERT_NE(stage.coins, nullptr);
    ASSERT_NE(stage.kills, nullptr);
    ASSERT_NE(stage.icon, nullptr);
    ASSERT_NE(stage.blood, nullptr);
    EXPECT_EQ(stage.kills->getString(), "0 / 4");
    for (mv::Label* label : {stage.coins, stage.kills}) {
        EXPECT_EQ(label->getFontFile(), "fonts/DIGITALDREAM.ttf");
        EXPECT_EQ(label->getFontSize(), 35.0f);
        EXPECT_EQ(label->getTextColor(), (mv::Color4B{0, 0, 0, 255}));
        EXPECT_EQ(label->getLocalZOrder(), 3);
        const float c = label->getContentSize().height;
        // The height here is the unscaled one, while the next check makes the scaled height 1080 /
        // 20 = 54.
        EXPECT_FLOAT_EQ(label->getPositionY(), c / 2 + 40);
        EXPECT_FLOAT_EQ(label->getContentSize().height * label->getScale(), kHeight / 20);
        EXPECT_EQ(label->getAnchorPoint(), mv::Vec2(0.5f, 0.5f));
    }
    EXPECT_FLOAT_EQ(stage.coins->getPositionX(), 7 * kWidth / 8);
    EXPECT_FLOAT_EQ(stage.kills->getPositionX(), kWidth / 8);

    EXPECT_EQ(stage.icon->getLocalZOrder(), 2);
    EXPECT_FLOAT_EQ(stage.icon->getContentSize().height * stage.icon->getScale(), kHeight / 20);
    EXPECT_EQ(stage.icon->getPositionY(), stage.coins->getPositionY());
    EXPECT_LT(stage.icon->getPositionX(), stage.coinsLeft());

    EXPECT_EQ(stage.blood->getLocalZOrder(), 5);
    EXPECT_EQ(stage.blood->getPosition(), mv::Vec2(kWidth / 2, kHeight / 2));
    // Width and height are scaled separately, so the picture covers the screen whatever its own
    // proportions.
    EXPECT_FLOAT_EQ(stage.blood->getContentSize().width * stage.blood->getScaleX(), kWidth);
    EXPECT_FLOAT_EQ(stage.blood->getContentSize().height * stage.blood->getScaleY(), kHeight);
}

TEST(HudLayout, NothingShowsUntilACounterChanges) {
    HudStage stage;
    // The blood pulse repeats without end, so one started on creation would still be running here.
    stage.advanceTo(12.0);
    for (mv::Node* node : stage.hud->getChildren()) {
        EXPECT_EQ(node->getOpacity(), 0);
        EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    }
}

TEST(HudCoins, ANewCountFlashesInForTwoSecondsAndOutForTwo) {
    for (float dt : {kFrame, 0.007f}) {
        SCOPED_TRACE(dt);
        HudStage stage;
        stage.hud->numCollectedChanged(1);
        EXPECT_EQ(stage.coins->getString(), "1");
        struct Moment {
            double at;
            int opacity;
            int tolerance;
        };
        // 255 over two seconds is 127.5 a second, hence 128 at 1 s; one 1/60 s frame moves it by
        // about 2, which the tolerances of 4 absorb. Long after the end the value must be exactly
        // 0.
        const Moment moments[] = {
            {1.0, 128, 4}, {2.0, 255, 2}, {3.0, 128, 4}, {4.0, 0, 2}, {9.0, 0, 0}};
        for (const Moment& m : moments) {
            stage.advanceTo(m.at, dt);
            EXPECT_NEAR(stage.coins->getOpacity(), m.opacity, m.tolerance) << m.at;
            EXPECT_NEAR(stage.icon->getOpacity(), m.opacity, m.tolerance) << m.at;
        }
        EXPECT_EQ(stage.kills->getOpacity(), 0);
    }
}

TEST(HudCoins, TheIconStaysOneIconWidthLeftOfTheCounterAsItWidens) {
    HudStage stage;
    float lastX = 0;
    for (int count : {1, 9, 10, 100}) {
        stage.hud->numCollectedChanged(count);
        EXPECT_EQ(stage.coins->getString(), std::to_string(count));
        EXPECT_FLOAT_EQ(stage.coins->getPositionX(), 7 * kWidth / 8);
        EXPECT_FLOAT_EQ(stage.coins->getPositionY(), stage.coins->getContentSize().height / 2 + 40);
        const float iconWidth = stage.icon->getContentSize().width * stage.icon->getScale();
        // Both widths are scaled. The icon's centre lies one icon width from the counter, leaving
        // a gap of half an icon.
        EXPECT_FLOAT_EQ(stage.icon->getPositionX(), stage.coinsLeft() - iconWidth);
        EXPECT_EQ(stage.icon->getPositionY(), stage.coins->getPositionY());
        EXPECT_LT(stage.iconRight(), stage.coinsLeft());
        // The counter keeps its centre, so the second digit moves its left edge, and the icon with
        // it, to the left.
        if (count == 10) {
            EXPECT_LT(stage.icon->getPositionX(), lastX);
        }
        lastX = stage.icon->getPositionX();
    }
}

TEST(HudCoins, CoinsWithinFourSecondsGiveOverlappingFlashes) {
    HudStage stage;
    stage.hud->numCollectedChanged(1);
    stage.advanceTo(3.0);
    stage.hud->numCollectedChanged(2);
    // One frame on, both flashes are live: the first runs from 0 to 4 s, the second from 3 to 7 s.
    stage.advanceTo(3.0 + kFrame);
    EXPECT_EQ(stage.coins->getNumberOfRunningActions(), 2u);
    EXPECT_EQ(stage.icon->getNumberOfRunningActions(), 2u);
    stage.advanceTo(4.0);
    EXPECT_EQ(stage.coins->getNumberOfRunningActions(), 1u);
    stage.advanceTo(7.0);
    EXPECT_EQ(stage.coins->getOpacity(), 0);
    EXPECT_EQ(stage.coins->getNumberOfRunningActions(), 0u);
}

TEST(HudKills, ShowsKillsOfTotalCentredAtOneEighth) {
    HudStage stage;
    struct KillCase {
        int killed;
        int total;
        const char* text;
    };
    const KillCase cases[] = {{1, 6, "1 / 6"}, {3, 6, "3 / 6"}, {12, 30, "12 / 30"}};
    for (const KillCase& c : cases) {
        // No frame runs between the calls, so the three flashes start together, peak at 2 s and
        // end at 4 s.
        stage.hud->enemyKilled(c.killed, c.total);
        EXPECT_EQ(stage.kills->getString(), c.text);
        EXPECT_FLOAT_EQ(stage.kills->getPositionX(), kWidth / 8);
        EXPECT_FLOAT_EQ(stage.kills->getPositionY(), stage.kills->getContentSize().height / 2 + 40);
    }
    EXPECT_EQ(stage.kills->getNumberOfRunningActions(), 3u);
    stage.advanceTo(2.0);
    EXPECT_EQ(stage.kills->getOpacity(), 255);
    EXPECT_EQ(stage.coins->getOpacity(), 0);
    EXPECT_EQ(stage.icon->getOpacity(), 0);
    stage.advanceTo(4.0);
    EXPECT_EQ(stage.kills->getOpacity(), 0);
}

TEST(HudBlood, PulsesBetweenTwentyAndAHundredOnceStarted) {
    HudStage stage;
    stage.hud->blead();
    // The pulse climbs for 1.5 s and sinks for 1.5 s, so 60 s closes the twentieth round and 61.5
    // s is a peak again.
    const struct {
        double at;
        int opacity;
    } moments[] = {{1.5, 100}, {3.0, 20}, {4.5, 100}, {6.0, 20}, {60.0, 20}, {61.5, 100}};
    for (const auto& m : moments) {
        stage.advanceTo(m.at);
        EXPECT_NEAR(stage.blood->getOpacity(), m.opacity, 1) << m.at;
        // A second call while the pulse runs must not add another action, which the count of 1 at
        // the end confirms.
        if (m.at == 3.0)
            stage.hud->blead();
    }
    EXPECT_EQ(stage.blood->getNumberOfRunningActions(), 1u);
}
