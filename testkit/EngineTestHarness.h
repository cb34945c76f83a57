#pragma once
// A headless, deterministic engine for tests: a fresh director with an
// off-screen view of a chosen size, the shipped assets on the search path, a
// settings store in a temporary folder, a recording audio device and a
// seeded random source. Frames run at a fixed step.

#include <filesystem>
#include <memory>
#include <string>

#include "HeadlessEngine.h"
#include "RecordingAudioDevice.h"
#include "core/base/Geometry.h"
#include "core/input/InputEvent.h"

namespace mv {
class Scene;
}  // namespace mv

namespace mv::test {

/// Sets the engine up on construction and tears it down on destruction.
class EngineTestHarness {
  public:
    static constexpr float kFrame = HeadlessEngine::kFrame;

    /// `visible` is the frame and design size; `seed` seeds the random source.
    explicit EngineTestHarness(Size visible = Size(1920, 1080), uint64_t seed = 1234);
    EngineTestHarness(const EngineTestHarness&) = delete;
    EngineTestHarness& operator=(const EngineTestHarness&) = delete;

    /// Runs `count` frames of `dt` seconds.
    void step(int count = 1, float dt = kFrame);
    /// Runs frames until `seconds` have passed (rounded up to whole frames).
    void advance(double seconds, float dt = kFrame);
    /// Runs `scene` as the first scene (and one frame so it is entered).
    void run(Scene* scene);
    /// A tap (touch began and ended) at a point in design units, then one frame.
    void tap(Vec2 designPoint);
    /// The back key pressed and released, then one frame.
    void back();
    /// The recording audio device.
    RecordingAudioDevice& audio() { return *_audio; }
    /// The temporary data folder holding settings.json.
    const std::filesystem::path& dataFolder() const { return _engine.dataFolder(); }
    /// Reopens the settings store from disk (a restart).
    void reopenSettings();
    /// Drops every scene, action and listener, as a restart of the game would,
    /// but keeps the harness's view.
    static void restartDirector();

  private:
    Vec2 toPixel(Vec2 designPoint) const;
    EngineTestHarness(std::unique_ptr<RecordingAudioDevice> audio, Size visible, uint64_t seed);
    RecordingAudioDevice* _audio;
    HeadlessEngine _engine;
};

}  // namespace mv::test
