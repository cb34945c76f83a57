/*
 * Runs the game from parsed arguments to an exit code. Start sets up files, language, settings and
 * audio, then makes the application and launches it; each frame turns polled events into lifecycle
 * steps and queued input before the director updates and draws. The view factory ties the two
 * halves together: it fills `_backend`, from which later frames poll. `_started` guards frame and
 * end, so teardown runs once whether it comes from run or from the destructor.
 */
#include "SdlMainLoop.h"

#include <SDL.h>

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <memory>
#include <system_error>
#include <utility>

#include "app/StartHook.h"
#include "core/audio/AudioEngine.h"
#include "core/director/Application.h"
#include "core/director/Director.h"
#include "core/render/RenderView.h"
#include "sdl/SdlFileSource.h"
#include "sdl/SdlRenderDevice.h"
#include "storage/SettingsStore.h"
#include "system/FileUtils.h"
#include "system/Log.h"
#include "system/Platform.h"

namespace morvanta::androidhost {
namespace {

constexpr const char* kTag = "SdlMain";
constexpr float kFixedStep = 1.0f / 60.0f;
// Upper limit in seconds for a measured frame, so a long stall does not reach the game as one huge
// step.
constexpr float kLongestFrame = 0.1f;

// The whole text must be a number: from_chars stops at the first character that does not fit, so
// "12a" fails because ptr falls short of the end. Empty text needs its own check, since there ptr
// would equal end.
bool parseCount(const std::string& text, uint64_t& out) {
    const char* end = text.data() + text.size();
    return !text.empty() && std::from_chars(text.data(), end, out).ptr == end;
}

// Splits at the first 'x': "1280x720" gives 1280 and 720, while "1280x720x2" fails because "720x2"
// is not a plain count. The upper bound also keeps the casts to int in range. Width and height are
// written only on success.
bool parseSize(const std::string& text, int& width, int& height) {
    const size_t x = text.find('x');
    uint64_t w = 0;
    uint64_t h = 0;
    if (x == std::string::npos || !parseCount(text.substr(0, x), w) ||
        !parseCount(text.substr(x + 1), h) || w == 0 || h == 0 || w > 16384 || h > 16384) {
        return false;
    }
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
}

// The device's first preferred language ("en", or "zh_TW" where the country tells
// the script apart); empty when SDL knows none.
std::string preferredLanguage() {
    SDL_Locale* locales = SDL_GetPreferredLocales();
    std::string code;
    // SDL ends the list with an entry whose language is null, so this check covers an empty list
    // too.
    if (locales != nullptr && locales[0].language != nullptr) {
        code = locales[0].language;
        if (code == "zh" && locales[0].country != nullptr) {
            code += std::string("_") + locales[0].country;
        }
    }
    // The list is the caller's to free, and `code` already holds copies of its strings.
    SDL_free(locales);
    return code;
}

// Empty off Android, so a desktop run must name its data folder or startServices refuses to start.
std::string internalStoragePath() {
#ifdef __ANDROID__
    const char* path = SDL_AndroidGetInternalStoragePath();
    return path != nullptr ? path : "";
#else
    return "";
#endif
}

}  // namespace

// Options that take a value consume the next argument, whatever it looks like. For a size or frame
// count the parse is part of the condition, so a bad value such as "--size 0x720" ends in the
// error branch. A repeated option overrides the earlier one. `error` must not be null.
std::optional<SdlMainLoop::Options> SdlMainLoop::parse(const std::vector<std::string>& args,
                                                       std::string* error) {
    Options options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--mute") {
            options.mute = true;
        } else if (arg == "--sdl-files") {
            options.sdlFiles = true;
        } else if (arg == "--fixed-step") {
            options.fixedStep = true;
        } else if (arg == "--assets" && hasValue) {
            options.assetsDir = args[++i];
        } else if (arg == "--data-dir" && hasValue) {
            options.dataDir = args[++i];
        } else if (arg == "--size" && hasValue &&
                   parseSize(args[i + 1], options.width, options.height)) {
            ++i;
        } else if (arg == "--frames" && hasValue && parseCount(args[i + 1], options.frames)) {
            ++i;
        } else {
            *error = "unknown or incomplete argument '" + arg + "'";
            return std::nullopt;
        }
    }
    return options;
}

SdlMainLoop::~SdlMainLoop() {
    end();
}

