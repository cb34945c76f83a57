/*
 * Picks the devices for a run by trying the preferred one and falling back when it does not open:
 * window to off-screen surface, audio device to silence. createBackend returns them with a flag
 * telling whether SDL's event queue runs without a window. pollEvents then drains that queue,
 * splitting it into input events for the caller's list and lifecycle changes in its result.
 */
#include "sdl/Backend.h"

#include "core/audio/SilentAudioDevice.h"
#include "sdl/SdlAudioDevice.h"
#include "sdl/SdlRenderDevice.h"
#include "system/Log.h"

#include <SDL.h>

#include <string>

namespace mv {
namespace {

const char* const kTag = "Backend";

std::unique_ptr<SdlRenderDevice> makeRender(const BackendOptions& options) {
    if (!options.headless) {
        WindowOptions window;
        window.title = options.title;
        window.width = options.width;
        window.height = options.height;
        window.fullscreen = options.fullscreen;
        window.resizable = options.resizable;
        window.context = options.context;
        window.renderer = options.renderer;
        if (auto device = SdlRenderDevice::createWindow(window)) {
            // Controllers plugged in before or during the run arrive as events.
            if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
                Log::warn(kTag, std::string("no game controllers: ") + SDL_GetError());
            }
            return device;
        }
        Log::warn(kTag, "no window could be opened, rendering off-screen instead");
    }
    return SdlRenderDevice::createHeadless(options.width, options.height);
}

}  // namespace

Backend createBackend(const BackendOptions& options) {
    Backend backend;
    if (options.headless && options.headlessEvents) {
        // Must precede the init below, which otherwise installs SDL's handlers turning SIGINT and
        // SIGTERM into quit events.
        SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
        // Stays false if the init fails, and also when a requested window falls back to
        // off-screen; pollEvents then takes nothing.
        backend.eventsWithoutWindow = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    }
    backend.render = makeRender(options);
    backend.audio = createAudioDevice(options.mute);
    return backend;
}

std::unique_ptr<AudioDevice> createAudioDevice(bool mute) {
    if (!mute) {
        auto device = std::make_unique<SdlAudioDevice>();
        if (device->hasDevice()) {
            return device;
        }
    }
    return std::make_unique<SilentAudioDevice>();
}

std::vector<SdlInput::WindowChange> BackendEvents::pollEvents(std::vector<InputEvent>& out) {
    std::vector<SdlInput::WindowChange> changes;
    // Without a window there is no video subsystem and so no events to take.
    if (sdlRender == nullptr || (sdlRender->window() == nullptr && !eventsWithoutWindow)) {
        return changes;
    }
    input.setSizes(sdlRender->windowSize(), sdlRender->outputSize());
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        // Any window event sets this, and it stays set across calls because nothing here clears
        // it.
        exposed = exposed || event.type == SDL_WINDOWEVENT;
        SdlInput::WindowChange change = input.translate(event, out);
        if (change == SdlInput::WindowChange::SizeChanged) {
            // Refreshed inside the loop so that later events of the same batch are translated with
            // the new sizes.
            input.setSizes(sdlRender->windowSize(), sdlRender->outputSize());
        }
        if (change != SdlInput::WindowChange::None) {
            changes.push_back(change);
        }
    }
    return changes;
}

}  // namespace mv
