#pragma once
// The command line of the desktop host: what window to open, where the data
// and assets live, and how the game is driven.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace morvanta::desktop {

/// Everything the command line can choose; empty strings and unset optionals
/// mean "use the default", which the host works out from the environment.
struct HostOptions {
    /// Window (or off-screen surface) size in pixels.
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    /// Set by --window or --fullscreen: the remembered window is not used.
    bool windowChosen = false;
    /// Settings store folder; empty: $XDG_DATA_HOME/morvanta or ~/.local/share/morvanta.
    std::string dataDir;
    /// Extra folder searched before the built-in assets; empty: none.
    std::string assetsDir;
    /// Language code; empty: taken from LC_ALL / LC_MESSAGES / LANG.
    std::string language;
    /// Seed of the game's random source; unset: the system's source.
    std::optional<uint64_t> seed;
    /// Renderer of the window: "auto", "software", "opengl" or "opengles2".
    std::string renderer = "auto";
    /// No window: render off-screen with the software renderer.
    bool headless = false;
    /// No audio device.
    bool mute = false;
    /// Level to start in instead of the main menu.
    std::optional<int> level;
    /// Script that drives the game at a fixed frame step; empty: live input.
    std::string replayFile;
    /// File that receives the player's input as a script; empty: none.
    std::string recordFile;
    /// Answer of the stand-in activity's "isRewardedReady".
    bool rewardedReady = true;
    /// File that receives the name of every activity method called; empty: none.
    std::string activityLog;
    /// Show no ad overlays (the activity still answers).
    bool noAds = false;
    /// Print a fingerprint of the game state at the end (`state-hash` line).
    bool stateHash = false;
    /// Print the usage and exit.
    bool help = false;
    /// Print the version and exit.
    bool version = false;

    /// Parses the arguments after the program name. On a bad argument returns
    /// nothing and sets `*error` to a message naming the argument.
    static std::optional<HostOptions> parse(const std::vector<std::string>& args,
                                            std::string* error);
    /// The text printed by --help.
    static std::string usage(const std::string& program);
};

}  // namespace morvanta::desktop
