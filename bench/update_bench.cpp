// Per-frame cost of the level layer: its update over a fixed seeded scenario
// on level 14, the tile probes and the camera alone, and the update on
// generated maps with 32 to 1024 zombies, with the figure index and, for
// reference, with probes that test every zombie's box; and the whole engine
// tick (update, actions, scheduler, draw submission) on those maps.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <vector>

#include "BenchEngine.h"
#include "LevelFixture.h"
#include "StressMapWriter.h"
#include "core/base/Ref.h"
#include "core/director/Director.h"
#include "level/GameScene.h"
#include "system/FileUtils.h"
#include "system/Random.h"

using mv::bench::BenchEngine;
using mv::bench::LevelFixture;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kScenarioFrames = 3000;
constexpr int kStressFrames = 600;
constexpr int kLargestStressMap = 1024;
constexpr int kLevel = 14;
constexpr int kZombieTypes = 6;

/// What a stress frame times: the level layer's update alone, or the whole
/// engine tick (scheduler with that update, actions, input, then the draw
/// submission: visit, transforms, sort and batching into the render queue).
enum class Timed { Update, WholeTick };

/// A level with `zombies` zombies added to its roster; with `manual` its
/// update is taken out of the scheduler for the benchmark to call itself.
GameScene* startManual(int level, int zombies, bool figureIndex = true, bool manual = true) {
    GameScene* layer = LevelFixture::start(level);
    if (layer == nullptr)
        return nullptr;
    layer->model().useFigureIndex(figureIndex);
    std::vector<mv::Vec2> extra = mv::bench::StressMapWriter::extraZombiePoints(zombies);
    for (size_t i = 0; i < extra.size(); ++i)
        if (layer->placeZombie(static_cast<int>(i % kZombieTypes) + 1, extra[i]) != nullptr)
            ++viso_priesu;
    if (manual)
        layer->unscheduleUpdate();
    return layer;
}

