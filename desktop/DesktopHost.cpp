/*
 * Runs the game as a desktop program from checked options to an exit code. `run` checks folders
 * and files first, then installs the services the game looks up, starts the game and loops over
 * frames until a window change, the director or the script's last frame ends it. In a frame, live
 * or scripted input passes through the guide and the ad overlay to the director's queue, then the
 * activity and the director advance, the state is hashed, and the frame is drawn and paced.
 * `_frame` ties the recorder, the script, the reloader and the hash together. The services hold
 * callbacks into this object, so `shutdown` must take them out before it goes.
 */
#include "DesktopHost.h"

#include <SDL.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <ostream>
#include <system_error>
#include <thread>
#include <utility>

#include "AdOverlay.h"
#include "AssetLocator.h"
#include "GuideCover.h"
#include "HostEnvironment.h"
#include "HtmlText.h"
#include "LanguageChoice.h"
#include "ReplayInputMapper.h"
#include "ReplayKeys.h"
#include "ShownText.h"
#include "StandInActivity.h"
#include "core/audio/AudioEngine.h"
#include "core/director/Application.h"
#include "core/director/Director.h"
#include "core/render/RenderView.h"
#include "sdl/SdlRenderDevice.h"
#include "storage/SettingsStore.h"
#include "system/FileUtils.h"
#include "system/JavaBridge.h"
#include "system/Log.h"
#include "system/Platform.h"
#include "system/Random.h"
#include "system/RegularFile.h"

#ifndef MORVANTA_SOURCE_ASSETS_DIR
// Without a path from the build, the empty string makes `AssetLocator::candidates` leave the
// source tree's own folder out of its list.
#define MORVANTA_SOURCE_ASSETS_DIR ""
#endif

