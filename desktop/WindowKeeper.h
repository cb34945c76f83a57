#pragma once
// The player's window between runs and during one: the remembered size and
// full-screen state applied at start, F11 / Alt+Enter, and the state stored
// at exit beside the settings.

#include <iosfwd>
#include <optional>
#include <string>

#include "HostOptions.h"
#include "WindowState.h"

namespace mv {
class SdlRenderDevice;
}

namespace morvanta::desktop {

/// Keeps the window's state for the next run.
class WindowKeeper {
  public:
    /// The usable area of the display (without panels and docks), when known.
    struct Area {
        int width = 0;
        int height = 0;
    };
    /// The usable area of the first display, asked of SDL's video subsystem.
    static std::optional<Area> usableDisplayArea();
    /// Takes the remembered window into `options` unless the command line chose
    /// one or the run is headless, its size brought within `usable` (when
    /// known) and up to sane minimums; a file that cannot be used gives one
    /// line on `errors`.
    static void applyRemembered(HostOptions& options, const std::string& dataDir,
                                std::ostream& errors, std::optional<Area> usable);
    /// The window as it was opened.
    void opened(const HostOptions& options);
    /// Full screen or back to the window's own size; nothing off-screen.
    void toggle(mv::SdlRenderDevice* device);
    /// Stores the window's state in `dataDir`; nothing off-screen.
    void remember(mv::SdlRenderDevice* device, const std::string& dataDir, std::ostream& errors);

  private:
    void takeWindowSize(const mv::SdlRenderDevice& device);

    /// The state to store; its size is the last size the window had outside full screen.
    WindowState _state;
};

}  // namespace morvanta::desktop
