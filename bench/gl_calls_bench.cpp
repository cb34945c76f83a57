// What the GPU path asks of GL: draw calls and texture binds per frame of
// level 14 and of each menu at 1920 × 1080 on SDL's OpenGL or OpenGL ES 2
// renderer, counted at the GL boundary by the counting GL library
// (glcount/GlCallCounter.cpp, loaded by SDL as its GL library), and the
// frame time there (the frame drawn again, ended by a one-pixel read).
//
// Usage: bench_gl_calls opengl|opengles2 [FRAMES]

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "BenchWindow.h"
#include "LevelFixture.h"
#include "core/director/Director.h"
#include "core/nodes/Scene.h"
#include "level/GameScene.h"
#include "screens/GameOverScene.h"
#include "screens/HelloWorld.h"
#include "screens/LevelSelectScene.h"
#include "screens/SetupScene.h"
#include "sdl/RendererChoice.h"
#include "sdl/SdlRenderDevice.h"

using mv::bench::BenchEngine;
using mv::bench::LevelFixture;

namespace {

using Clock = std::chrono::steady_clock;
using ReadCounts = void (*)(unsigned long*);
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
// Simulation steps a screen gets before it is measured; the level takes them one at a time with
// input, the menus in a single call.
constexpr int kSettleFrames = 60;

// Running totals since the counting library was loaded, so only the difference between two
// readings says anything about a stretch of frames.
struct Counts {
    unsigned long draws = 0, binds = 0, swaps = 0;
};

// The array order must match what morvanta_gl_counts writes: draws, then binds, then swaps.
Counts read(ReadCounts counter) {
    unsigned long raw[3] = {0, 0, 0};
    counter(raw);
    return {raw[0], raw[1], raw[2]};
}

// Reading a pixel back makes SDL flush its batched commands and wait for GL to finish them.
// Without it the clock would stop once the work was queued, not done. The pitch of 4 is one
// ARGB8888 pixel.
void syncRenderer(SDL_Renderer* renderer) {
    SDL_Rect one{0, 0, 1, 1};
    uint32_t pixel = 0;
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

// Sorts its own copy, so the caller's samples keep their order. An even count yields the upper
// middle value: 60 samples give index 30, the 31st smallest.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

struct Screen {
    const char* name;
    std::function<void()> open;
};

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "opengl";
    // A count below 10, or text that atoi turns into 0, becomes 10; with no argument it is 60.
    const int frames = argc > 2 ? std::max(10, std::atoi(argv[2])) : 60;
    if (mode != "opengl" && mode != "opengles2") {
        std::fprintf(stderr, "usage: bench_gl_calls opengl|opengles2 [FRAMES]\n");
        return 2;
    }
    // SDL's X11 video driver reads the first, its other drivers the second.
    setenv("SDL_OPENGL_LIBRARY", MORVANTA_GL_COUNTER, 1);
    setenv("SDL_VIDEO_GL_DRIVER", MORVANTA_GL_COUNTER, 1);
    // With vsync on, frame times would be held to the display's refresh interval.
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    // Opened only after the variables and the hint are set, since SDL reads them while loading GL
    // and creating the renderer.
    auto window = mv::bench::BenchWindow::open(mode, kWidth, kHeight);
    // RTLD_NOLOAD yields a handle only if the library is already in the process, so null shows
    // that SDL did not load it. A plain dlopen would succeed regardless and read counters that
    // stay at zero.
    void* counterLibrary = dlopen(MORVANTA_GL_COUNTER, RTLD_NOW | RTLD_NOLOAD);
    auto counter = counterLibrary != nullptr
                       ? reinterpret_cast<ReadCounts>(dlsym(counterLibrary, "morvanta_gl_counts"))
                       : nullptr;
    // The renderer name is compared too, so that figures from a different renderer are not
    // reported under the requested one.
    if (!window || counter == nullptr || window->rendererName() != mode) {
        std::fprintf(stderr,
                     "bench_gl_calls: no %s window through the counting GL library (%s: %s)\n",
                     mode.c_str(), window ? window->rendererName().c_str() : "no window",
                     counterLibrary != nullptr ? "loaded" : dlerror());
        return 1;
    }
    // Fetched before the window is moved into the engine, as `window` can't be used afterwards.
    SDL_Renderer* renderer = SDL_GetRenderer(window->window());
    BenchEngine engine(std::move(window), mv::Size(kWidth, kHeight));
    mv::Director& director = mv::Director::getInstance();
    auto show = [&](mv::Scene* scene) {
        director.replaceScene(scene);
        BenchEngine::step(kSettleFrames);
    };
    const Screen screens[] = {
        {"level14",
         [&] {
             LevelFixture scenario;
             LevelFixture::start(14);
             for (uint64_t f = 0; f < kSettleFrames; ++f) {
                 scenario.queueInput(f);
                 BenchEngine::step();
             }
         }},
        {"main_menu", [&] { show(HelloWorld::createScene()); }},
        {"level_select", [&] { show(LevelSelectScene::createScene()); }},
        {"shop", [&] { show(SetupScene::createScene()); }},
        {"result", [&] { show(GameOverScene::createScene()); }},
    };
    std::printf("### GL calls per frame, SDL renderer \"%s\", %d cores, 1920 × 1080\n\n",
                mode.c_str(), mv::RendererChoice::usableCores());
    std::printf("| Screen | draw calls | texture binds | frame ms (median) |\n|---|---|---|---|\n");
    std::string result;
    for (const Screen& screen : screens) {
        screen.open();
        // One unmeasured draw and sync, so that first-use work and pending commands stay out of
        // both the counts and the first sample.
        director.drawFrame();
        syncRenderer(renderer);
        std::vector<double> times;
        Counts before = read(counter);
        for (int i = 0; i < frames; ++i) {
            auto start = Clock::now();
            director.drawFrame();
            syncRenderer(renderer);
            times.push_back(
                std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        Counts after = read(counter);
        // Swaps serve as the frame count: 7200 draws over 60 swaps print as 120.0. If no swap was
        // counted the divisor is 1, and the figures are totals for the whole run.
        const double swaps = static_cast<double>(after.swaps - before.swaps);
        const double per = swaps > 0 ? swaps : 1.0;
        const double draws = static_cast<double>(after.draws - before.draws) / per;
        const double binds = static_cast<double>(after.binds - before.binds) / per;
        std::printf("| %s | %.1f | %.1f | %.3f |\n", screen.name, draws, binds, median(times));
        char pair[160];
        // The leading space lets each screen's group be appended straight after the cores field of
        // the RESULT line.
        std::snprintf(pair, sizeof(pair), " %s_draws=%.1f %s_binds=%.1f %s_ms=%.4f", screen.name,
                      draws, screen.name, binds, screen.name, median(times));
        result += pair;
    }
    std::printf("\nRESULT gl_calls renderer=%s cores=%d%s\n", mode.c_str(),
                mv::RendererChoice::usableCores(), result.c_str());
    return 0;
}
