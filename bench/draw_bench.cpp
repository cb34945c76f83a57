// One level-14 frame at 1920 × 1080 drawn several ways. Each side of the
// comparison runs in its own process, meant for its own X display, so that
// neither window covers the other (a covered window presents more cheaply).
//
// Side "sdl", on the named SDL renderer in one window:
//   (a)  the engine: Director::drawFrame (visit, transforms, z sort, batching,
//        SdlRenderDevice, present);
//   (a1) the same with the device on one thread (on SDL's software
//        renderer the engine draws a window frame in bands of rows, one
//        thread per core; elsewhere (a1) is (a) again);
//   (b0) the recorded quads through one SDL_RenderCopyExF each, straight into
//        the window, then present: the fastest plain SDL program;
//   (b)  the same into a target texture, copied to the window, present;
//   (e)  an empty frame (clear, copy, present) of (b);
//   (g)  a whole game frame: the engine tick with the level's update, then
//        Director::drawFrame, over two seconds of seeded play;
//   (ar) the engine's frames of (a) again, all in one run, as the game draws
//        them: the rounds above take turns with the bare painters, whose own
//        copies of the textures and target push the engine's out of the
//        caches, so the first frame of each round pays a cold start that no
//        game frame pays. Its spread is the frame's own; (a)'s first frames of
//        the rounds are given apart to show what interleaving costs.
// Side "sfml", on OpenGL (SFML has no other renderer):
//   (c)  the same quads as SFML sprites into an sf::RenderWindow, display();
//   (c2) via an sf::RenderTexture copied to the window (reference).
// Every frame is timed on its own, ending with a one-pixel read (SDL) or
// glFinish (SFML) so that queued work is counted; the figures are the
// median, 95th percentile, min and max of those frames.
//
// Usage: bench_draw software|opengl [rounds] [sdl|sfml]

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "BenchWindow.h"
#include "LevelFixture.h"
#include "MirroredDevice.h"
#include "RecordedFrame.h"
#include "SdlQuadPainter.h"
#include "core/director/Director.h"
#include "level/GameScene.h"
#include "sdl/RendererChoice.h"
#include "sdl/SdlRenderDevice.h"
#if MORVANTA_BENCH_HAVE_SFML
#include "SfmlQuadPainter.h"
#endif

using mv::bench::BenchEngine;
using mv::bench::BenchWindow;
using mv::bench::LevelFixture;
using mv::bench::MirroredDevice;
using mv::bench::RecordedFrame;
using mv::bench::SdlQuadPainter;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSettleFrames = 60;
constexpr int kFramesPerRound = 10;
constexpr int kGameFrames = 120;
constexpr double kPictureTolerance = 3.0;

/// Waits until the renderer has done all queued work (a one-pixel read).
void syncRenderer(SDL_Renderer* renderer) {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_Rect one{0, 0, 1, 1};
    uint32_t pixel = 0;
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

/// Times `frames` frames one by one (milliseconds each) into `out`.
void timeFrames(int frames, const std::function<void()>& drawOne, const std::function<void()>& sync,
                std::vector<double>& out) {
    for (int i = 0; i < frames; ++i) {
        auto start = Clock::now();
        drawOne();
        sync();
        out.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
}

struct Stats {
    double median = 0;
    double p95 = 0;
    double min = 0;
    double max = 0;
};

/// Value at fraction `q` of the sorted values (nearest rank).
double rank(const std::vector<double>& sorted, double q) {
    size_t i = static_cast<size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::min(sorted.size(), std::max<size_t>(i, 1)) - 1];
}

Stats summarise(std::vector<double> values) {
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    return {rank(values, 0.5), rank(values, 0.95), values.front(), values.back()};
}

/// Mean absolute difference per colour channel, the worst of R, G and B.
double meanAbsDiff(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    if (a.size() != b.size() || a.empty())
        return 255.0;
    double sums[3] = {0, 0, 0};
    for (size_t i = 0; i < a.size(); ++i) {
        for (int c = 0; c < 3; ++c) {
            int shift = 16 - 8 * c;
            int da = static_cast<int>((a[i] >> shift) & 0xff);
            int db = static_cast<int>((b[i] >> shift) & 0xff);
            sums[c] += std::abs(da - db);
        }
    }
    double worst = 0;
    for (double s : sums)
        worst = std::max(worst, s / static_cast<double>(a.size()));
    return worst;
}

std::vector<uint32_t> readEngineFrame(mv::SdlRenderDevice& device) {
    std::vector<uint32_t> pixels(static_cast<size_t>(kWidth) * kHeight);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            mv::Color4B c;
            device.readPixel(x, y, c);
            pixels[static_cast<size_t>(y) * kWidth + x] =
                (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
        }
    }
    return pixels;
}

