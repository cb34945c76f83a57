// The figure index gives the probes exactly the answers of testing every
// zombie's box: over seeded random scenes, while zombies move one by one, and
// over thousands of frames of play.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

#include "LevelTestFixture.h"
#include "system/Random.h"

namespace {

/// Random zombie boxes and probe points over a map and a margin around it.
class SceneMaker {
  public:
    SceneMaker(uint32_t seed, const mv::Size& level) : _rng(seed), _level(level) {}

    /// A position on or near the map; some on whole tiles, some off the map.
    mv::Vec2 position() {
        switch (pick(4)) {
            case 0:
                return mv::Vec2(std::round(coordinate(_level.width) / 16) * 16,
                                std::round(coordinate(_level.height) / 16) * 16);
            case 1:
                return mv::Vec2(coordinate(_level.width) * 3 - _level.width,
                                coordinate(_level.height) * 3 - _level.height);
            default:
                return mv::Vec2(coordinate(_level.width), coordinate(_level.height));
        }
    }

    /// A rotation: right angles, eighths, any angle, or far beyond a turn.
    float rotation() {
        switch (pick(4)) {
            case 0:
                return 90.0f * static_cast<float>(pick(4));
            case 1:
                return 45.0f * static_cast<float>(pick(8));
            case 2:
                return std::uniform_real_distribution<float>(-7200, 7200)(_rng);
            default:
                return std::uniform_real_distribution<float>(0, 360)(_rng);
        }
    }

    /// A scale: mostly 1, else shrunk as when sinking, zero, mirrored or grown.
    float scale() {
        const float scales[] = {1, 1, 1, 0, -1, 2.5f};
        const int chosen = pick(7);
        return chosen < 6 ? scales[chosen] : std::uniform_real_distribution<float>(0.05f, 1)(_rng);
    }

    /// A probe point: anywhere, on a box edge or corner, just beside one, or on a cell border.
    mv::Vec2 point(const std::vector<Enemy*>& zombies) {
        const int kind = pick(5);
        if (kind == 0 || zombies.empty())
            return mv::Vec2(coordinate(_level.width) * 1.2f - 32, coordinate(_level.height) * 1.2f);
        if (kind == 1)
            return mv::Vec2(std::round(coordinate(_level.width) / 32) * 32,
                            std::round(coordinate(_level.height) / 32) * 32);
        const mv::Rect box =
            zombies[static_cast<size_t>(pick(static_cast<int>(zombies.size())))]->getBoundingBox();
        const float xs[] = {box.minX(), box.maxX(), box.midX()};
        const float ys[] = {box.minY(), box.maxY(), box.midY()};
        mv::Vec2 p(xs[pick(3)], ys[pick(3)]);
        if (kind == 3) {
            const float inf = std::numeric_limits<float>::infinity();
            p.x = std::nextafter(p.x, pick(2) ? inf : -inf);
            p.y = std::nextafter(p.y, pick(2) ? inf : -inf);
        }
        return p;
    }

    /// A whole number in [0, n).
    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(_rng); }

  private:
    float coordinate(float extent) {
        return std::uniform_real_distribution<float>(0, extent)(_rng);
    }

    std::mt19937 _rng;
    mv::Size _level;
};

/// Gives a zombie a new random position, rotation and scale.
void scatter(Enemy* zombie, SceneMaker& maker) {
    zombie->setPosition(maker.position());
    zombie->setRotation(maker.rotation());
    zombie->setScale(maker.scale());
}

/// Compares the two figure tests, and the two whole probes for the zombies,
/// at `points` random points for every `who` from the hero to one past the last zombie.
void expectAgreement(RunningLevel& level, SceneMaker& maker, const std::vector<Enemy*>& zombies,
                     int points, int scene) {
    const auto count = static_cast<int>(zombies.size());
    for (int k = 0; k < points; ++k) {
        const mv::Vec2 p = maker.point(zombies);
        for (int who = GameScene::kHero; who <= count; ++who) {
            ASSERT_EQ(level.isFigureAt(p, who), level.isFigureAtByScan(p, who))
                << "scene " << scene << " point (" << p.x << ", " << p.y << ") who " << who;
            // The hero's whole probe would pick coins up, so only zombies probe here.
            if (who != GameScene::kHero) {
                ASSERT_EQ(level.level()->model().positionCollidable(p, who),
                          level.level()->model().positionCollidableByScan(p, who))
                    << "scene " << scene << " point (" << p.x << ", " << p.y << ") who " << who;
            }
        }
    }
}