bool SdlMainLoop::startServices() {
    const std::string dataDir = _options.dataDir.empty() ? internalStoragePath() : _options.dataDir;
    if (dataDir.empty()) {
        mv::Log::error(kTag, "no settings folder: the system gave no internal storage path");
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    // On a phone the assets are the APK's, found by SDL under their relative names.
    if (_options.assetsDir.empty() || _options.sdlFiles) {
        mv::FileUtils::setFileSource(std::make_unique<mv::SdlFileSource>());
    }
    mv::FileUtils::setSearchPaths({_options.assetsDir});
    if (const std::string language = preferredLanguage(); !language.empty()) {
        mv::Platform::setLanguageCode(language);
    }
    mv::SettingsStore::shared().open(dataDir);
    mv::AudioEngine::setDevice(mv::createAudioDevice(_options.mute));
    return true;
}

bool SdlMainLoop::start(const Options& options) {
    _options = options;
    if (!startServices()) {
        return false;
    }
    // Set before the hook and the launch so that end still tears everything down when the launch
    // fails. A failed startServices leaves it false, having returned before it touched any
    // service.
    _started = true;
    morvantaStartHook();
    mv::Application* app = mv::Application::getInstance();
    app->initContextAttributes();
    // The lambda reads the options and fills `_backend` through `this`, so it must not outlive the
    // loop; end removes it.
    mv::RenderView::setFactory([this](const std::string& name) {
        mv::BackendOptions backend;
        backend.headless = _options.headless;
        backend.headlessEvents = _options.headless;
        backend.mute = true;  // the audio device is made apart from the view
        backend.width = _options.width > 0 ? _options.width : 1280;
        backend.height = _options.height > 0 ? _options.height : 720;
        // A phone's surface is the whole screen.
        backend.fullscreen = _options.width == 0 && !_options.headless;
        backend.title = name;
        backend.context = mv::Application::getContextAttributes();
        mv::Backend made = mv::createBackend(backend);
        // The raw pointer is taken before the device is moved out to the view, which then owns it;
        // `_backend` only borrows it.
        _backend.sdlRender = made.render.get();
        _backend.eventsWithoutWindow = made.eventsWithoutWindow;
        return std::move(made.render);
    });
    if (!app->applicationDidFinishLaunching()) {
        mv::Log::error(kTag, "the game did not launch");
        return false;
    }
    return true;
}

// Seconds since the previous call, with 1/60 s for the first one, which has nothing to measure
// from. Ticks going from 1000 to 1016 give 0.016; from 1000 to 4000 they would give 3 and are cut
// to 0.1.
float SdlMainLoop::nextFrameTime() {
    const uint64_t now = SDL_GetTicks64();
    const uint64_t last = std::exchange(_lastTicks, now);
    if (_options.fixedStep || last == 0) {
        return kFixedStep;
    }
    return std::clamp(static_cast<float>(now - last) / 1000.0f, 0.0f, kLongestFrame);
}

void SdlMainLoop::pace() const {
    if (_options.fixedStep) {
        return;
    }
    // A vsync'd present may already have waited; this keeps to the frame interval.
    const auto interval =
        static_cast<uint64_t>(mv::Director::getInstance().getAnimationInterval() * 1000.0);
    // `_lastTicks` was taken at the start of this frame, so events, update and draw all count as
    // spent. An interval of 1/60 s truncates to 16 ms; after 5 ms of work the delay is 11 ms.
    const uint64_t spent = SDL_GetTicks64() - _lastTicks;
    if (spent < interval) {
        SDL_Delay(static_cast<uint32_t>(interval - spent));
    }
}

bool SdlMainLoop::frame() {
    if (!_started) {
        return false;
    }
    const float dt = nextFrameTime();
    std::vector<mv::InputEvent> input;
    for (mv::SdlInput::WindowChange change : _backend.pollEvents(input)) {
        // Window changes are applied before input is queued. When one of them ends the app, the
        // frame stops here: its input is dropped and nothing more is updated or drawn.
        if (!_lifecycle.apply(change, _backend.sdlRender)) {
            return false;
        }
    }
    mv::Director& director = mv::Director::getInstance();
    if (_backend.exposed) {
        _backend.exposed = false;
        director.invalidateFrame();  // the surface lost its picture
    }
    for (const mv::InputEvent& event : input) {
        director.queueInput(event);
    }
    director.tick(dt);
    director.drawFrame();
    ++_frames;
    // Checked after drawing, so with a limit of 3 the third call still draws and then returns
    // false, without pacing.
    if (director.isEnded() || (_options.frames != 0 && _frames >= _options.frames)) {
        return false;
    }
    pace();
    return true;
}

// Services end while the file source is still installed. The factory goes afterwards because it
// holds a pointer to this loop. Clearing `_started` first makes a second call do nothing.
void SdlMainLoop::end() {
    if (!_started) {
        return;
    }
    _started = false;
    morvantaEndServices();
    _backend.sdlRender = nullptr;
    mv::RenderView::setFactory(nullptr);
    mv::FileUtils::setFileSource(nullptr);
}

int SdlMainLoop::run(const Options& options) {
    SdlMainLoop loop;
    // On failure the destructor does the cleanup.
    if (!loop.start(options)) {
        return 1;
    }
    while (loop.frame()) {
    }
    loop.end();
    return 0;
}

}  // namespace morvanta::androidhost