void printRow(const char* name, const Stats& s) {
    std::printf("| %s | %.3f | %.3f | %.3f – %.3f |\n", name, s.median, s.p95, s.min, s.max);
}

void printTableHead() {
    std::printf("| Way | median ms/frame | 95th percentile | min – max |\n|---|---|---|---|\n");
}

/// `key_ms=median key_p95=p95` for the RESULT line.
std::string resultPair(const char* key, const Stats& s) {
    char text[96];
    std::snprintf(text, sizeof(text), " %s_ms=%.4f %s_p95=%.4f", key, s.median, key, s.p95);
    return text;
}

/// The engine over `device`, level 14 settled, and its frame recorded.
struct Scene {
    std::unique_ptr<BenchEngine> engine;
    MirroredDevice* device = nullptr;
    LevelFixture scenario;
    RecordedFrame frame;
    uint64_t played = 0;

    bool start(std::unique_ptr<mv::SdlRenderDevice> sdl) {
        auto owned = std::make_unique<MirroredDevice>(std::move(sdl));
        device = owned.get();
        engine = std::make_unique<BenchEngine>(std::move(owned), mv::Size(kWidth, kHeight));
        if (LevelFixture::start(14) == nullptr)
            return false;
        while (played < kSettleFrames)
            playOne();
        mv::Director::getInstance().drawFrame();
        frame = RecordedFrame::fromQueue(mv::Director::getInstance().getLastFrame());
        return true;
    }
    void playOne() {
        scenario.queueInput(played++);
        BenchEngine::step();
    }
};

std::unique_ptr<mv::SdlRenderDevice> openWindow(const std::string& mode) {
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    return BenchWindow::open(mode, kWidth, kHeight);
}

/// Timings of the SDL side, interleaved round by round.
struct SdlTimes {
    std::vector<double> a, a1, b0, b, e, g, ar;
};

/// The frames of (a) that opened a round, after the other painters' turns.
std::vector<double> roundsFirstFrames(const std::vector<double>& a) {
    std::vector<double> first;
    for (size_t i = 0; i < a.size(); i += kFramesPerRound)
        first.push_back(a[i]);
    return first;
}

void timeSdlRounds(Scene& scene, SdlQuadPainter& bare, SDL_Renderer* renderer, int rounds,
                   SdlTimes& t) {
    mv::Director& director = mv::Director::getInstance();
    auto sync = [&] { syncRenderer(renderer); };
    RecordedFrame empty;
    std::vector<double> warmUp;
    timeFrames(
        kFramesPerRound, [&] { director.drawFrame(); }, sync, warmUp);
    timeFrames(
        kFramesPerRound, [&] { bare.drawDirect(scene.frame); }, sync, warmUp);
    for (int r = 0; r < rounds; ++r) {
        timeFrames(
            kFramesPerRound, [&] { director.drawFrame(); }, sync, t.a);
        scene.device->inner().setBanded(false);
        timeFrames(
            kFramesPerRound, [&] { director.drawFrame(); }, sync, t.a1);
        scene.device->inner().setBanded(true);
        timeFrames(
            kFramesPerRound, [&] { bare.drawDirect(scene.frame); }, sync, t.b0);
        timeFrames(
            kFramesPerRound, [&] { bare.draw(scene.frame); }, sync, t.b);
        timeFrames(
            kFramesPerRound, [&] { bare.draw(empty); }, sync, t.e);
    }
    timeFrames(
        kFramesPerRound, [&] { director.drawFrame(); }, sync, warmUp);
    timeFrames(
        rounds * kFramesPerRound, [&] { director.drawFrame(); }, sync, t.ar);
}

