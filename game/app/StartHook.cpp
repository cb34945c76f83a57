#include "app/StartHook.h"

#include <memory>

#include "app/GameApplication.h"
#include "core/audio/AudioDevice.h"
#include "core/audio/AudioEngine.h"
#include "core/base/AutoreleasePool.h"
#include "core/director/Director.h"
#include "core/render/TextureCache.h"
#include "storage/SettingsStore.h"
#include "system/JavaBridge.h"
#include "system/Log.h"

namespace {
constexpr const char* kLogTag = "main";

// Ends the game's services in one order, whoever ends the game: the application (its
// destructor ends the audio engine), then the scenes and the view with its render
// device, then the audio device, then the settings store (its last flush). At exit
// the view is left to the system: the window system's connection may be the very
// thing that failed (Xlib calls exit() when it loses the display), and closing a
// window on it would wait forever.
void endServices(std::unique_ptr<GameApplication>& application, bool atExit) {
    application.reset();
    if (!atExit) {
        mv::Director::getInstance().reset();
    }
    mv::AudioEngine::setDevice(nullptr);
    mv::SettingsStore::shared().close();
}

// The one application of the process. A process may end without an orderly shutdown
// (the activity's process is killed by exit(), a JVM calls System.exit): the
// destructor then ends the services in the same order.
struct ApplicationOwner {
    std::unique_ptr<GameApplication> application;
    ApplicationOwner() = default;
    ApplicationOwner(const ApplicationOwner&) = delete;
    ApplicationOwner& operator=(const ApplicationOwner&) = delete;
    ~ApplicationOwner() {
        if (application) {
            endServices(application, true);
        }
    }
};

// Statics are destroyed in the reverse order of their making. Every service the end
// uses is made here first, so each of them outlives the owner made after them.
void makeServicesBeforeTheOwner() {
    mv::Log::setSink(mv::Log::setSink({}));
    static_cast<void>(mv::AutoreleasePool::shared());
    static_cast<void>(mv::TextureCache::shared());
    static_cast<void>(mv::AudioEngine::getDevice());
    static_cast<void>(mv::SettingsStore::shared());
    static_cast<void>(mv::JavaBridge::get());
    static_cast<void>(mv::Director::getInstance());
}

std::unique_ptr<GameApplication>& owner() {
    static ApplicationOwner* made = [] {
        makeServicesBeforeTheOwner();
        static ApplicationOwner kept;
        return &kept;
    }();
    return made->application;
}
}  // namespace

void morvantaStartHook() {
    mv::Log::debug(kLogTag, "morvantaStartHook: creating the application");
    // Only one application may exist at a time, so the older one goes first.
    owner().reset();
    owner() = std::make_unique<GameApplication>();
}

void morvantaShutdown() {
    owner().reset();
}

void morvantaEndServices() {
    endServices(owner(), false);
}

GameApplication* morvantaApplication() {
    return owner().get();
}
