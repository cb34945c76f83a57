/*
 * Wraps the headless test engine for benchmarks: the constructor builds it with silent audio and a
 * fixed seed, then stores a starting level. Frames and taps go through the process-wide director,
 * so step and tap are static yet need a live engine.
 */
#include "BenchEngine.h"

#include "core/audio/SilentAudioDevice.h"
#include "core/director/Director.h"
#include "core/input/InputEvent.h"
#include "core/render/RenderView.h"
#include "storage/SettingsStore.h"
#include "system/HeapTuning.h"

namespace mv::bench {

namespace {
test::HeadlessEngine::Options benchOptions(std::unique_ptr<RenderDevice> device, Size visible,
                                           uint64_t seed) {
    test::HeadlessEngine::Options options;
    options.visible = visible;
    options.device = std::move(device);
    options.viewName = "bench";
    options.audio = std::make_unique<SilentAudioDevice>();
    options.seed = seed;
    options.folderPrefix = "morvanta-bench-";
    return options;
}
}  // namespace

BenchEngine::BenchEngine(std::unique_ptr<RenderDevice> device, Size visible, uint64_t seed)
    : _engine(benchOptions(std::move(device), visible, seed)) {
    // As the game's own host does at start.
    HeapTuning::handLargeBlocksBack();
    // Runs after `_engine` is built, so the level goes into the store that the engine set up.
    SettingsStore::shared().setInt("level", 14);
    SettingsStore::shared().flush();
}

void BenchEngine::setDevice(std::unique_ptr<RenderDevice> device) {
    _engine.showView(std::move(device));
}

void BenchEngine::step(int count, float dt) {
    test::HeadlessEngine::step(count, dt);
}

// The director takes input in pixels, so the design point goes through the current view's matrix;
// a view must be installed. Both events are queued together, and nothing happens until the next
// step.
void BenchEngine::tap(Vec2 designPoint) {
    Director& director = Director::getInstance();
    Vec2 pixel = director.getRenderView()->getWorldToPixel().apply(designPoint);
    director.queueInput({InputEvent::Type::TouchBegan, pixel, KeyCode::None});
    director.queueInput({InputEvent::Type::TouchEnded, pixel, KeyCode::None});
}

}  // namespace mv::bench
