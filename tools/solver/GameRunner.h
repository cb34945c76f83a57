#pragma once
// Runs one level in this process exactly as the desktop host runs it for a
// replay: the same services and first-run settings, the same seed, the same
// 1280 x 720 view (and so the same camera) and a fixed step of 1/60 s. Taps
// are given as level points and turned into the window pixels a replay holds.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "HeadlessEngine.h"
#include "core/base/Geometry.h"

namespace morvanta::desktop {
class StandInActivity;
}

/// One tap of a replay: the frame before which it is queued and its pixel.
struct ReplayTap {
    uint64_t frame = 0;
    int x = 0;
    int y = 0;
};

/// A zombie as the solver sees it.
struct ZombieView {
    mv::Vec2 position;
    int type = 0;
    bool attacking = false;
};

/// The game in this process, driven one frame at a time.
class GameRunner {
  public:
    /// What the host is started with.
    struct Setup {
        int level = 1;
        uint64_t seed = 1;
        int width = 1280;  ///< window size in pixels, the host's default
        int height = 720;
        std::string assetsDir;
        std::string overlayDir;  ///< searched before the assets when set (a test's own maps)
        std::string dataDir;     ///< a fresh folder for the settings
    };

    /// Starts the game with the level as its first scene, as `--level` does.
    explicit GameRunner(const Setup& setup);
    ~GameRunner();
    GameRunner(const GameRunner&) = delete;
    GameRunner& operator=(const GameRunner&) = delete;

    /// Runs one frame with the taps queued for it.
    void step();
    /// Queues a tap on the window pixel that shows `levelPoint` now; false when
    /// that point is off screen.
    bool tapAt(const mv::Vec2& levelPoint);
    /// Queues a tap on a window pixel; false when it is outside the window or
    /// on the pause button (such a tap would pause instead of steering).
    bool tapPixel(int x, int y);
    /// The window size in pixels.
    int width() const { return _setup.width; }
    int height() const { return _setup.height; }

    /// Frames run so far (the frame number of the next step).
    uint64_t frame() const { return _frame; }
    /// Every tap queued so far.
    const std::vector<ReplayTap>& taps() const { return _taps; }

    /// True while the level layer is the running scene's.
    bool inLevel() const;
    mv::Vec2 heroPosition() const;
    /// The hero's goal; zero when it stands.
    mv::Vec2 heroGoal() const;
    std::vector<ZombieView> zombies() const;
    size_t zombiesAlive() const;
    bool caught() const;
    /// True once every zombie is dead.
    bool won() const;
    /// The frame in which the last zombie died (valid once won).
    uint64_t winFrame() const { return _winFrame; }
    int coins() const;
    /// Centres of the coins still lying on the map.
    std::vector<mv::Vec2> coinPoints() const;
    /// Half the hero's box: a zombie whose centre comes this near on both axes catches it.
    mv::Vec2 heroHalfSize() const;
    /// The side of a map tile in level points.
    float tileSize() const;

  private:
    static mv::test::HeadlessEngine::Options services(const Setup& setup,
                                                      morvanta::desktop::StandInActivity*& made);
    mv::Vec2 pixelFor(const mv::Vec2& levelPoint) const;

    morvanta::desktop::StandInActivity* _activity = nullptr;  // owned by the Java bridge
    Setup _setup;
    mv::test::HeadlessEngine _engine;
    std::vector<ReplayTap> _taps;
    uint64_t _frame = 0;
    bool _won = false;
    uint64_t _winFrame = 0;
};
