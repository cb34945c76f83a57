#pragma once
// The one place that chooses how the program draws, sounds and reads input:
// a window or an off-screen surface, SDL_mixer or silence.

#include <memory>
#include <string>
#include <vector>

#include "core/audio/AudioDevice.h"
#include "core/director/Application.h"
#include "core/input/InputEvent.h"
#include "core/render/RenderDevice.h"
#include "sdl/RendererChoice.h"
#include "sdl/SdlInput.h"
#include "sdl/SdlRenderDevice.h"

namespace mv {

/// How the backend is made.
struct BackendOptions {
    /// Render off-screen with the software renderer; no window, no events.
    bool headless = false;
    /// Off-screen but with SDL's event queue, so that the events a test pushes (touches,
    /// keys, the phone's lifecycle, render resets) reach the game as a window's would.
    bool headlessEvents = false;
    /// Use the silent audio device.
    bool mute = false;
    /// Window size, or the off-screen size when headless.
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    /// The window's renderer; Automatic lets RendererChoice pick.
    RendererKind renderer = RendererKind::Automatic;
    std::string title = "Morvanta";
    /// The GL context the application chose; applied before a window is made.
    ContextAttributes context;
};

/// The devices made for one run, owned here until the host hands them on
/// (the render device to the view, the audio device to the audio engine).
struct Backend {
    /// Null only when no device could be made at all.
    std::unique_ptr<SdlRenderDevice> render;
    std::unique_ptr<AudioDevice> audio;
    /// Events are taken also without a window (BackendOptions::headlessEvents).
    bool eventsWithoutWindow = false;
};

/// The event pump of a run, over the render device that the view owns.
struct BackendEvents {
    /// The view's render device (the view owns it); null while there is none.
    SdlRenderDevice* sdlRender = nullptr;
    /// Translates window events; used by `pollEvents`.
    SdlInput input;
    /// Set by `pollEvents` when the window was shown, uncovered or resized:
    /// what it showed is gone, so the next frame must be drawn again.
    bool exposed = false;
    /// Events are taken also without a window (BackendOptions::headlessEvents).
    bool eventsWithoutWindow = false;

    /// Takes every pending SDL event, appends the input events to `out` and
    /// returns the lifecycle changes in the order they happened.
    std::vector<SdlInput::WindowChange> pollEvents(std::vector<InputEvent>& out);
};

/// Makes the backend: headless gives the off-screen device (also when no
/// window can be opened, with a log line); mute, or no audio device, gives
/// the silent audio device.
Backend createBackend(const BackendOptions& options);

/// The audio device alone: SDL_mixer's, or the silent one when `mute` is set
/// or no audio device opens.
std::unique_ptr<AudioDevice> createAudioDevice(bool mute);

}  // namespace mv