/// One timed frame of `layer`; seconds spent in what `timed` names.
double timedFrame(GameScene* layer, Timed timed) {
    if (timed == Timed::WholeTick) {
        auto start = Clock::now();
        BenchEngine::step();
        mv::Director::getInstance().drawFrame();
        return std::chrono::duration<double>(Clock::now() - start).count();
    }
    BenchEngine::step();
    auto start = Clock::now();
    layer->update(BenchEngine::kFrame);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// Plays `frames` timed frames of the seeded scenario; the level restarts
/// whenever it ends. Returns the seconds spent in what `timed` names.
double playScenario(int frames, int zombies, int& restarts, bool figureIndex = true,
                    Timed timed = Timed::Update) {
    mv::Random::seed(1234);
    LevelFixture scenario;
    bool manual = timed == Timed::Update;
    GameScene* layer = startManual(kLevel, zombies, figureIndex, manual);
    double seconds = 0;
    uint64_t frame = 0;
    for (int done = 0; done < frames && layer != nullptr; ++frame) {
        if (layer->isLevelOver()) {
            // The result screen follows two seconds later; then play again.
            while (LevelFixture::runningLevel() == layer)
                BenchEngine::step();
            layer = startManual(kLevel, zombies, figureIndex, manual);
            ++restarts;
            continue;
        }
        scenario.queueInput(frame);
        seconds += timedFrame(layer, timed);
        ++done;
    }
    return seconds;
}

void BM_Level14Update(benchmark::State& state) {
    BenchEngine engine(nullptr);
    int restarts = 0;
    for (auto _ : state) {
        double seconds = playScenario(kScenarioFrames, 0, restarts);
        state.SetIterationTime(seconds / kScenarioFrames);
        mv::Director::getInstance().reset();
        engine.setDevice(nullptr);
    }
    state.counters["frames"] = kScenarioFrames;
    state.counters["restarts"] = restarts;
}
BENCHMARK(BM_Level14Update)->UseManualTime()->Iterations(3)->Unit(benchmark::kMicrosecond);

/// Seeded level points over the whole map of the running level.
std::vector<mv::Vec2> probePoints(size_t count) {
    std::mt19937 rng(99);
    std::uniform_real_distribution<float> x(0.0f, 34 * 92.0f);
    std::uniform_real_distribution<float> y(0.0f, 22 * 92.0f);
    std::vector<mv::Vec2> points(count);
    for (mv::Vec2& p : points)
        p = {x(rng), y(rng)};
    return points;
}

void BM_Level14ProbeCollidable(benchmark::State& state) {
    BenchEngine engine(nullptr);
    GameScene* layer = startManual(kLevel, 0);
    std::vector<mv::Vec2> points = probePoints(1024);
    auto zombies = static_cast<int>(layer->zombieCount());
    size_t i = 0;
    for (auto _ : state) {
        // Zombie probes only: the hero's probe would pick coins up.
        bool blocked = layer->model().positionCollidable(points[i % points.size()],
                                                         static_cast<int>(i) % zombies);
        benchmark::DoNotOptimize(blocked);
        ++i;
    }
}
BENCHMARK(BM_Level14ProbeCollidable)->Unit(benchmark::kNanosecond);

void BM_Level14ProbeDoubleCheck(benchmark::State& state) {
    BenchEngine engine(nullptr);
    GameScene* layer = startManual(kLevel, 0);
    std::vector<mv::Vec2> points = probePoints(1024);
    size_t i = 0;
    for (auto _ : state) {
        bool blocked = layer->model().positionCollidableDoubleCheck(points[i % points.size()],
                                                                    static_cast<int>(i % 32));
        benchmark::DoNotOptimize(blocked);
        ++i;
    }
}
BENCHMARK(BM_Level14ProbeDoubleCheck)->Unit(benchmark::kNanosecond);

void BM_Level14Camera(benchmark::State& state) {
    BenchEngine engine(nullptr);
    GameScene* layer = startManual(kLevel, 0);
    std::vector<mv::Vec2> points = probePoints(1024);
    size_t i = 0;
    for (auto _ : state) {
        layer->setViewPointCenter(points[i % points.size()]);
        benchmark::ClobberMemory();
        ++i;
    }
}
BENCHMARK(BM_Level14Camera)->Unit(benchmark::kNanosecond);

/// The update (or whole tick) on the stress map with `state.range(0)` zombies.
void stressUpdate(benchmark::State& state, bool figureIndex, Timed timed = Timed::Update) {
    auto zombies = static_cast<int>(state.range(0));
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("morvanta-stress-" + std::to_string(zombies));
    if (!mv::bench::StressMapWriter::write(folder, zombies)) {
        state.SkipWithError("cannot write the stress map");
        return;
    }
    BenchEngine engine(nullptr);
    mv::FileUtils::addSearchPathFront(folder.string());
    int restarts = 0;
    size_t placed = 0;
    for (auto _ : state) {
        double seconds = playScenario(kStressFrames, zombies, restarts, figureIndex, timed);
        if (GameScene* layer = LevelFixture::runningLevel())
            placed = layer->zombieCount();
        state.SetIterationTime(seconds / kStressFrames);
        mv::Director::getInstance().reset();
        engine.setDevice(nullptr);
    }
    state.counters["zombies_left"] = static_cast<double>(placed);
    state.counters["restarts"] = restarts;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

/// A stress run times its frames itself, twice per map.
void timedByHand(benchmark::internal::Benchmark* run) {
    run->UseManualTime()->Iterations(2)->Unit(benchmark::kMicrosecond);
}

/// Every stress map size, 32 to 1024 zombies.
void everyStressMap(benchmark::internal::Benchmark* run) {
    for (int zombies : {32, 128, 512, kLargestStressMap})
        run->Arg(zombies);
    timedByHand(run);
}

void BM_StressUpdate(benchmark::State& state) {
    stressUpdate(state, true);
}
BENCHMARK(BM_StressUpdate)->Apply(everyStressMap);

// The whole engine tick on the same frames, with a render device that takes
// the submitted queue and draws nothing.
void BM_StressTick(benchmark::State& state) {
    stressUpdate(state, true, Timed::WholeTick);
}
BENCHMARK(BM_StressTick)->Apply(everyStressMap);

// The same frames with every probe testing every zombie's box: the cost the
// figure index saves.
void BM_StressUpdateScan(benchmark::State& state) {
    stressUpdate(state, false);
}
BENCHMARK(BM_StressUpdateScan)->Arg(kLargestStressMap)->Apply(timedByHand);

}  // namespace

BENCHMARK_MAIN();
