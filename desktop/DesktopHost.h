#pragma once
// The desktop program around the game: it stands in for the Android activity,
// opens the render view, runs the main loop and relays lifecycle and input.

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "GameHooks.h"
#include "HostOptions.h"
#include "InputRecorder.h"
#include "LevelReloader.h"
#include "ReplayScript.h"
#include "UrlOpener.h"
#include "WindowKeeper.h"
#include "sdl/AppLifecycle.h"
#include "sdl/Backend.h"
#include "system/StateHash.h"

namespace morvanta::desktop {

class AdOverlay;
class GuideCover;
class StandInActivity;

/// One run of the game on the desktop, from options to exit code.
class DesktopHost {
  public:
    /// Exit code of a normal end.
    static constexpr int kExitOk = 0;
    /// Exit code of a failure while running (no assets, unwritable files, ...).
    static constexpr int kExitFailure = 1;
    /// Exit code of bad input (options or replay script).
    static constexpr int kExitUsage = 2;
    /// The frame step of a replay, in seconds.
    static constexpr float kReplayStep = 1.0f / 60.0f;
    /// The longest frame time handed to the game in real-time play.
    static constexpr float kMaxFrameTime = 0.1f;

    /// Messages about bad input and failures go to `errors`.
    DesktopHost(HostOptions options, GameHooks hooks, std::ostream& errors);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    /// Runs the game until it ends; returns the exit code.
    int run();
    /// Frames run so far.
    uint64_t framesRun() const { return _frame; }

  private:
    int prepare();
    int prepareFolders();
    int prepareScript();
    void startServices();
    /// Gives the game the closest of its languages to `asked` (logs an unknown one).
    void chooseLanguage(const std::string& asked);
    int launchGame();
    int mainLoop();
    /// Runs one frame; false when the program should stop.
    bool runFrame(bool& failed);
    bool handleWindowChange(mv::SdlInput::WindowChange change);
    void relayLiveInput(const std::vector<mv::InputEvent>& input);
    /// Hands input to the game unless a modal ad overlay keeps it.
    void queueGameInput(const mv::InputEvent& input);
    void playScriptEvents(std::vector<std::string>& shots);
    /// Plays a script's key line as the SDL key event it names.
    void playKey(const ReplayEvent& event);
    bool takeShots(const std::vector<std::string>& shots);
    void enterBackground();
    void enterForeground();
    float nextFrameTime();
    void paceFrame();
    void openPrivacyPolicy();
    /// The privacy page's text on a page of the overlay, for want of a browser.
    void showPrivacyText(const std::string& page);
    /// Says on screen that no browser opened a link.
    void tellNoBrowser();
    std::unique_ptr<mv::RenderDevice> makeRenderDevice(const std::string& name);
    void printStateHash();
    void shutdown();
    int fail(int code, const std::string& message);

    HostOptions _options;
    GameHooks _hooks;
    std::ostream& _errors;
    std::string _dataDir;
    std::string _assetsDir;
    std::optional<ReplayScript> _script;
    size_t _scriptCursor = 0;
    std::unique_ptr<InputRecorder> _recorder;
    std::unique_ptr<LevelReloader> _reloader;  // only with --assets
    std::optional<mv::StateHash> _stateHash;   // only with --state-hash
    mv::BackendEvents _backend;
    StandInActivity* _activity = nullptr;   // owned by the Java bridge
    std::unique_ptr<AdOverlay> _adOverlay;  // none with --no-ads
    std::unique_ptr<GuideCover> _guide;     // none without a guide from the game
    UrlOpener _urlOpener;
    bool _started = false;
    mv::AppLifecycle _lifecycle;
    bool _levelRefused = false;  // the --level map could not be played
    uint64_t _frame = 0;
    WindowKeeper _window;
    std::chrono::steady_clock::time_point _lastFrameStart;
    bool _haveLastFrame = false;
};

}  // namespace morvanta::desktop