namespace morvanta::desktop {
namespace {

constexpr const char* kTag = "desktop";
constexpr const char* kPrivacyPage = "privacy.html";
// Settings key through which `launchGame` tells the game which level to open.
constexpr const char* kLevelKey = "level";

}  // namespace

// The error stream is kept by reference, so it must outlive the host.
DesktopHost::DesktopHost(HostOptions options, GameHooks hooks, std::ostream& errors)
    : _options(std::move(options)), _hooks(std::move(hooks)), _errors(errors) {}

// After a normal `run` this does nothing, because `shutdown` has already cleared `_started`; it
// matters when an exception leaves `run` halfway.
DesktopHost::~DesktopHost() {
    shutdown();
}

// Hands `code` back so that a caller can report and return in one statement; `launchGame` also
// calls it for the message alone and drops the result.
int DesktopHost::fail(int code, const std::string& message) {
    _errors << "morvanta: " << message << std::endl;
    return code;
}

// A failed `prepare` returns without `shutdown`, since no service is installed yet. From
// `startServices` on, both a failed launch and a finished loop pass through `shutdown`.
int DesktopHost::run() {
    if (int code = prepare(); code != kExitOk) {
        return code;
    }
    startServices();
    int code = launchGame();
    if (code == kExitOk) {
        code = mainLoop();
    }
    shutdown();
    return code;
}

// --- before anything starts: check every input, so bad input ends cleanly ---

int DesktopHost::prepare() {
    // Folders come before the script: the remembered window size is applied to `_options` there,
    // and `prepareScript` checks the script's positions against that width and height.
    if (int code = prepareFolders(); code != kExitOk) {
        return code;
    }
    if (int code = prepareScript(); code != kExitOk) {
        return code;
    }
    if (!_options.recordFile.empty()) {
        _recorder = std::make_unique<InputRecorder>(_options.recordFile);
        if (!_recorder->isOpen()) {
            return fail(kExitFailure, "cannot write the recording '" + _options.recordFile +
                                          "': " + _recorder->fault());
        }
    }
    if (!_options.activityLog.empty()) {
        std::string fault;
        // Opened just to learn whether it can be written; the result is dropped at once, and the
        // activity later gets the path through its config.
        if (!mv::RegularFile::open(_options.activityLog, mv::RegularFile::Access::Append, fault)) {
            return fail(kExitFailure,
                        "cannot write the activity log '" + _options.activityLog + "': " + fault);
        }
    }
    return kExitOk;
}

// Fills `_assetsDir` and `_dataDir`, which `startServices` relies on being non-empty. An assets
// folder given by the user is an addition in front of the built-in one, so the built-in folder
// must be found even then.
int DesktopHost::prepareFolders() {
    const auto env = HostEnvironment::processEnvironment();
    if (!_options.assetsDir.empty()) {
        std::error_code error;
        if (!std::filesystem::is_directory(_options.assetsDir, error)) {
            return fail(kExitUsage, "--assets folder '" + _options.assetsDir + "' does not exist");
        }
        // The engine looks a relative name up in every asset folder, so a
        // relative folder would be searched for inside the built-in assets.
        _options.assetsDir =
            std::filesystem::absolute(_options.assetsDir, error).lexically_normal();
    }
    const auto candidates =
        AssetLocator::candidates(HostEnvironment::executableDir(), MORVANTA_SOURCE_ASSETS_DIR);
    _assetsDir = AssetLocator::find(candidates);
    if (_assetsDir.empty()) {
        std::string looked;
        for (const std::string& folder : candidates) {
            looked += "\n  " + folder;
        }
        return fail(kExitFailure, "no built-in assets folder found; looked in:" + looked);
    }
    // An explicit data folder wins; the environment's default may come back empty, which is
    // reported as an error and not replaced by a guess.
    _dataDir = _options.dataDir.empty() ? HostEnvironment::defaultDataDir(env) : _options.dataDir;
    if (_dataDir.empty()) {
        return fail(kExitFailure, "no data folder: set HOME or XDG_DATA_HOME, or pass --data-dir");
    }
    std::error_code error;
    // An existing folder is no error here. The second test catches a path that exists but is not a
    // folder.
    std::filesystem::create_directories(_dataDir, error);
    if (error || !std::filesystem::is_directory(_dataDir)) {
        return fail(kExitFailure, "cannot create the data folder '" + _dataDir +
                                      "': " + (error ? error.message() : "not a folder"));
    }
    // A size chosen on the command line outranks the remembered one, and a headless run has no
    // window to restore.
    if (!_options.headless && !_options.windowChosen) {
        WindowKeeper::applyRemembered(_options, _dataDir, _errors,
                                      WindowKeeper::usableDisplayArea());
    }
    return kExitOk;
}

// Leaves `_script` empty when no replay is asked for; the rest of the class takes a set `_script`
// to mean that a replay is running.
int DesktopHost::prepareScript() {
    if (_options.replayFile.empty()) {
        return kExitOk;
    }
    std::string fault;
    const std::optional<std::string> text =
        mv::RegularFile::readWhole(_options.replayFile, ReplayScript::kMaxFileBytes, fault);
    if (!text) {
        return fail(kExitUsage,
                    "cannot read the replay script '" + _options.replayFile + "': " + fault);
    }
    std::string error;
    _script = ReplayScript::parse(*text, &error);
    // Positions are held against the window size, except in fullscreen, where the check is
    // skipped. Dropping the script on a failed check sends parse errors and outside positions
    // through the one report below, both with their text in `error`.
    if (_script && !_options.fullscreen &&
        !_script->checkInside(_options.width, _options.height, &error)) {
        _script.reset();
    }
    if (!_script) {
        return fail(kExitUsage, _options.replayFile + ": " + error);
    }
    return kExitOk;
}

// --- the activity's side: services the game finds in place at its start ---

void DesktopHost::startServices() {
    // The built-in folder is set first and the user's folder then put in front, so a file found in
    // both is taken from the user's.
    mv::FileUtils::setSearchPaths({_assetsDir});
    if (!_options.assetsDir.empty()) {
        mv::FileUtils::addSearchPathFront(_options.assetsDir);
    }
    const auto env = HostEnvironment::processEnvironment();
    mv::Platform::setKind(mv::PlatformKind::Linux);
    // Must precede the `AdOverlay` below, whose constructor picks its texts by the platform's
    // language code.
    chooseLanguage(_options.language.empty() ? HostEnvironment::defaultLanguage(env)
                                             : _options.language);
    mv::Platform::setUrlOpener([this](const std::string& url) {
        return _urlOpener.open(url, [this] { tellNoBrowser(); });
    });
    if (_options.seed) {
        mv::Random::seed(*_options.seed);
    }
    mv::AudioEngine::setDevice(mv::createAudioDevice(_options.mute));
    StandInActivity::Config config;
    config.rewardedReady = _options.rewardedReady;
    config.logPath = _options.activityLog;
    auto activity = std::make_unique<StandInActivity>(
        config,
        [this] {
            if (_hooks.reward) {
                _hooks.reward();
            }
        },
        [this] { openPrivacyPolicy(); });
    // The bridge takes ownership further down, so this plain pointer is valid until `shutdown`
    // installs a null activity.
    _activity = activity.get();
    if (!_options.noAds) {
        _adOverlay = std::make_unique<AdOverlay>();
        _activity->setOverlay(_adOverlay.get());
    }
    if (_hooks.makeGuide) {
        _guide = std::make_unique<GuideCover>(_hooks.makeGuide);
    }
    mv::JavaBridge::install(std::move(activity));
    // Opened before the game starts, because `launchGame` may write the level into it.
    mv::SettingsStore::shared().open(_dataDir);
    if (_options.stateHash) {
        _stateHash.emplace();
    }
    // The view is made during the launch, so the factory must be in place by then; it captures
    // `this` and is cleared in `shutdown`.
    mv::RenderView::setFactory([this](const std::string& name) { return makeRenderDevice(name); });
    _started = true;
    if (!_options.assetsDir.empty()) {
        _reloader = std::make_unique<LevelReloader>(
            _options.assetsDir, LevelReloader::Hooks{_hooks.runningLevel, _hooks.reloadLevel});
    }
    mv::Log::info(kTag, "assets in " + _assetsDir + ", data in " + _dataDir);
}

// Sets the code of the closest language even when `asked` is unknown; the warning is the sole
// difference, so a bad language does not stop the program.
void DesktopHost::chooseLanguage(const std::string& asked) {
    const LanguageChoice::Choice choice = LanguageChoice::closest(asked);
    if (!choice.known) {
        mv::Log::warn(kTag, "language '" + shownText(asked) +
                                "' is none of the game's fourteen; English is shown");
    }
    mv::Platform::setLanguageCode(choice.code);
}

// Called back by the engine when it makes its view, not by this class. A renderer name that does
// not parse falls back to the automatic choice.
std::unique_ptr<mv::RenderDevice> DesktopHost::makeRenderDevice(const std::string& name) {
    mv::BackendOptions backend;
    backend.headless = _options.headless;
    backend.mute = true;  // the audio device is made apart from the view
    backend.width = _options.width;
    backend.height = _options.height;
    backend.fullscreen = _options.fullscreen;
    backend.renderer =
        mv::RendererChoice::parse(_options.renderer).value_or(mv::RendererKind::Automatic);
    backend.title = name;
    backend.context = mv::Application::getContextAttributes();
    mv::Backend made = mv::createBackend(backend);
    // A non-owning pointer taken before the device is moved out to the caller. It serves window
    // toggles, lifecycle steps and the remembered window size, and `shutdown` clears it once the
    // view is released.
    _backend.sdlRender = made.render.get();
    _window.opened(_options);
    return std::move(made.render);
}

// The order matters: the start hook makes the application, the context attributes are set before
// `makeRenderDevice` reads them, and a level scene is made after the game has launched.
int DesktopHost::launchGame() {
    if (_hooks.start) {
        _hooks.start();
    }
    mv::Application* app = mv::Application::getInstance();
    if (app == nullptr) {
        return fail(kExitFailure, "the game's start hook made no application");
    }
    app->initContextAttributes();
    if (!app->applicationDidFinishLaunching()) {
        return fail(kExitFailure, "the game did not launch");
    }
    if (_options.level) {
        mv::SettingsStore& store = mv::SettingsStore::shared();
        // The scene hook receives nothing but the `playable` flag, so the level number has to be
        // in the store before the hook is called.
        store.setInt(kLevelKey, *_options.level);
        store.flush();
        // Starts as true, so a hook that leaves the flag alone counts as having made a playable
        // level.
        bool playable = true;
        mv::Scene* level = _hooks.createLevelScene ? _hooks.createLevelScene(playable) : nullptr;
        if (level == nullptr) {
            return fail(kExitFailure,
                        "the game made no scene for level " + std::to_string(*_options.level));
        }
        // The game goes on in the menu it falls back to; the run still ends as failed.
        _levelRefused = !playable;
        if (_levelRefused) {
            fail(kExitFailure, "level " + std::to_string(*_options.level) +
                                   " cannot be played (the log says why); the program ends "
                                   "with exit code 1 when the menu is closed");
        }
        // Pending until the first frame, so the level is the first scene drawn.
        mv::Director::getInstance().replaceScene(level);
    }
    return kExitOk;
}

// --- the main loop ---

int DesktopHost::mainLoop() {
    bool failed = false;
    // `_frame` grows only after a frame that lets the loop go on. If the frame numbered 2 ends the
    // run, `_frame` stays 2 and the Quit event below carries 2.
    while (runFrame(failed)) {
        ++_frame;
    }
    if (_recorder) {
        // Written before `failed()` is asked, so a failure on this last event counts too.
        _recorder->recordEvent(ReplayEvent{_frame, ReplayEvent::Kind::Quit, 0, 0, "", 0});
        failed = failed || _recorder->failed();  // a lost recording is no success
    }
    printStateHash();
    return failed || _levelRefused ? kExitFailure : kExitOk;
}

// Plays one frame and returns false when it was the last. `failed` is set just for a screenshot
// that could not be saved; closing the window or reaching the script's end is a normal finish.
bool DesktopHost::runFrame(bool& failed) {
    const float dt = nextFrameTime();
    std::vector<mv::InputEvent> input;
    // Polled during a replay as well, so the window still answers to being closed; the player's
    // input gathered here is then left unused.
    for (mv::SdlInput::WindowChange change : _backend.pollEvents(input)) {
        if (!handleWindowChange(change)) {
            return false;
        }
    }
    // Filled by the script before the frame is drawn and saved after it, so a shot shows the state
    // its own frame produced.
    std::vector<std::string> shots;
    if (_script) {
        playScriptEvents(shots);  // the player's own touches do not drive a replay
    } else {
        relayLiveInput(input);
    }
    _activity->advanceFrame();
    _urlOpener.reap();
    if (_reloader) {
        _reloader->frame(_frame);
    }
    mv::Director& director = mv::Director::getInstance();
    // The window asked to be painted again, so the frame is marked invalid; clearing the flag
    // keeps this to once per request.
    if (_backend.exposed) {
        _backend.exposed = false;
        director.invalidateFrame();
    }
    // The game holds still under the guide; only the overlays draw on.
    if (!_guide || !_guide->shown()) {
        director.tick(dt);
    }
    // Taken after the tick and before drawing, so skipped drawing cannot change the hash. The
    // frame number goes in even while the guide holds the game still.
    if (_stateHash && _hooks.hashFrame) {
        _stateHash->addInt(static_cast<int64_t>(_frame));
        _hooks.hashFrame(*_stateHash);
    }
    // A headless replay draws only the frames it saves: no game logic depends
    // on drawing, and software drawing is most of a replay's time.
    if (!_options.headless || !_script || !shots.empty()) {
        director.drawFrame();
    }
    if (!takeShots(shots)) {
        failed = true;
        return false;
    }
    // Tested at the end, so the script's last frame is played in full: with a last frame of 10,
    // frame 10 still ticks and saves its shots before the loop stops.
    if (director.isEnded() || (_script && _frame >= _script->lastFrame())) {
        return false;
    }
    paceFrame();
    return true;
}

// Returns false when the program is to end. Changes are recorded before they are applied, under
// the current frame.
bool DesktopHost::handleWindowChange(mv::SdlInput::WindowChange change) {
    using Change = mv::SdlInput::WindowChange;
    if (_recorder && (change == Change::EnterBackground || change == Change::EnterForeground)) {
        const bool back = change == Change::EnterBackground;
        _recorder->recordEvent(
            {_frame, back ? ReplayEvent::Kind::Background : ReplayEvent::Kind::Foreground, 0, 0, "",
             0});
    }
    if (change == Change::ToggleFullscreen) {
        if (_recorder) {
            // Whatever led to the toggle, it is written as a press and release of F11, which a
            // replay sends through `playKey` and the same key mapping.
            _recorder->recordEvent({_frame, ReplayEvent::Kind::KeyDown, 0, 0, "F11", 0});
            _recorder->recordEvent({_frame, ReplayEvent::Kind::KeyUp, 0, 0, "F11", 0});
        }
        _window.toggle(_backend.sdlRender);
    }
    // The rest as on the phone: lifecycle steps, render resets, termination.
    return _lifecycle.apply(change, _backend.sdlRender);
}

// Events are recorded before the guide and the overlay filter them. A replay feeds them to
// `queueGameInput` too, so they meet the same filters again; recording what was left would lose
// the taps on ads.
void DesktopHost::relayLiveInput(const std::vector<mv::InputEvent>& input) {
    for (const mv::InputEvent& event : input) {
        if (_recorder) {
            _recorder->recordInput(_frame, event);
        }
        queueGameInput(event);
    }
}

// The common way in for live and scripted input. The guide is asked first and may swallow the
// event; the overlay comes next and may swallow it or hand on an event of its own, which is why
// `*passed` is queued and not `input`.
void DesktopHost::queueGameInput(const mv::InputEvent& input) {
    if (_guide && !_guide->filterInput(input)) {
        return;
    }
    if (!_adOverlay) {
        mv::Director::getInstance().queueInput(input);
        return;
    }
    if (const std::optional<mv::InputEvent> passed = _adOverlay->filterInput(input)) {
        mv::Director::getInstance().queueInput(*passed);
    }
}

// Plays the events of the current frame and leaves `_scriptCursor` on the first later one. With
// events at frames 3, 3 and 7, frame 3 plays two and the cursor waits until frame 7. This needs
// events in frame order, since an event with a frame already past would hold the cursor for good.
void DesktopHost::playScriptEvents(std::vector<std::string>& shots) {
    const auto& events = _script->events();
    for (; _scriptCursor < events.size() && events[_scriptCursor].frame == _frame;
         ++_scriptCursor) {
        const ReplayEvent& event = events[_scriptCursor];
        for (const mv::InputEvent& input : ReplayInputMapper::toInput(event)) {
            queueGameInput(input);
        }
        switch (event.kind) {
            case ReplayEvent::Kind::Background:
                enterBackground();
                break;
            case ReplayEvent::Kind::Foreground:
                enterForeground();
                break;
            case ReplayEvent::Kind::Reward:
                _activity->reportReward();
                break;
            case ReplayEvent::Kind::Shot:
                // The frame is not drawn yet, so only the file name is noted for `takeShots`.
                shots.push_back(event.file);
                break;
            case ReplayEvent::Kind::KeyDown:
            case ReplayEvent::Kind::KeyUp:
                playKey(event);
                break;
            default:
                break;
        }
    }
}

void DesktopHost::playKey(const ReplayEvent& event) {
    const bool down = event.kind == ReplayEvent::Kind::KeyDown;
    const std::optional<SDL_Event> key = ReplayKeys::event(event.file, down);
    if (!key) {
        return;  // the script was checked: every name is known
    }
    // Through the player's own key mapping, fullscreen keys included.
    std::vector<mv::InputEvent> input;
    const mv::SdlInput::WindowChange change = _backend.input.translate(*key, input);
    for (const mv::InputEvent& each : input) {
        queueGameInput(each);
    }
    // Other window changes from a scripted key are not acted on; background and foreground have
    // event kinds of their own.
    if (change == mv::SdlInput::WindowChange::ToggleFullscreen) {
        _window.toggle(_backend.sdlRender);
    }
}

// Stops at the first file that cannot be saved, which ends the run as failed; shots saved before
// it stay.
bool DesktopHost::takeShots(const std::vector<std::string>& shots) {
    for (const std::string& file : shots) {
        if (!mv::Director::getInstance().getRenderDevice().saveFrame(file)) {
            fail(kExitFailure,
                 "cannot save the screenshot '" + file + "' of frame " + std::to_string(_frame));
            return false;
        }
    }
    return true;
}

void DesktopHost::enterBackground() {
    _lifecycle.apply(mv::SdlInput::WindowChange::EnterBackground, _backend.sdlRender);
}

void DesktopHost::enterForeground() {
    _lifecycle.apply(mv::SdlInput::WindowChange::EnterForeground, _backend.sdlRender);
}

// A replay gets the same step for each frame, so its course does not hang on the machine's speed.
// The first live frame has no earlier start to measure from and gets that step too.
float DesktopHost::nextFrameTime() {
    const auto now = std::chrono::steady_clock::now();
    const bool first = !_haveLastFrame;
    const float elapsed = std::chrono::duration<float>(now - _lastFrameStart).count();
    // Updated in a replay as well, because `paceFrame` counts its deadline from here.
    _lastFrameStart = now;
    _haveLastFrame = true;
    if (_script || first) {
        return kReplayStep;
    }
    // After a long stall the game advances by at most `kMaxFrameTime` instead of jumping over the
    // whole gap.
    return std::clamp(elapsed, 0.0f, kMaxFrameTime);
}

void DesktopHost::paceFrame() {
    // A headless replay runs as fast as it can; everything else keeps to the
    // frame interval (a vsync'd present may already have waited for it).
    if (_script && _options.headless) {
        return;
    }
    const auto interval =
        std::chrono::duration<double>(mv::Director::getInstance().getAnimationInterval());
    // Counted from the frame's start, so work already done shortens the wait: at an interval of 16
    // ms, a frame that took 5 ms sleeps about 11. A frame that overran has its deadline behind it
    // and does not sleep.
    const auto deadline =
        _lastFrameStart + std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval);
    std::this_thread::sleep_until(deadline);
}

