#include "app/StartHook.h"

#include <memory>

#include "app/GameApplication.h"
#include "core/audio/AudioDevice.h"
#include "core/audio/AudioEngine.h"
#include "core/director/Director.h"
#include "storage/SettingsStore.h"
#include "system/JavaBridge.h"
#include "system/Log.h"

namespace {
constexpr const char* kLogTag = "main";

// Ends the game's services in one order, whoever ends the game: the application (its
// destructor ends the audio engine), then the scenes and the view with its render
// device, then the audio device, then the settings store (its last flush). At exit
// the scenes go as well, but the view is left to the system (Director::endAtExit).
void endServices(std::unique_ptr<GameApplication>& application, bool atExit) {
    application.reset();
    if (atExit) {
        mv::Director::getInstance().endAtExit();
    } else {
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

// Statics end in the reverse order of their making, so every service the owner's end
// reaches is made before the owner and ends after it. The director comes first: its
// making first makes the log, the pool, the texture cache and the audio engine, which
// its own end reaches (see Director.cpp), so they outlive everything made later. Then
// the settings store and the Java bridge, which no scene reaches when it is freed.
void makeServicesBeforeTheOwner() {
    static_cast<void>(mv::Director::getInstance());
    static_cast<void>(mv::SettingsStore::shared());
    static_cast<void>(mv::JavaBridge::get());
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
