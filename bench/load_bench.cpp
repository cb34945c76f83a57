// Level load: GameScene::createScene for levels 1 to 14, cold (every texture
// decoded again after Director::reset) and warm (the same level already
// running, so its textures are cached), beside the bare pugixml parse of
// the same map file.

#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include <chrono>
#include <string>

#include "BenchEngine.h"
#include "LevelFixture.h"
#include "core/base/AutoreleasePool.h"
#include "core/director/Director.h"
#include "core/nodes/Scene.h"
#include "core/render/RenderView.h"
#include "level/GameScene.h"
#include "sdl/SdlRenderDevice.h"
#include "storage/SettingsStore.h"
#include "system/FileUtils.h"

using mv::bench::BenchEngine;
using mv::bench::LevelFixture;

namespace {

using Clock = std::chrono::steady_clock;

/// An engine over a headless SDL device, so that images are really decoded.
std::unique_ptr<BenchEngine> makeEngine() {
    return std::make_unique<BenchEngine>(mv::SdlRenderDevice::createHeadless(1920, 1080));
}

/// Seconds to build the scene of `level` (kept alive until the pool drains).
double timeCreate(int level) {
    mv::SettingsStore::shared().setInt("level", level);
    auto start = Clock::now();
    mv::Scene* scene = GameScene::createScene();
    double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(scene);
    return seconds;
}

void BM_LoadCold(benchmark::State& state) {
    auto level = static_cast<int>(state.range(0));
    auto engine = makeEngine();
    mv::RenderView* view = mv::Director::getInstance().getRenderView();
    view->retain();
    for (auto _ : state) {
        // Releasing everything empties the texture cache: the next build decodes anew.
        mv::Director::getInstance().reset();
        mv::Director::getInstance().setRenderView(view);
        state.SetIterationTime(timeCreate(level));
        mv::AutoreleasePool::shared().drain();
    }
    mv::Director::getInstance().reset();
    view->release();
}
BENCHMARK(BM_LoadCold)
    ->DenseRange(1, 14)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void BM_LoadWarm(benchmark::State& state) {
    auto level = static_cast<int>(state.range(0));
    auto engine = makeEngine();
    LevelFixture::start(level);  // keeps the level's textures alive
    for (auto _ : state) {
        state.SetIterationTime(timeCreate(level));
        mv::AutoreleasePool::shared().drain();
    }
}
BENCHMARK(BM_LoadWarm)
    ->DenseRange(1, 14)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);

void BM_PugixmlParse(benchmark::State& state) {
    auto level = static_cast<int>(state.range(0));
    mv::FileUtils::setSearchPaths({MORVANTA_ASSETS_DIR});
    std::string path = mv::FileUtils::fullPathForFilename("TileGameResources/TileMap_" +
                                                          std::to_string(level) + ".tmx");
    for (auto _ : state) {
        pugi::xml_document document;
        pugi::xml_parse_result result = document.load_file(path.c_str());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_PugixmlParse)->DenseRange(1, 14)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
