#pragma once
// The window's size and full-screen state between runs, kept in
// "window.json" in the data folder beside the settings (not in them, so the
// game's store holds only the game's keys).

#include <cstddef>
#include <optional>
#include <string>

namespace morvanta::desktop {

/// Size (of the window when not full screen) and whether it covers the screen.
struct WindowState {
    /// The file's name in the data folder.
    static constexpr const char* kFileName = "window.json";
    /// The largest side kept; larger values in the file are refused.
    static constexpr int kMaxSide = 16384;
    /// The largest file read: the few keys take well under a hundred bytes.
    static constexpr std::size_t kMaxFileBytes = 4096;

    /// The smallest remembered window taken as it is; the game's screens
    /// are laid out for at least this.
    static constexpr int kMinWidth = 320;
    static constexpr int kMinHeight = 240;

    int width = 0;
    int height = 0;
    bool fullscreen = false;

    bool operator==(const WindowState&) const = default;

    /// The state stored in `dataDir`; nothing when there is no file. A file
    /// that cannot be used gives nothing and sets `*problem` to one line
    /// naming the file and the fault.
    static std::optional<WindowState> load(const std::string& dataDir, std::string* problem);
    /// The state with its size brought within `usableWidth` × `usableHeight`
    /// (the display's usable area) and up to the minimums (or the whole
    /// usable area when that is smaller still).
    WindowState clampedTo(int usableWidth, int usableHeight) const;
    /// Writes the state to `dataDir` (through a temporary file and a rename, so
    /// a crash leaves the old file); false with `*problem` set when it cannot.
    bool save(const std::string& dataDir, std::string* problem) const;
};

}  // namespace morvanta::desktop
