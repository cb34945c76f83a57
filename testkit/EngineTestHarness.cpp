/*
 * Puts a recording audio device under a HeadlessEngine and drives it frame by frame. Taps and back
 * presses are queued on the director, and one frame is then run before the call returns.
 */
#include "EngineTestHarness.h"

#include <cmath>
#include <memory>

#include "core/director/Director.h"
#include "core/render/RenderView.h"

namespace mv::test {

namespace {
HeadlessEngine::Options harnessOptions(Size visible, uint64_t seed,
                                       std::unique_ptr<RecordingAudioDevice> audio) {
    HeadlessEngine::Options options;
    options.visible = visible;
    options.seed = seed;
    options.audio = std::move(audio);
    return options;
}
}  // namespace

EngineTestHarness::EngineTestHarness(Size visible, uint64_t seed)
    : EngineTestHarness(std::make_unique<RecordingAudioDevice>(), visible, seed) {}

// The raw pointer is taken before the device is moved away: `_audio` is declared ahead of
// `_engine`, so it is initialised first. It only borrows the device, which the engine hands on to
// AudioEngine.
EngineTestHarness::EngineTestHarness(std::unique_ptr<RecordingAudioDevice> audio, Size visible,
                                     uint64_t seed)
    : _audio(audio.get()), _engine(harnessOptions(visible, seed, std::move(audio))) {}

void EngineTestHarness::step(int count, float dt) {
    HeadlessEngine::step(count, dt);
}

void EngineTestHarness::advance(double seconds, float dt) {
    // The small slack stops rounding error from adding a frame: 0.5 s at 1/60 gives 30 frames,
    // while 0.51 s (30.6) gives 31.
    auto frames = static_cast<int>(std::ceil(seconds / dt - 1e-6));
    step(frames, dt);
}

void EngineTestHarness::run(Scene* scene) {
    Director::getInstance().runWithScene(scene);
    step();
}

Vec2 EngineTestHarness::toPixel(Vec2 p) const {
    RenderView* view = Director::getInstance().getRenderView();
    // Touch events carry pixels, so a view must be installed before tapping.
    return view->getWorldToPixel().apply(p);
}

void EngineTestHarness::tap(Vec2 designPoint) {
    Director& director = Director::getInstance();
    director.queueInput({InputEvent::Type::TouchBegan, toPixel(designPoint), KeyCode::None});
    director.queueInput({InputEvent::Type::TouchEnded, toPixel(designPoint), KeyCode::None});
    step();
}

void EngineTestHarness::back() {
    Director& director = Director::getInstance();
    director.queueInput({InputEvent::Type::KeyPressed, {}, KeyCode::Back});
    director.queueInput({InputEvent::Type::KeyReleased, {}, KeyCode::Back});
    step();
}

void EngineTestHarness::reopenSettings() {
    _engine.reopenSettings();
}

void EngineTestHarness::restartDirector() {
    HeadlessEngine::restartDirector();
}

}  // namespace mv::test
