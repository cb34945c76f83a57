/*
 * Gives a test a whole engine without a window or sound: a null render device, a recording audio
 * device, seeded random numbers and a settings store in a folder of its own. These sit in
 * process-wide singletons, so the constructor replaces what was there and the destructor takes it
 * down again, and two harnesses must not overlap in one process. Time moves only through step,
 * which ticks the director; run, tap and back end with one such frame, so their effects can be
 * checked on return.
 */
#include "EngineTestHarness.h"

#include <cmath>
#include <memory>

#include "TempFolderMaker.h"
#include "core/AudioEngine.h"
#include "core/AutoreleasePool.h"
#include "core/Director.h"
#include "core/NullRenderDevice.h"
#include "core/Ref.h"
#include "core/RenderView.h"
#include "core/Scene.h"
#include "core/TextureCache.h"
#include "storage/SettingsStore.h"
#include "system/FileUtils.h"
#include "system/Random.h"

namespace mv::test {

// The folder is made in the initializer list: if that throws, the body has not run and no
// singleton has been touched.
EngineTestHarness::EngineTestHarness(Size visible, uint64_t seed)
    : _dataFolder(makeTempFolder("morvanta-test-")), _visible(visible) {
    Director& director = Director::getInstance();
    director.reset();
    auto* view = RenderView::createWithDevice("test", std::make_unique<NullRenderDevice>(visible));
    view->setDesignResolutionSize(visible.width, visible.height, ResolutionPolicy::NoBorder);
    director.setRenderView(view);
    director.setAnimationInterval(kFrame);
    FileUtils::setSearchPaths({MORVANTA_ASSETS_DIR});
    TextureCache::shared().resetFailures();
    auto audio = std::make_unique<RecordingAudioDevice>();
    // The pointer is taken before the move hands the device to AudioEngine; it is valid only until
    // the device is replaced.
    _audio = audio.get();
    AudioEngine::setDevice(std::move(audio));
    Random::seed(seed);
    SettingsStore::shared().close();
    SettingsStore::shared().open(_dataFolder.string());
    AutoreleasePool::shared().drain();
}

EngineTestHarness::~EngineTestHarness() {
    Director::getInstance().reset();
    AudioEngine::setDevice(nullptr);
    SettingsStore::shared().close();
    Random::unseed();
    // With an error code remove_all reports a failure instead of throwing, which would end the
    // process from inside a destructor.
    std::error_code ignored;
    std::filesystem::remove_all(_dataFolder, ignored);
}

void EngineTestHarness::step(int count, float dt) {
    for (int i = 0; i < count; ++i)
        Director::getInstance().tick(dt);
}

void EngineTestHarness::advance(double seconds, float dt) {
    // Rounds up to whole frames, less a small tolerance for dt being a float. 0.1 s at 0.01f gives
    // about 10.0000002, which would round up to 11 frames; with the tolerance it is 10.
    auto frames = static_cast<int>(std::ceil(seconds / dt - 1e-6));
    step(frames, dt);
}

void EngineTestHarness::run(Scene* scene) {
    Director::getInstance().runWithScene(scene);
    step();
}

Vec2 EngineTestHarness::toPixel(Vec2 p) const {
    RenderView* view = Director::getInstance().getRenderView();
    return view->getWorldToPixel().apply(p);
}

void EngineTestHarness::tap(Vec2 designPoint) {
    Director& director = Director::getInstance();
    // Input is queued in pixels, so the design point is converted first. Both events are queued
    // before the single step, so the press and the release fall in the same frame.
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
    SettingsStore::shared().close();
    SettingsStore::shared().open(_dataFolder.string());
}

void EngineTestHarness::restartDirector() {
    Director& director = Director::getInstance();
    // Holds a reference across the reset, so the view is still alive when it is handed back to the
    // director.
    RefPtr<RenderView> view(director.getRenderView());
    director.reset();
    director.setRenderView(view.get());
}

}  // namespace mv::test