void DesktopHost::openPrivacyPolicy() {
    const std::string page = mv::FileUtils::fullPathForFilename(kPrivacyPage);
    if (page.empty()) {
        mv::Log::warn(kTag, std::string("no ") + kPrivacyPage + " in the assets to open");
        return;
    }
    // The user's browser shows the page; without one its text shows in the game.
    _urlOpener.open(page, [this, page] { showPrivacyText(page); });
}

void DesktopHost::showPrivacyText(const std::string& page) {
    if (!_adOverlay) {
        mv::Log::info(kTag, "no browser showed the privacy policy, and with --no-ads no page can");
        return;
    }
    const HtmlText::Page text = HtmlText::read(mv::FileUtils::getStringFromFile(page));
    std::vector<std::string> paragraphs;
    if (!text.title.empty()) {
        // The overlay's heading is the text in the player's language, so the page's own title goes
        // in as the first paragraph.
        paragraphs.push_back(text.title);
    }
    paragraphs.insert(paragraphs.end(), text.paragraphs.begin(), text.paragraphs.end());
    _adOverlay->showPage(_adOverlay->texts().privacyPolicy, paragraphs);
}

// Does nothing with ads off, as the texts come from the overlay.
void DesktopHost::tellNoBrowser() {
    if (_activity != nullptr && _adOverlay) {
        _activity->showNotice(_adOverlay->texts().noBrowser);
    }
}

