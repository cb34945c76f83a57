#pragma once
// Live reload for level designers: with --assets DIR, the map of the running
// level in DIR is watched; when its content changes, the level restarts from
// it. A map that cannot be played is reported (the map loader names the file
// and the fault) and the running level stays. The map is read within the
// same limits as a normal load and never held whole by the reloader.

#include <cstdint>
#include <functional>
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

    /// What one look at a map file saw: enough to tell a change, never the
    /// map itself (a map may be as large as a normal load allows).
    struct Look {
        bool present = false;       ///< a readable regular file of at most the size limit
        std::uint64_t digest = 0;   ///< FNV-1a of the content
        std::uint64_t size = 0;     ///< bytes
        std::int64_t modified = 0;  ///< modification time, nanoseconds
        std::uint64_t inode = 0;    ///< file serial number
        std::string fault;          ///< why a file that is there cannot be used
        bool operator==(const Look&) const = default;
    };
    /// Looks at `path`; the previous look lets an unchanged large file go unread.
    static Look look(const std::string& path, const Look& previous);

  private:
    std::string _assetsDir;
    Hooks _hooks;
    int _level = 0;
    Look _seen;  // the map as last seen
};

}  // namespace morvanta::desktop
