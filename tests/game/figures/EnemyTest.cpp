// Building figures: parts, sizes, speeds and the plain state accessors.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FigureStage.h"
#include "LogCapture.h"
#include "TempFolder.h"
#include "core/nodes/Sprite.h"
#include "core/render/Texture.h"
#include "system/FileUtils.h"
#include "system/Log.h"

using figures_test::centreOf;
using figures_test::FigureStage;

namespace {

// Gives an empty text for null and for nodes that are not sprites, so a comparison with a file
// name fails instead of crashing.
std::string imageOf(const mv::Node* node) {
    auto* sprite = dynamic_cast<const mv::Sprite*>(node);
    return sprite != nullptr ? sprite->getFileName() : std::string();
}

}  // namespace

TEST(EnemyBuild, EveryTypeHasSevenPartsAtTheCentreInTagOrderAndZOrder) {
    FigureStage stage;
    // Every type takes its size from this one image, whatever its own parts look like.
    const mv::Size body = mv::Sprite::create(Enemy::kBodyImage)->getContentSize();
    struct PartCase {
        int tag;
        int z;
        const char* name;
    };
    // Feet lie lowest, then the two pairs of arm pieces, and the head on top. Left and right share
    // a z value, so the order of adding decides between them.
    const PartCase parts[] = {{111, 1, "right_foot"}, {222, 1, "left_foot"},  {333, 2, "right_arm"},
                              {444, 2, "left_arm"},   {555, 3, "right_arm1"}, {666, 3, "left_arm1"},
                              {777, 4, "head"}};
    for (int type = 0; type <= 6; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        Enemy* enemy = stage.add(type, 2);
        ASSERT_NE(enemy, nullptr);
        EXPECT_EQ(enemy->getContentSize(), body);
        EXPECT_EQ(enemy->getID(), type);
        EXPECT_EQ(enemy->getChildrenCount(), 7u);
        for (const PartCase& part : parts) {
            mv::Node* node = enemy->getChildByTag(part.tag);
            ASSERT_NE(node, nullptr) << part.tag;
            EXPECT_EQ(node->getLocalZOrder(), part.z);
            EXPECT_EQ(node->getAnchorPoint(), mv::Vec2(0.5f, 0.5f));
            // Type 3 with the part "head" gives "TileGameResources/zombie3_head.png"; type 0 uses
            // the player_ pictures.
            std::string expected =
                type == 0 ? std::string("TileGameResources/player_") + part.name
                          : "TileGameResources/zombie" + std::to_string(type) + "_" + part.name;
            // Only the hero's feet, the parts at z 1, depend on the tank number. It is 2 here,
            // which gives "player_right_foot_2.png".
            if (type == 0 && part.z == 1)
                expected += "_2";
            EXPECT_EQ(imageOf(node), expected + ".png");
        }
    }
}

TEST(EnemyBuild, HeroStandsStillAndZombiesWalkFromTheStart) {
    FigureStage stage;
    Enemy* hero = stage.add(0);
    // `walking` is one flag shared by all figures, not a member of the hero.
    EXPECT_FALSE(walking);
    EXPECT_EQ(hero->getNumberOfRunningActions(), 0u);
    for (int tag : Enemy::kPartTags) {
        EXPECT_EQ(hero->getChildByTag(tag)->getPosition(), centreOf(hero));
        EXPECT_EQ(hero->getChildByTag(tag)->getRotation(), 0.0f);
    }
    Enemy* zombie = stage.add(3);
    EXPECT_TRUE(walking);
    // Nobody told the hero to walk: isWalking follows the shared flag, which the new zombie has
    // just set.
    EXPECT_TRUE(hero->isWalking());
    EXPECT_EQ(zombie->getNumberOfRunningActions(), 1u);
}