void printSdl(const std::string& mode, const std::string& renderer, const Scene& scene,
              const SdlTimes& t, double diffAB) {
    Stats a = summarise(t.a), a1 = summarise(t.a1), b0 = summarise(t.b0), b = summarise(t.b),
          e = summarise(t.e), g = summarise(t.g), ar = summarise(t.ar),
          first = summarise(roundsFirstFrames(t.a));
    int cores = mv::RendererChoice::usableCores();
    std::printf("### Drawing, SDL side, %s (SDL renderer \"%s\", %d cores)\n\n", mode.c_str(),
                renderer.c_str(), cores);
    std::printf(
        "Frame: %zu quads (%zu textures), %zu loose triangle runs, %zu clip commands; "
        "%zu frames per way, %d at a time, interleaved.\n\n",
        scene.frame.quads().size(), scene.frame.textures().size(), scene.frame.triangles().size(),
        scene.frame.clipCount(), t.a.size(), kFramesPerRound);
    printTableHead();
    printRow("(a) engine: Director::drawFrame", a);
    printRow("(a1) engine on one thread", a1);
    printRow("(b0) bare SDL_RenderCopyExF per quad, straight into the window", b0);
    printRow("(b) bare SDL_RenderCopyExF per quad via a target texture", b);
    printRow("(e) SDL empty frame of (b): clear, copy, present", e);
    printRow("(g) whole game frame: tick with the level's update, then drawFrame", g);
    printRow("(ar) engine, the frames of (a) in one run", ar);
    printRow("(a) first frame of each round, after the bare painters' turns", first);
    std::printf(
        "\na/b0 %.3f, a1/b0 %.3f, a/b %.3f. Picture check a vs b (mean absolute difference, worst "
        "channel, tolerance 3): %.4f %s\n\n",
        a.median / b0.median, a1.median / b0.median, a.median / b.median, diffAB,
        diffAB < kPictureTolerance ? "PASS" : "FAIL");
    std::printf(
        "RESULT draw_sdl_%s renderer=%s cores=%d%s%s%s%s%s%s%s a_first_ms=%.4f "
        "diff_ab=%.4f\n",
        mode.c_str(), renderer.c_str(), cores, resultPair("a", a).c_str(),
        resultPair("a1", a1).c_str(), resultPair("b0", b0).c_str(), resultPair("b", b).c_str(),
        resultPair("e", e).c_str(), resultPair("g", g).c_str(), resultPair("ar", ar).c_str(),
        first.median, diffAB);
}

