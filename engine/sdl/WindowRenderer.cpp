#include "sdl/WindowRenderer.h"

#include <cstdio>
#include <string>

#include "sdl/RendererProbe.h"
#include "sdl/SdlError.h"
#include "system/Log.h"

namespace mv {
namespace {

const char* const kTag = "SdlRenderDevice";

// SDL_CreateRenderer takes an index, not a name. Here -1 means not found, but to SDL it means the
// first driver that fits, so callers must check it before passing it on.
int driverIndex(const std::string& name) {
    for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
        SDL_RendererInfo info{};
        if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name) {
            return i;
        }
    }
    return -1;
}

/// A renderer of SDL's driver `name` for the window, or null.
RendererHandle createNamed(SDL_Window* window, const std::string& name) {
    int index = driverIndex(name);
    if (index < 0) {
        SDL_SetError("SDL has no renderer called %s", name.c_str());
        return nullptr;
    }
    Uint32 flags = SDL_RENDERER_TARGETTEXTURE;
    if (name == "software") {
        // Present with the video driver's own framebuffer (on X11 a shared
        // memory image) rather than a texture of a GL renderer made for it.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
        flags |= SDL_RENDERER_SOFTWARE;
    } else {
        flags |= SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    }
    return RendererHandle(SDL_CreateRenderer(window, index, flags));
}

/// GL_RENDERER of the renderer's GL context; empty when it draws without GL.
std::string glRendererOf(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    // A prefix test, so "opengles2" counts as well as "opengl". glGetString answers for the
    // current context, so this relies on the renderer's context still being current.
    if (SDL_GetRendererInfo(renderer, &info) != 0 ||
        std::string(info.name).rfind("opengl", 0) != 0 || SDL_GL_GetCurrentContext() == nullptr) {
        return "";
    }
    using GetString = const unsigned char* (*)(unsigned int);
    // Looked up at run time, so this code needs no link to a GL library.
    void* address = SDL_GL_GetProcAddress("glGetString");
    if (address == nullptr) {
        return "";
    }
    constexpr unsigned int kGlRenderer = 0x1F01;
    auto getString = reinterpret_cast<GetString>(address);
    const unsigned char* name = getString(kGlRenderer);
    return name == nullptr ? "" : reinterpret_cast<const char*>(name);
}

std::string figure(double ms) {
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f ms", ms);
    return text;
}

/// The probe's figures and the choice, in one line.
void logProbe(const std::string& gl, const ProbeTimes& times, RendererKind chosen) {
    Log::info(kTag, gl + " draws on the CPU (" + std::to_string(RendererChoice::usableCores()) +
                        " cores here); probe of " + std::to_string(RendererProbe::kFrames) +
                        " off-screen frames: opengl " + figure(times.accelerated) + ", software " +
                        figure(times.software) + ": using " +
                        (chosen == RendererKind::Software ? "SDL's software renderer" : "opengl"));
}

/// The accelerated renderer, unless the machine draws faster without it.
RendererHandle createAutomatic(SDL_Window* window, const RendererProbeFn& probe) {
    // Without a GPU, GL would draw on the CPU: no context is made to find out
    // (tests that hand in probe figures take the probe's way).
    if (!probe && !RendererChoice::mayHaveGpu()) {
        Log::info(kTag, "no GPU device here (" + std::to_string(RendererChoice::usableCores()) +
                            " cores): using SDL's software renderer");
        return createNamed(window, "software");
    }
    RendererHandle renderer(SDL_CreateRenderer(
        window, -1,
        SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE));
    if (renderer == nullptr) {
        Log::info(kTag, sdlError("no accelerated renderer, using the software renderer"));
        return createNamed(window, "software");
    }
    std::string gl = glRendererOf(renderer.get());
    if (!RendererChoice::isCpuGl(gl)) {
        return renderer;
    }
    ProbeTimes times = probe ? probe(renderer.get()) : RendererProbe::measure(renderer.get());
    RendererKind chosen = RendererChoice::decide(gl, times);
    logProbe(gl, times, chosen);
    if (chosen != RendererKind::Software) {
        return renderer;
    }
    renderer.reset();  // a window has one renderer at a time
    return createNamed(window, "software");
}

}  // namespace

RendererHandle WindowRenderer::create(SDL_Window* window, RendererKind kind,
                                      const RendererProbeFn& probe) {
    if (kind != RendererKind::Automatic) {
        std::string name = RendererChoice::driverName(kind);
        if (RendererHandle renderer = createNamed(window, name)) {
            return renderer;
        }
        Log::warn(kTag, sdlError("cannot make the " + name + " renderer, choosing another"));
    }
    return createAutomatic(window, probe);
}

}  // namespace mv