/// The bits of every zombie's position and rotation, and the hero's position.
std::vector<uint32_t> snapshot(const RunningLevel& level) {
    std::vector<uint32_t> bits;
    for (size_t i = 0; i < level.zombieCount(); ++i) {
        const Enemy* z = level.zombie(i);
        bits.push_back(std::bit_cast<uint32_t>(z->getPosition().x));
        bits.push_back(std::bit_cast<uint32_t>(z->getPosition().y));
        bits.push_back(std::bit_cast<uint32_t>(z->getRotation()));
    }
    bits.push_back(std::bit_cast<uint32_t>(level.hero()->getPosition().x));
    bits.push_back(std::bit_cast<uint32_t>(level.hero()->getPosition().y));
    return bits;
}

}  // namespace

class FigureIndexSceneTest : public LevelTest, public ::testing::WithParamInterface<int> {};

TEST_P(FigureIndexSceneTest, IndexAndScanAgreeOverRandomScenes) {
    RunningLevel level = start(GetParam());
    const mv::Size tile = level.map()->getTileSize();
    const mv::Size tiles = level.map()->getMapSize();
    SceneMaker maker(static_cast<uint32_t>(1000 + GetParam()),
                     mv::Size(tiles.width * tile.width, tiles.height * tile.height));
    for (int scene = 0; scene < 120; ++scene) {
        std::vector<std::pair<int, mv::Vec2>> placed;
        const int count = maker.pick(25);
        for (int i = 0; i < count; ++i)
            placed.emplace_back(1 + maker.pick(6), maker.position());
        std::vector<Enemy*> zombies = level.setZombies(placed);
        for (Enemy* z : zombies) {
            z->setRotation(maker.rotation());
            z->setScale(maker.scale());
            z->setAttacking(maker.pick(2) == 0);
        }
        // Some zombies share a place, as a crowd does.
        if (count > 1)
            zombies[1]->setPosition(zombies[0]->getPosition());
        level.openFigureIndex();
        expectAgreement(level, maker, zombies, 40, scene);
        // Zombies then move one at a time, each refiled, as in a frame.
        for (int moves = 0; moves < 3 * count; ++moves) {
            const auto i = static_cast<size_t>(maker.pick(count));
            scatter(zombies[i], maker);
            level.zombieMoved(i);
            expectAgreement(level, maker, zombies, 4, scene);
        }
        level.closeFigureIndex();
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, FigureIndexSceneTest,
                         ::testing::Values(fixture::kPlayField, fixture::kLargeField));

TEST_F(LevelTest, AClosedIndexLetsProbesSeeZombiesMovedFromOutside) {
    RunningLevel level = start();
    std::vector<Enemy*> zombies = level.setZombies({{1, {100, 100}}, {2, {300, 300}}});
    level.openFigureIndex();
    EXPECT_TRUE(level.isFigureAt({100, 100}, GameScene::kHero));
    level.closeFigureIndex();
    // Moved without refiling, as an action between two frames would.
    zombies[0]->setPosition(mv::Vec2(500, 500));
    EXPECT_FALSE(level.level()->model().positionCollidable({100, 100}, 1));
    EXPECT_TRUE(level.level()->model().positionCollidable({500, 500}, 1));
    // The next update phase refiles everything first.
    level.openFigureIndex();
    EXPECT_FALSE(level.isFigureAt({100, 100}, GameScene::kHero));
    EXPECT_TRUE(level.isFigureAt({500, 500}, GameScene::kHero));
    level.closeFigureIndex();
}

struct PlayCase {
    int level;
    int extraZombies;
    mv::Rect zombiesIn;  // where the extra zombies stand
    mv::Rect goalsIn;    // where the hero's goals lie
    bool onHazards;      // whether zombies stand on the four hazard tiles at the start
    int minDeaths;       // deaths the scenario must bring about to test removals
};
void PrintTo(const PlayCase& c, std::ostream* os) {
    *os << "level " << c.level << " with " << c.extraZombies << " more zombies";
}

/// What one run of a scenario leaves behind.
struct PlayRun {
    /// The zombies and the hero after each frame, in bits.
    std::vector<std::vector<uint32_t>> frames;
    int deaths = 0;
    int heroSteps = 0;
};

class FigureIndexPlayTest : public LevelTest, public ::testing::WithParamInterface<PlayCase> {
  protected:
    static constexpr int kFrames = 3000;
    static constexpr int kTapEvery = 90;

    /// Plays the level with its update called directly for kFrames frames.
    PlayRun play(bool figureIndex) {
        mv::Random::seed(77);
        const PlayCase c = GetParam();
        RunningLevel level = startAgain(c.level);
        level.level()->model().useFigureIndex(figureIndex);
        level.level()->unscheduleUpdate();
        std::mt19937 rng(5);
        const mv::Vec2 spawn = level.hero()->getPosition();
        // First in the list, so that their deaths shift every later zombie.
        if (c.onHazards)
            for (const mv::Vec2& cell :
                 {fixture::kWater, fixture::kFire, fixture::kSpikes, fixture::kWaterAndFire})
                level.level()->placeZombie(1, fixture::centre(cell));
        for (int i = 0; i < c.extraZombies; ++i) {
            mv::Vec2 at = pointIn(c.zombiesIn, rng);
            // None starts on the hero, so that the hero plays a while.
            while (std::fabs(at.x - spawn.x) <= 80 && std::fabs(at.y - spawn.y) <= 80)
                at = pointIn(c.zombiesIn, rng);
            level.level()->placeZombie(1 + i % 6, at);
        }
        PlayRun run;
        for (int frame = 0; frame < kFrames; ++frame) {
            if (frame % kTapEvery == 0)
                level.setGoal(pointIn(c.goalsIn, rng));
            const size_t before = level.zombieCount();
            const mv::Vec2 hero = level.hero()->getPosition();
            level.level()->update(kDt);
            run.deaths += static_cast<int>(before - level.zombieCount());
            run.heroSteps += level.hero()->getPosition() != hero ? 1 : 0;
            run.frames.push_back(snapshot(level));
        }
        return run;
    }

  private:
    static mv::Vec2 pointIn(const mv::Rect& r, std::mt19937& rng) {
        std::uniform_real_distribution<float> x(r.minX(), r.maxX());
        std::uniform_real_distribution<float> y(r.minY(), r.maxY());
        const float px = x(rng);
        return mv::Vec2(px, y(rng));
    }

    /// Runs a fresh scene of `level`: the first one, or in place of the last.
    RunningLevel startAgain(int level) {
        if (_started) {
            settings().setInt(SettingsKeys::kLevel, level);
            mv::Director::getInstance().replaceScene(GameScene::createScene());
            h.step();
            return RunningLevel(RunningLevel::running());
        }
        _started = true;
        return start(level);
    }

    bool _started = false;
};

TEST_P(FigureIndexPlayTest, PlayWithTheIndexMatchesPlayWithTheScanBitForBit) {
    const PlayRun indexed = play(true);
    const PlayRun scanned = play(false);
    ASSERT_EQ(indexed.frames.size(), scanned.frames.size());
    for (size_t frame = 0; frame < indexed.frames.size(); ++frame)
        ASSERT_EQ(indexed.frames[frame], scanned.frames[frame])
            << "the two runs part at frame " << frame;
    EXPECT_EQ(indexed.deaths, scanned.deaths);
    // The scenario really removes zombies and moves the hero among them.
    EXPECT_GE(indexed.deaths, GetParam().minDeaths);
    EXPECT_GT(indexed.heroSteps, 20);
}

INSTANTIATE_TEST_SUITE_P(Levels, FigureIndexPlayTest,
                         ::testing::Values(
                             // The whole play field, crowded.
                             PlayCase{fixture::kPlayField, 20, mv::Rect(16, 16, 608, 608),
                                      mv::Rect(20, 20, 600, 600), false, 0},
                             // Zombies above the hazard row, the hero below it: chasers run in.
                             PlayCase{fixture::kPlayField, 12, mv::Rect(16, 580, 608, 50),
                                      mv::Rect(100, 420, 440, 110), true, 4},
                             // A crowd around the hero on a large empty map.
                             PlayCase{fixture::kLargeField, 150, mv::Rect(400, 200, 2400, 1500),
                                      mv::Rect(1300, 600, 600, 600), false, 0}));
