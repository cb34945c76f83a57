#pragma once
// Starts levels and drives them with a fixed, seeded stream of taps, the same
// in every run.

#include <cstdint>
#include <random>

class GameScene;

namespace mv::bench {

/// Level set-up and a reproducible play scenario.
class LevelFixture {
  public:
    /// Frames between two scripted taps.
    static constexpr int kTapEvery = 90;

    /// Makes `level` the stored level, builds its scene, runs it (replacing
    /// any running scene) and runs the frame that enters it. Null when the
    /// running scene is then not a level.
    static GameScene* start(int level);
    /// The level layer of the running scene, or null.
    static GameScene* runningLevel();

    /// A scenario whose taps are drawn from `seed`.
    explicit LevelFixture(uint32_t seed = 77) : _taps(seed) {}
    /// Queues the scripted input of frame `frame` (a tap at a random visible
    /// point every kTapEvery frames); the next engine frame delivers it.
    void queueInput(uint64_t frame);

  private:
    std::mt19937 _taps;
};

}  // namespace mv::bench
