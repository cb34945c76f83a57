/*
 * Turns window and system events into application callbacks, render device recovery and memory
 * release. Events arrive through apply, whose result is false just for Quit and Terminate.
 * Background and foreground changes go through a shared flag, so the application sees them
 * strictly in turn even if the system repeats an event.
 */
#include "sdl/AppLifecycle.h"

#include "core/base/AutoreleasePool.h"
#include "core/director/Application.h"
#include "core/director/Director.h"
#include "sdl/SdlRenderDevice.h"
#include "system/Log.h"

namespace mv {
namespace {
constexpr const char* kTag = "lifecycle";
}  // namespace

bool AppLifecycle::apply(SdlInput::WindowChange change, SdlRenderDevice* render) {
    using Change = SdlInput::WindowChange;
    switch (change) {
        case Change::Quit:
            return false;
        case Change::Terminate:
            Log::info(kTag, "the system ends the app");
            return false;
        case Change::EnterBackground:
            enterBackground();
            break;
        case Change::EnterForeground:
            enterForeground();
            break;
        case Change::SizeChanged:
            // The application is given the device's output size, not a size carried by the event;
            // without a device or an application the event is dropped.
            if (render != nullptr && Application::getInstance() != nullptr) {
                const Size size = render->outputSize();
                Application::getInstance()->applicationScreenSizeChanged(
                    static_cast<int>(size.width), static_cast<int>(size.height));
            }
            break;
        case Change::RenderReset:
            if (render != nullptr) {
                Log::info(kTag, "the render device was reset: making the textures again");
                render->resetTextures();
            }
            // What the screen showed is gone too: the next frame is drawn whatever it holds.
            Director::getInstance().invalidateFrame();
            break;
        case Change::LowMemory:
            // Objects nobody adopted go now rather than at the end of the frame.
            Log::info(kTag, "low memory: releasing what no scene holds");
            // Afterwards an autoreleased object that nobody retained is gone, so the caller must
            // not be holding a bare pointer to one.
            AutoreleasePool::shared().drain();
            break;
        // Nothing is done for these here; the result is still true.
        case Change::ToggleFullscreen:
        case Change::None:
            break;
    }
    return true;
}

void AppLifecycle::enterBackground() {
    // Two background events in a row give one callback; the next is possible only after a
    // foreground event.
    if (_background) {
        return;
    }
    _background = true;
    if (Application* app = Application::getInstance()) {
        app->applicationDidEnterBackground();
    }
}

void AppLifecycle::enterForeground() {
    if (!_background) {
        return;
    }
    // The flag changes before the callback and even when no application exists, so it follows the
    // system's state rather than the application's.
    _background = false;
    if (Application* app = Application::getInstance()) {
        app->applicationWillEnterForeground();
    }
}

}  // namespace mv