int runSdlSide(const std::string& mode, int rounds) {
    auto sdl = openWindow(mode);
    if (!sdl) {
        std::fprintf(stderr, "bench_draw: no SDL window\n");
        return 1;
    }
    SDL_Renderer* renderer = SDL_GetRenderer(sdl->window());
    std::string name = sdl->rendererName();
    bool software = sdl->isSoftware();
    Scene scene;
    if (!scene.start(std::move(sdl))) {
        std::fprintf(stderr, "bench_draw: level 14 did not start\n");
        return 1;
    }
    SdlQuadPainter bare(renderer, kWidth, kHeight, software);
    if (!bare.upload(scene.frame, *scene.device)) {
        std::fprintf(stderr, "bench_draw: cannot make the SDL textures\n");
        return 1;
    }
    SdlTimes t;
    timeSdlRounds(scene, bare, renderer, rounds, t);
    mv::Director& director = mv::Director::getInstance();
    director.drawFrame();
    mv::FrameReport report = scene.device->inner().frameReport();
    std::printf("Engine quads drawn as copies: %d of %zu; triangles drawn unblended: %d\n",
                report.copiedQuads, scene.frame.quads().size(), report.unblendedTriangles);
    std::vector<uint32_t> pictureA = readEngineFrame(scene.device->inner());
    bare.draw(scene.frame);
    double diffAB = meanAbsDiff(pictureA, bare.readBack());
    // Play on: the frame changes as the figures move, as in the game.
    timeFrames(
        kGameFrames,
        [&] {
            scene.playOne();
            director.drawFrame();
        },
        [&] { syncRenderer(renderer); }, t.g);
    printSdl(mode, name, scene, t, diffAB);
    return 0;
}

#if MORVANTA_BENCH_HAVE_SFML
int runSfmlSide(const std::string& mode, int rounds) {
    // The frame and its textures come from the engine on the headless
    // device; SFML's window is the only window of this process.
    Scene scene;
    if (!scene.start(mv::SdlRenderDevice::createHeadless(kWidth, kHeight))) {
        std::fprintf(stderr, "bench_draw: level 14 did not start\n");
        return 1;
    }
    std::vector<uint32_t> pictureA = readEngineFrame(scene.device->inner());
    mv::bench::SfmlQuadPainter sfml(kWidth, kHeight, mode != "software");
    if (!sfml.ready() || !sfml.upload(scene.frame, *scene.device)) {
        std::fprintf(stderr, "bench_draw: no SFML window\n");
        return 1;
    }
    sfml.prepare(scene.frame);
    sfml.activate();
    auto finish = [&] { sfml.finish(); };
    std::vector<double> c, c2, warmUp;
    timeFrames(
        kFramesPerRound, [&] { sfml.draw(); }, finish, warmUp);
    for (int r = 0; r < rounds; ++r) {
        timeFrames(
            kFramesPerRound, [&] { sfml.draw(); }, finish, c);
        timeFrames(
            kFramesPerRound, [&] { sfml.drawViaTexture(); }, finish, c2);
    }
    double diffAC = meanAbsDiff(pictureA, sfml.readBack());
    Stats sc = summarise(c), sc2 = summarise(c2);
    std::printf("### Drawing, SFML side, %s filtering (SFML on \"%s\", %d cores)\n\n", mode.c_str(),
                sfml.glRenderer().c_str(), mv::RendererChoice::usableCores());
    printTableHead();
    printRow("(c) SFML sprites into sf::RenderWindow, display()", sc);
    printRow("(c2) SFML sprites into sf::RenderTexture, copied to the window, display()", sc2);
    std::printf("\nPicture check a (headless engine) vs c: %.4f %s\n\n", diffAC,
                diffAC < kPictureTolerance ? "PASS" : "FAIL");
    std::printf("RESULT draw_sfml_%s%s%s diff_ac=%.4f\n", mode.c_str(), resultPair("c", sc).c_str(),
                resultPair("c2", sc2).c_str(), diffAC);
    return 0;
}
#else
int runSfmlSide(const std::string&, int) {
    std::fprintf(stderr, "bench_draw: built without SFML\n");
    return 1;
}
#endif

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "software";
    int rounds = argc > 2 ? std::max(3, std::atoi(argv[2])) : 6;
    std::string side = argc > 3 ? argv[3] : "sdl";
    if (!mv::RendererChoice::parse(mode)) {
        std::fprintf(stderr,
                     "usage: bench_draw auto|software|opengl|opengles2 [rounds] [sdl|sfml]\n");
        return 2;
    }
    return side == "sfml" ? runSfmlSide(mode, rounds) : runSdlSide(mode, rounds);
}
