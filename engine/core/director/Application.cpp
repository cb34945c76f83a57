/*
 * Keeps one process-wide pointer to the live application, set on construction and cleared on
 * destruction, and forwards its default hooks to Director and Platform.
 */
#include "core/director/Application.h"

#include <cassert>

#include "core/director/Director.h"

namespace mv {

namespace {
Application* gInstance = nullptr;
ContextAttributes gAttributes;
}  // namespace

Application::Application() {
    assert(gInstance == nullptr && "only one application may exist");
    gInstance = this;
}

Application::~Application() {
    // With asserts compiled out, a second instance takes over the pointer, and this check keeps
    // the older one's destruction from clearing it.
    if (gInstance == this)
        gInstance = nullptr;
}

Application* Application::getInstance() {
    return gInstance;
}

void Application::setAnimationInterval(float seconds) {
    Director::getInstance().setAnimationInterval(seconds);
}

std::string Application::getCurrentLanguageCode() const {
    return Platform::languageCode();
}

PlatformKind Application::getTargetPlatform() const {
    return Platform::kind();
}

std::string Application::getVersion() const {
    return "1.0";
}

bool Application::openURL(const std::string& url) {
    return Platform::openURL(url);
}

void Application::applicationScreenSizeChanged(int, int) {}

void Application::setContextAttributes(const ContextAttributes& attributes) {
    gAttributes = attributes;
}

// Until something is stored this yields the struct's defaults; a reference kept by the caller
// shows later changes.
const ContextAttributes& Application::getContextAttributes() {
    return gAttributes;
}

}  // namespace mv
