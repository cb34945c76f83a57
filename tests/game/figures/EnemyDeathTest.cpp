// The three deaths: which parts go when, and the corpse images that stay.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FigureStage.h"
#include "core/nodes/Sprite.h"
#include "core/render/Texture.h"

using figures_test::centreOf;
using figures_test::FigureStage;

namespace {

constexpr float kFrame = 1.0f / 60;

/// The untagged child showing `file`, or null.
mv::Sprite* imageChild(const Enemy* figure, const std::string& file) {
    // Looks at direct children only. The seven body parts carry tags, so a match without a tag is
    // an image that a death has added. The texture is checked before the file name is asked for.
    for (mv::Node* child : figure->getChildren()) {
        auto* sprite = dynamic_cast<mv::Sprite*>(child);
        if (sprite && sprite->getTag() == mv::Node::INVALID_TAG && sprite->getTexture() &&
            sprite->getFileName() == file) {
            return sprite;
        }
    }
    return nullptr;
}

bool hasPart(const Enemy* figure, int tag) {
    return figure->getChildByTag(tag) != nullptr;
}

}  // namespace

TEST(EnemyDeath, SinkingRemovesThePartsFromTheFeetUpWhileShrinking) {
    struct Moment {
        double at;
        // Parts go in pairs, but the head goes alone; its tag stands twice to fill the row.
        int goneTags[2];
    };
    const Moment moments[] = {
        {0.4, {111, 222}}, {0.8, {333, 444}}, {1.2, {555, 666}}, {1.6, {777, 777}}};
    // 0.4 s is exactly 24 frames of 1/60 s, but no whole number of 0.007 s steps. The second
    // length shows that the parts go at the first frame past the moment, even when no frame lands
    // on it.
    for (float dt : {kFrame, 0.007f}) {
        SCOPED_TRACE(dt);
        FigureStage stage;
        Enemy* zombie = stage.add(2);
        // Some walking first, so the death starts from the middle of a stride.
        stage.advance(0.35, dt);
        const double start = stage.time;
        zombie->sinkZombie();
        for (const Moment& m : moments) {
            // One frame before the moment the pair is still there, at the moment it is gone.
            while (stage.time + dt < start + m.at - 1e-6)
                stage.tick(dt);
            for (int tag : m.goneTags)
                EXPECT_TRUE(hasPart(zombie, tag)) << tag << " before " << m.at;
            stage.tick(dt);
            for (int tag : m.goneTags)
                EXPECT_FALSE(hasPart(zombie, tag)) << tag << " at " << m.at;
            // The scale falls evenly from 1 to 0.5 over 1.5 s: about 0.867 at 0.4 s, 0.6 at 1.2 s.
            // At 1.6 s the min holds it at 0.5.
            EXPECT_NEAR(zombie->getScale(), 1.0 - 0.5 * std::min(m.at / 1.5, 1.0), 0.01);
        }
        EXPECT_EQ(zombie->getChildrenCount(), 0u);
        EXPECT_EQ(zombie->getScale(), 0.5f);
        stage.advance(2.5, dt);
        EXPECT_EQ(zombie->getNumberOfRunningActions(), 0u);
        // The emptied figure is not taken out of the scene by its own death.
        EXPECT_EQ(zombie->getParent(), stage.scene);
    }
}

TEST(EnemyDeath, SinkingReachesHalfScaleAtOneAndAHalfSeconds) {
    FigureStage stage;
    Enemy* zombie = stage.add(1);
    zombie->sinkZombie();
    stage.advance(0.75, kFrame);
    EXPECT_NEAR(zombie->getScale(), 0.75f, 0.01f);
    // Ends one frame short of 1.5 s, so the next tick is the one that has to reach exactly 0.5.
    stage.advance(0.75 - kFrame, kFrame);
    EXPECT_GT(zombie->getScale(), 0.5f);
    stage.tick(kFrame);
    EXPECT_EQ(zombie->getScale(), 0.5f);
}

TEST(EnemyDeath, BurningReplacesThePartsByACharredBody) {
    FigureStage stage;
    Enemy* zombie = stage.add(3);
    stage.advance(0.6, kFrame);
    zombie->burstInFlames();
    mv::Sprite* charred = imageChild(zombie, "TileGameResources/zombie_burned.png");
    ASSERT_NE(charred, nullptr);
    EXPECT_EQ(charred->getLocalZOrder(), 0);
    EXPECT_EQ(charred->getOpacity(), 0);
    EXPECT_EQ(charred->getPosition(), centreOf(zombie));
    stage.advance(0.4 - kFrame, kFrame);
    // Seven parts and the charred body, which is fading in over them. One frame later, at 0.4 s,
    // all the parts go at once.
    EXPECT_EQ(zombie->getChildrenCount(), 8u);
    stage.tick(kFrame);
    EXPECT_EQ(zombie->getChildrenCount(), 1u);
    EXPECT_LT(charred->getOpacity(), 255);
    // One second after the start the charred body is opaque, and it stays as the only child.
    stage.advance(0.6, kFrame);
    EXPECT_EQ(charred->getOpacity(), 255);
    stage.advance(3.0, kFrame);
    EXPECT_EQ(zombie->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(zombie->getChildrenCount(), 1u);
}

TEST(EnemyDeath, SpikesKeepTheBodyAtRestUnderAndOverBlood) {
    FigureStage stage;
    Enemy* hero = stage.add(0);
    // Sets the hero walking, so that the checks below can show one zombie's death stopping the
    // hero as well.
    hero->walk();
    Enemy* zombie = stage.add(6);
    stage.advance(0.45, kFrame);
    zombie->spikeZombie();
    EXPECT_FALSE(walking);
    EXPECT_FALSE(hero->isWalking());
    mv::Sprite* under = imageChild(zombie, "TileGameResources/zombie_blood.png");
    mv::Sprite* over = imageChild(zombie, "TileGameResources/zombie_blood1.png");
    ASSERT_NE(under, nullptr);
    ASSERT_NE(over, nullptr);
    EXPECT_EQ(under->getLocalZOrder(), 0);
    EXPECT_EQ(over->getLocalZOrder(), 5);
    EXPECT_EQ(under->getPosition(), centreOf(zombie));
    EXPECT_EQ(over->getPosition(), centreOf(zombie));
    // The last child is drawn last, which puts this blood over the head.
    EXPECT_EQ(zombie->getChildren().back(), over);  // drawn above the head

    stage.advance(0.8, kFrame);
    EXPECT_EQ(over->getOpacity(), 0);
    stage.advance(0.2, kFrame);
    EXPECT_EQ(under->getOpacity(), 255);
    // 51 is a fifth of 255: the upper blood starts to fade in at 0.8 s and takes one second, so
    // 0.2 s of it have passed. It is opaque at 1.8 s.
    EXPECT_NEAR(over->getOpacity(), 51, 3);
    stage.advance(0.8, kFrame);
    EXPECT_EQ(over->getOpacity(), 255);
    for (int tag : Enemy::kPartTags) {
        ASSERT_TRUE(hasPart(zombie, tag)) << tag;
        // Back at the centre without rotation: the body rests in its neutral pose, not in the
        // stride it was caught in.
        EXPECT_NEAR(zombie->getChildByTag(tag)->getPositionX(), centreOf(zombie).x, 1e-3);
        EXPECT_NEAR(zombie->getChildByTag(tag)->getRotation(), 0.0f, 1e-3);
    }
    stage.advance(5.0, kFrame);
    // Seven parts and two blood images remain for good, unlike in the other two deaths, which
    // remove the parts.
    EXPECT_EQ(zombie->getChildrenCount(), 9u);
}
