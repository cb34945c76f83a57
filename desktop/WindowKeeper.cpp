/*
 * Carries the window's size and full-screen flag from one run to the next. The calls build on each
 * other: applyRemembered fills the options before the window exists, opened copies the values in
 * use, toggle updates the size around full screen, and remember saves the result. The stored size
 * has to be the windowed one, so it is read from the device only outside full screen.
 */
#include "WindowKeeper.h"

#include <SDL.h>

#include <optional>
#include <ostream>

#include "sdl/SdlHandles.h"
#include "sdl/SdlRenderDevice.h"

namespace morvanta::desktop {
namespace {

bool hasWindow(const mv::SdlRenderDevice* device) {
    return device != nullptr && device->window() != nullptr;
}

}  // namespace

std::optional<WindowKeeper::Area> WindowKeeper::usableDisplayArea() {
    const mv::SdlSubsystem video(SDL_INIT_VIDEO);
    if (!video.started()) {
        return std::nullopt;
    }
    SDL_Rect bounds{};
    // An empty rectangle counts as unknown; without an area, applyRemembered skips the clamping.
    const bool known = SDL_GetDisplayUsableBounds(0, &bounds) == 0 && bounds.w > 0 && bounds.h > 0;
    return known ? std::optional<Area>(Area{bounds.w, bounds.h}) : std::nullopt;
}

void WindowKeeper::applyRemembered(HostOptions& options, const std::string& dataDir,
                                   std::ostream& errors, std::optional<Area> usable) {
    if (options.headless || options.windowChosen) {
        return;
    }
    std::string problem;
    std::optional<WindowState> state = WindowState::load(dataDir, &problem);
    if (!problem.empty()) {
        errors << "morvanta: " << problem << std::endl;
    }
    if (state && usable) {
        state = state->clampedTo(usable->width, usable->height);
    }
    // Without a stored state the options keep the values they came with.
    if (state) {
        options.width = state->width;
        options.height = state->height;
        options.fullscreen = state->fullscreen;
    }
}

void WindowKeeper::opened(const HostOptions& options) {
    _state = WindowState{options.width, options.height, options.fullscreen};
}

void WindowKeeper::takeWindowSize(const mv::SdlRenderDevice& device) {
    const mv::Size size = device.windowSize();
    _state.width = static_cast<int>(size.width);
    _state.height = static_cast<int>(size.height);
}

void WindowKeeper::toggle(mv::SdlRenderDevice* device) {
    if (!hasWindow(device)) {
        return;  // off-screen there is nothing to switch
    }
    if (!device->isFullscreen()) {
        takeWindowSize(*device);  // the size to come back to
        device->setFullscreen(true);
        return;
    }
    // Not every window system gives the old size back by itself.
    if (device->setFullscreen(false)) {
        // Resized only once full screen has really been left. The state still holds the size taken
        // on the way in, or the opening size if the run began in full screen.
        device->resizeWindow(_state.width, _state.height);
    }
}

void WindowKeeper::remember(mv::SdlRenderDevice* device, const std::string& dataDir,
                            std::ostream& errors) {
    if (!hasWindow(device)) {
        return;
    }
    _state.fullscreen = device->isFullscreen();
    // When the run ends in full screen, the size saved is the one from opened or from the last
    // switch into full screen.
    if (!_state.fullscreen) {
        takeWindowSize(*device);
    }
    std::string problem;
    if (!_state.save(dataDir, &problem)) {
        errors << "morvanta: " << problem << "; the window size is not remembered" << std::endl;
    }
}

}  // namespace morvanta::desktop