// --- exit: undo everything in the reverse order ---

void DesktopHost::printStateHash() {
    if (!_stateHash) {
        return;
    }
    if (_hooks.hashEnd) {
        _hooks.hashEnd(*_stateHash);
    }
    std::cout << "state-hash " << _stateHash->hex() << std::endl;
}

// Cleared first, `_started` makes a second call harmless. Users go before what they use: the
// activity lets go of the overlay before it is destroyed, and the overlay goes while the director
// it is attached to still has its state.
void DesktopHost::shutdown() {
    if (!_started) {
        return;
    }
    _started = false;
    if (_activity != nullptr) {
        _activity->setOverlay(nullptr);
    }
    _guide.reset();  // its page lies on the ads' overlay
    _adOverlay.reset();
    _reloader.reset();
    // A second game on the data folder writes nothing there, the window size included.
    if (!mv::SettingsStore::shared().isReadOnly()) {
        // Needs the live render device, so it must come before the director's reset releases the
        // window.
        _window.remember(_backend.sdlRender, _dataDir, _errors);
    }
    _backend.input.closeGamepads();
    // The game ends its services in its own order (application, scenes and view, audio);
    // what it leaves goes here.
    if (_hooks.shutdown) {
        _hooks.shutdown();
    }
    mv::Director::getInstance().reset();  // also releases the view and its window
    mv::Director::getInstance().startAnimation();
    _backend.sdlRender = nullptr;
    // Drops the activity that the bridge owns, which leaves `_activity` dangling until the next
    // line clears it.
    mv::JavaBridge::install(nullptr);
    _activity = nullptr;
    mv::AudioEngine::setDevice(nullptr);
    mv::SettingsStore::shared().close();
    // The factory and the URL opener below captured `this`; left in place, a later call would
    // reach a destroyed host.
    mv::RenderView::setFactory(nullptr);
    mv::Platform::setUrlOpener(nullptr);
    if (_options.seed) {
        mv::Random::unseed();
    }
    _urlOpener.reap();
    // Comes last, after the window, the gamepads and the audio device have been released, since
    // SDL must still be running for that.
    SDL_Quit();
}

}  // namespace morvanta::desktop