TEST(EnemyBuild, SpeedByTypeAndHeroTank) {
    FigureStage stage;
    struct SpeedCase {
        int type;
        int tank;
        int speed;
    };
    // The hero has 100 for tanks 0 and 1, 120 for tank 2 and 140 from tank 3 on. The tank does not
    // count for zombies: type 1 keeps 40 even with tank 3, and only type 5 is faster, with 80.
    const SpeedCase cases[] = {{0, 0, 100}, {0, 1, 100}, {0, 2, 120}, {0, 3, 140},
                               {0, 7, 140}, {1, 3, 40},  {2, 1, 40},  {3, 1, 40},
                               {4, 1, 40},  {5, 1, 80},  {6, 1, 40}};
    for (const SpeedCase& c : cases) {
        Enemy* enemy = stage.add(c.type, c.tank);
        EXPECT_EQ(enemy->getSpeed(), c.speed) << "type " << c.type << " tank " << c.tank;
    }
}

TEST(EnemyBuild, HeroFeetAreNamedByTheTankNumberAsRead) {
    FigureStage stage;
    // Tank 0 has the same speed as tank 1 but not the same picture: the 0 goes into the file name
    // as it is.
    Enemy* hero = stage.add(0, 0);
    EXPECT_EQ(imageOf(hero->getChildByTag(111)), "TileGameResources/player_right_foot_0.png");
    EXPECT_EQ(imageOf(hero->getChildByTag(222)), "TileGameResources/player_left_foot_0.png");
}

// The asset folder for the rest of a test, with the hero's pictures except
// the feet of model 2.
class AssetsWithoutModel2Feet {
  public:
    // The current search paths are saved before the body replaces them, so the destructor can put
    // them back.
    AssetsWithoutModel2Feet() : _old(mv::FileUtils::searchPaths()) {
        const std::filesystem::path from =
            std::filesystem::path(MORVANTA_ASSETS_DIR) / "TileGameResources";
        std::filesystem::create_directory(_folder.path() / "TileGameResources");
        for (const auto& entry : std::filesystem::directory_iterator(from)) {
            const std::string name = entry.path().filename().string();
            const bool hero = name.rfind("player_", 0) == 0 || name == "zombie1.png";
            // "foot_2" occurs in the names of both the left and the right foot, so one test leaves
            // out the pair.
            if (hero && name.find("foot_2") == std::string::npos)
                std::filesystem::copy_file(entry.path(),
                                           _folder.path() / "TileGameResources" / name);
        }
        // Replaces the search paths instead of adding to them; otherwise the left-out feet would
        // still be found in the shipped assets.
        mv::FileUtils::setSearchPaths({_folder.path().string()});
    }
    // Runs before the members are destroyed, so the search paths no longer name the temporary
    // folder when it goes.
    ~AssetsWithoutModel2Feet() { mv::FileUtils::setSearchPaths(_old); }

  private:
    std::vector<std::string> _old;
    mv::test::TempFolder _folder{"mv_figures_"};
};

// A stored model past the last one (a damaged store) is read as the last.
TEST(EnemyBuild, ModelPastTheLastIsReadAsTheLastWithALine) {
    FigureStage stage;
    mv::test::LogCapture log;
    Enemy* hero = stage.add(0, 7);
    // Both the picture and the speed are those of model 3, though the 7 was asked for.
    EXPECT_EQ(imageOf(hero->getChildByTag(111)), "TileGameResources/player_right_foot_3.png");
    EXPECT_EQ(hero->getSpeed(), 140);
    EXPECT_EQ(log.count("\"tank\" holds 7"), 1);
}

TEST(EnemyBuild, MissingPartImagesAreLoggedOnceAndTheFigureGoesOnWithoutThem) {
    FigureStage stage;
    AssetsWithoutModel2Feet assets;
    mv::test::LogCapture log;
    Enemy* first = stage.add(0, 2);
    // A second hero with the same missing pictures. It must be built like the first but add no
    // further log lines, hence the counts of 1 below.
    Enemy* second = stage.add(0, 2);
    for (Enemy* hero : {first, second}) {
        ASSERT_NE(hero, nullptr);
        EXPECT_EQ(hero->getChildByTag(111), nullptr);
        EXPECT_EQ(hero->getChildByTag(222), nullptr);
        // Seven parts less the two feet; the parts whose pictures exist are all there.
        EXPECT_EQ(hero->getChildrenCount(), 5u);
    }
    EXPECT_EQ(log.count("player_right_foot_2.png"), 1);
    EXPECT_EQ(log.count("player_left_foot_2.png"), 1);

    // Cleared by hand because the flag is shared. Without this, a value left by another figure
    // could hide what walk() does.
    walking = false;
    first->walk();
    first->eatPlayer();
    // Without feet, walk and eatPlayer do nothing: the flag stays down and no action is started.
    EXPECT_FALSE(walking);
    EXPECT_EQ(first->getNumberOfRunningActions(), 0u);
    first->resetLayers();
    first->sinkZombie();
    // Two seconds reach past the 1.6 s at which a sinking figure loses its head, the last part.
    // The missing feet must not upset the removal of the others.
    stage.advance(2.0, 1.0f / 60);
    EXPECT_EQ(first->getChildrenCount(), 0u);
}

