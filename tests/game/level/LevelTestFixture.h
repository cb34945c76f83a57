#pragma once
// A level built from the test maps of tests/data/level on a 1920 x 1080 view,
// with sound and music on, and the cells of the play field map.

#include <gtest/gtest.h>

#include <memory>

#include "EngineTestHarness.h"
#include "RunningLevel.h"
#include "base/SettingsKeys.h"
#include "core/base/Ref.h"
#include "core/render/RenderView.h"
#include "storage/SettingsStore.h"
#include "system/FileUtils.h"

/// Cells (column, row from the top) and levels of the test maps.
namespace fixture {
constexpr int kPlayField = 1;   // 20 x 20 tiles of 32
constexpr int kLargeField = 2;  // 100 x 60 tiles of 32, spawn (1600, 900)
constexpr float kTile = 32;
constexpr float kPlayFieldHeight = 20 * kTile;
const mv::Vec2 kSpawn(320, 480);
const mv::Vec2 kWater(5, 2);
const mv::Vec2 kFire(7, 2);
const mv::Vec2 kSpikes(9, 2);
const mv::Vec2 kWall(11, 2);
const mv::Vec2 kCoin(13, 2);
const mv::Vec2 kWaterAndFire(15, 2);
const mv::Vec2 kBare(17, 2);           // a meta tile without properties
const mv::Vec2 kCoinBesideWall(3, 8);  // the wall is at (4, 8)

/// Centre of a cell in level points.
inline mv::Vec2 centre(const mv::Vec2& cell) {
    return mv::Vec2(cell.x * kTile + kTile / 2, kPlayFieldHeight - cell.y * kTile - kTile / 2);
}
}  // namespace fixture

/// Builds a level per test; `start(level)` runs its scene for one frame.
class LevelTest : public ::testing::Test {
  protected:
    static constexpr float kDt = 0.016f;

    void SetUp() override {
        mv::FileUtils::addSearchPathFront(MORVANTA_TEST_DATA_DIR "/level");
        settings().setBool(SettingsKeys::kSound, true);
        settings().setBool(SettingsKeys::kMusic, true);
        settings().setInt(SettingsKeys::kTank, 1);
    }

    static mv::SettingsStore& settings() { return mv::SettingsStore::shared(); }

    /// Drops every scene, as after a restart of the process, so that the
    /// next `start` runs a first scene again; the view stays.
    static void restartDirector() { mv::test::EngineTestHarness::restartDirector(); }

    /// Runs the level's scene and returns access to its layer.
    RunningLevel start(int level = fixture::kPlayField) {
        settings().setInt(SettingsKeys::kLevel, level);
        h.run(GameScene::createScene());
        GameScene* layer = RunningLevel::running();
        EXPECT_NE(layer, nullptr);
        return RunningLevel(layer);
    }

    mv::test::EngineTestHarness h{mv::Size(1920, 1080), 77};
};
