/*
 * Carries out single steps of a game run for a caller that owns the loop. The methods keep no
 * state of their own: they work on the process-wide application, director, settings store and
 * audio device. That makes the order of calls matter, since launch gives up when start has made no
 * application, while the lifecycle steps then do nothing.
 */
#include "JvmTestHost.h"

#include "app/StartHook.h"
#include "core/audio/AudioEngine.h"
#include "core/director/Application.h"
#include "core/director/Director.h"
#include "core/render/RenderView.h"
#include "sdl/Backend.h"
#include "storage/SettingsStore.h"
#include "system/FileUtils.h"
#include "system/Log.h"

namespace morvanta::androidhost {
namespace {
constexpr const char* kTag = "JvmTestHost";
}  // namespace

void JvmTestHost::start() {
    morvantaStartHook();
}

void JvmTestHost::setFolders(const std::string& assetsDir, const std::string& dataDir) {
    if (!assetsDir.empty()) {
        mv::FileUtils::setSearchPaths({assetsDir});
    }
    // An asset folder given in the same call is already in use at this point; only the settings
    // part is skipped.
    if (dataDir.empty()) {
        mv::Log::error(kTag, "no settings folder was given: progress will not be kept");
        return;
    }
    // The store is shared by the process and may still be open from an earlier call, so it is
    // closed before it moves to the new folder.
    mv::SettingsStore::shared().close();
    mv::SettingsStore::shared().open(dataDir);
}

bool JvmTestHost::launch(const mv::BackendOptions& surface) {
    mv::Application* app = mv::Application::getInstance();
    if (app == nullptr) {
        mv::Log::error(kTag, "the surface is ready but the start hook made no application");
        return false;
    }
    mv::AudioEngine::setDevice(mv::createAudioDevice(surface.mute));
    app->initContextAttributes();
    // `surface` is captured by value because the factory stays set after this call, when the
    // caller's options may be gone.
    mv::RenderView::setFactory([surface](const std::string& name) {
        mv::BackendOptions options = surface;
        options.title = name;
        options.mute = true;  // the audio device is made apart from the view
        options.context = mv::Application::getContextAttributes();
        return std::move(mv::createBackend(options).render);
    });
    return app->applicationDidFinishLaunching();
}

void JvmTestHost::frame(float seconds) {
    mv::Director& director = mv::Director::getInstance();
    director.tick(seconds);
    director.drawFrame();
}

void JvmTestHost::enterBackground() {
    if (mv::Application* app = mv::Application::getInstance()) {
        app->applicationDidEnterBackground();
    }
}

void JvmTestHost::enterForeground() {
    if (mv::Application* app = mv::Application::getInstance()) {
        app->applicationWillEnterForeground();
    }
}

}  // namespace morvanta::androidhost
