#pragma once
// Sets the engine up for a benchmark through the engine test kit: a fresh
// director over a chosen render device, the shipped assets on the search
// path, a settings store in a temporary folder (at level 14), silent audio
// and a seeded random source.

#include <memory>

#include "HeadlessEngine.h"
#include "core/base/Geometry.h"
#include "core/render/RenderDevice.h"

namespace mv::bench {

/// The engine of one benchmark, torn down on destruction.
class BenchEngine {
  public:
    /// Fixed frame step of every simulated frame.
    static constexpr float kFrame = test::HeadlessEngine::kFrame;

    /// Runs on `device` (null: an off-screen stand-in that draws nothing) with
    /// `visible` as frame and design size, seeding the random source.
    explicit BenchEngine(std::unique_ptr<RenderDevice> device, Size visible = Size(1920, 1080),
                         uint64_t seed = 1234);
    BenchEngine(const BenchEngine&) = delete;
    BenchEngine& operator=(const BenchEngine&) = delete;

    /// Installs a new render view over `device` (null: draws nothing).
    void setDevice(std::unique_ptr<RenderDevice> device);
    /// Runs `count` engine frames of `dt` seconds.
    static void step(int count = 1, float dt = kFrame);
    /// A tap (touch began and ended) at a design point, queued for the next frame.
    static void tap(Vec2 designPoint);

  private:
    test::HeadlessEngine _engine;
};

}  // namespace mv::bench
