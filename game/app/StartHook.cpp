#include "app/StartHook.h"

#include <memory>

#include "app/GameApplication.h"
#include "system/Log.h"

namespace {
constexpr const char* kLogTag = "main";

std::unique_ptr<GameApplication>& owner() {
    static std::unique_ptr<GameApplication> application;
    return application;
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

void morvantaApplicationDestroyed(GameApplication* application) {
    // Deleted by someone else (a host ending the app by hand): forget it without a second delete.
    if (owner().get() == application) {
        static_cast<void>(owner().release());
    }
}

GameApplication* morvantaApplication() {
    return owner().get();
}