TEST(EnemyBuild, TypesOutsideTheRosterHaveTheBodyButNoParts) {
    FigureStage stage;
    const mv::Size body = mv::Sprite::create(Enemy::kBodyImage)->getContentSize();
    // The nearest values on either side of the valid range 0 to 6.
    for (int type : {7, -1}) {
        walking = false;
        Enemy* enemy = stage.add(type);
        ASSERT_NE(enemy, nullptr);
        // The type is kept as given and not moved into the valid range.
        EXPECT_EQ(enemy->getID(), type);
        EXPECT_EQ(enemy->getContentSize(), body);
        EXPECT_EQ(enemy->getChildrenCount(), 0u);
        // With no parts to move, both calls have to leave the shared flag and the list of actions
        // alone.
        enemy->walk();
        enemy->eatPlayer();
        EXPECT_FALSE(walking);
        EXPECT_EQ(enemy->getNumberOfRunningActions(), 0u);
        stage.advance(1.0, 1.0f / 60);
        EXPECT_EQ(enemy->getChildrenCount(), 0u);
    }
}

TEST(EnemyState, StartsWithoutGoalChaseOrWait) {
    FigureStage stage;
    Enemy* enemy = stage.add(2);
    EXPECT_EQ(enemy->getDesiredLocation(), mv::Vec2(0, 0));
    EXPECT_FALSE(enemy->isAttacking());
    EXPECT_FALSE(enemy->isKliutis());
    EXPECT_EQ(enemy->getTimeToWait(), 0.0f);
    EXPECT_FALSE(enemy->isSwiming());
    EXPECT_FALSE(enemy->isEatingPlayer());
    // Negative and fractional coordinates come back unchanged.
    enemy->setDesiredLocation(mv::Vec2(12.5f, -3.0f));
    EXPECT_EQ(enemy->getDesiredLocation(), mv::Vec2(12.5f, -3.0f));
    enemy->setKliutis(true);
    EXPECT_TRUE(enemy->isKliutis());
}

TEST(EnemyState, SetAttackingReportsOnlyTheStartOfAChase) {
    FigureStage stage;
    Enemy* enemy = stage.add(1);
    struct Step {
        bool on;
        bool result;
        bool after;
    };
    // The result is true only when the state goes from off to on. Repeating true gives false
    // although the chase goes on, and after an end the next true counts as a new start.
    const Step steps[] = {{false, false, false}, {true, true, true},    {true, false, true},
                          {false, false, false}, {false, false, false}, {true, true, true}};
    for (const Step& s : steps) {
        EXPECT_EQ(enemy->setAttacking(s.on), s.result);
        EXPECT_EQ(enemy->isAttacking(), s.after);
    }
}

TEST(EnemyState, WaitingTimeCountsDownWithoutALowerBound) {
    FigureStage stage;
    Enemy* enemy = stage.add(1);
    enemy->setWaitingTime();
    // Each wait starts at three seconds; 1.25 s later 1.75 s are left.
    EXPECT_FLOAT_EQ(enemy->getTimeToWait(), 3.0f);
    enemy->updateTimeToWait(1.25f);
    EXPECT_FLOAT_EQ(enemy->getTimeToWait(), 1.75f);
    enemy->resetWaitingTime();
    enemy->updateTimeToWait(0.5f);
    // Counted from 0 after the reset, so the value goes below zero. Code that waits for the end
    // has to test for zero or less, not for exactly zero.
    EXPECT_FLOAT_EQ(enemy->getTimeToWait(), -0.5f);
}
