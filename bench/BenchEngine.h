#pragma once
// Sets the engine up for a benchmark: a fresh director over a chosen render
// device, the shipped assets on the search path, a settings store in a
// temporary folder, silent audio and a seeded random source.

#include <filesystem>
#include <memory>

#include "core/Geometry.h"
#include "core/RenderDevice.h"

namespace mv::bench {

/// The engine of one benchmark, torn down on destruction.
class BenchEngine {
  public:
    /// Fixed frame step of every simulated frame.
    static constexpr float kFrame = 1.0f / 60.0f;

    /// Runs on `device` (null: an off-screen stand-in that draws nothing) with
    /// `visible` as frame and design size, seeding the random source.
    explicit BenchEngine(std::unique_ptr<RenderDevice> device, Size visible = Size(1920, 1080),
                         uint64_t seed = 1234);
    ~BenchEngine();
    BenchEngine(const BenchEngine&) = delete;
    BenchEngine& operator=(const BenchEngine&) = delete;

    /// Installs a new render view over `device` (null: draws nothing).
    void setDevice(std::unique_ptr<RenderDevice> device);
    /// Runs `count` engine frames of `dt` seconds.
    static void step(int count = 1, float dt = kFrame);
    /// A tap (touch began and ended) at a design point, queued for the next frame.
    static void tap(Vec2 designPoint);

  private:
    std::filesystem::path _dataFolder;
    Size _visible;
};

}  // namespace mv::bench
