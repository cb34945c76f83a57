#pragma once
// Live reload for level designers: with --assets DIR, the map of the running
// level in DIR is watched; when its content changes, the level restarts from
// it. A map that cannot be played is reported (the map loader names the file
// and the fault) and the running level stays.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace mv {
class Scene;
}

namespace morvanta::desktop {

/// Watches the running level's map in a designer's assets folder.
class LevelReloader {
  public:
    /// Frames between two looks at the map file (half a second).
    static constexpr uint64_t kPollFrames = 30;

    /// What the reloader needs from the game.
    struct Hooks {
        /// The number of the level being played; 0 on every other screen.
        std::function<int()> runningLevel;
        /// A fresh scene of the running level built from its map as it is now;
        /// null (after a log line naming the fault) when that map cannot be played.
        std::function<mv::Scene*()> reloadLevel;
    };

    /// What one look at the map found.
    enum class Outcome {
        None,      ///< no level runs, no map of it in the folder, or nothing changed
        Watching,  ///< a level started: its map is watched from now on
        Reloaded,  ///< the map changed and the level restarted from it
        Refused,   ///< the map changed but cannot be played: the level stays
    };

    LevelReloader(std::string assetsDir, Hooks hooks);

    /// Called once per frame; looks at the map every kPollFrames frames.
    Outcome frame(uint64_t frame);
    /// Looks at the map now.
    Outcome poll();
    /// The map of `level` in `assetsDir`.
    static std::string mapPath(const std::string& assetsDir, int level);

  private:
    std::string _assetsDir;
    Hooks _hooks;
    int _level = 0;
    std::optional<std::string> _content;  // the map as last seen; none when absent
};

}  // namespace morvanta::desktop
