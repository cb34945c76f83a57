// One level-14 frame at 1920 × 1080 drawn three ways on the same SDL renderer
// in one process: (a) the engine (node tree visit, transforms, z-order sort,
// submission), (b) the recorded quads through SDL_RenderCopyExF one by one,
// (c) the same quads as SFML sprites into an sf::RenderWindow of the same size,
// then display(). (a) and (b) draw into a target texture, copy it to the window
// and present; (c2) does that with SFML too (sf::RenderTexture, then a sprite
// of it into the window, display()), for reference. Prints the median
// milliseconds per frame, the ratios and a picture check.
//
// Usage: bench_draw [software|opengl] [rounds]. "software" expects
// SDL_VIDEODRIVER=dummy (SDL's software renderer); "opengl" a display. SFML
// always needs a display, as it only draws through OpenGL.

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "BenchEngine.h"
#include "LevelFixture.h"
#include "MirroredDevice.h"
#include "RecordedFrame.h"
#include "SdlQuadPainter.h"
#include "core/Director.h"
#include "level/GameScene.h"
#include "sdl/RendererChoice.h"
#include "sdl/SdlRenderDevice.h"
#if MORVANTA_BENCH_HAVE_SFML
#include "SfmlQuadPainter.h"
#endif

using mv::bench::BenchEngine;
using mv::bench::LevelFixture;
using mv::bench::MirroredDevice;
using mv::bench::RecordedFrame;
using mv::bench::SdlQuadPainter;

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSettleFrames = 60;

/// Waits until the renderer has done all queued work (a one-pixel read).
void syncRenderer(SDL_Renderer* renderer) {
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_Rect one{0, 0, 1, 1};
    uint32_t pixel = 0;
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
}

/// Milliseconds per frame of one batch of `frames` frames.
double timeBatch(int frames, const std::function<void()>& drawOne,
                 const std::function<void()>& sync) {
    auto start = Clock::now();
    for (int i = 0; i < frames; ++i)
        drawOne();
    sync();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / frames;
}

struct Stats {
    double median = 0;
    double min = 0;
    double max = 0;
};

Stats summarise(std::vector<double> values) {
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    size_t n = values.size();
    double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    return {median, values.front(), values.back()};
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

/// Writes ARGB pixels as a binary PPM picture (for looking at a failed check).
void writePpm(const std::string& path, const std::vector<uint32_t>& pixels) {
    FILE* out = std::fopen(path.c_str(), "wb");
    if (out == nullptr)
        return;
    std::fprintf(out, "P6 %d %d 255\n", kWidth, kHeight);
    for (uint32_t p : pixels) {
        unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                static_cast<unsigned char>(p >> 8), static_cast<unsigned char>(p)};
        std::fwrite(rgb, 1, 3, out);
    }
    std::fclose(out);
}

void printRow(const char* name, const Stats& s) {
    std::printf("| %s | %.3f | %.3f – %.3f |\n", name, s.median, s.min, s.max);
}

}  // namespace

int main(int argc, char** argv) {
    std::string mode = argc > 1 ? argv[1] : "software";
    int rounds = argc > 2 ? std::max(3, std::atoi(argv[2])) : 9;
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    mv::WindowOptions options;
    options.width = kWidth;
    options.height = kHeight;
    options.resizable = false;
    options.renderer = mv::RendererChoice::parse(mode).value_or(mv::RendererKind::Automatic);
    auto sdl = mv::SdlRenderDevice::createWindow(options);
    if (!sdl) {
        std::fprintf(stderr, "bench_draw: no SDL window\n");
        return 1;
    }
    SDL_Renderer* renderer = SDL_GetRenderer(sdl->window());
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    bool software = sdl->isSoftware();
    auto owned = std::make_unique<MirroredDevice>(std::move(sdl));
    MirroredDevice* device = owned.get();
    BenchEngine engine(std::move(owned), mv::Size(kWidth, kHeight));

    if (LevelFixture::start(14) == nullptr) {
        std::fprintf(stderr, "bench_draw: level 14 did not start\n");
        return 1;
    }
    LevelFixture scenario;
    for (int f = 0; f < kSettleFrames; ++f) {
        scenario.queueInput(static_cast<uint64_t>(f));
        BenchEngine::step();
    }
    mv::Director& director = mv::Director::getInstance();
    director.drawFrame();
    RecordedFrame frame = RecordedFrame::fromQueue(director.getLastFrame());

    SdlQuadPainter bare(renderer, kWidth, kHeight, software);
    if (!bare.upload(frame, *device)) {
        std::fprintf(stderr, "bench_draw: cannot make the SDL textures\n");
        return 1;
    }
#if MORVANTA_BENCH_HAVE_SFML
    mv::bench::SfmlQuadPainter sfml(kWidth, kHeight, !software);
    bool haveSfml = sfml.ready() && sfml.upload(frame, *device);
    if (haveSfml)
        sfml.prepare(frame);
    // SFML and SDL each believe their own GL context is current; hand over explicitly.
    auto toSdl = [&] {
        if (!software)
            SDL_GL_MakeCurrent(device->inner().window(), nullptr);
    };
    toSdl();
#else
    bool haveSfml = false;
#endif
    int batch = software ? 5 : 20;
    auto drawEngine = [&] { director.drawFrame(); };
    auto drawBare = [&] { bare.draw(frame); };
    auto sdlSync = [&] { syncRenderer(renderer); };
    RecordedFrame empty;
    auto drawEmpty = [&] { bare.draw(empty); };
    std::vector<double> a, b, c, c2, e;
    timeBatch(batch, drawEngine, sdlSync);
    timeBatch(batch, drawBare, sdlSync);
    for (int r = 0; r < rounds; ++r) {
        a.push_back(timeBatch(batch, drawEngine, sdlSync));
        b.push_back(timeBatch(batch, drawBare, sdlSync));
        e.push_back(timeBatch(batch, drawEmpty, sdlSync));
#if MORVANTA_BENCH_HAVE_SFML
        if (haveSfml) {
            sfml.activate();
            if (r == 0) {
                timeBatch(
                    batch, [&] { sfml.draw(); }, [&] { sfml.finish(); });
                timeBatch(
                    batch, [&] { sfml.drawViaTexture(); }, [&] { sfml.finish(); });
            }
            c.push_back(timeBatch(
                batch, [&] { sfml.draw(); }, [&] { sfml.finish(); }));
            c2.push_back(timeBatch(
                batch, [&] { sfml.drawViaTexture(); }, [&] { sfml.finish(); }));
            toSdl();
        }
#endif
    }

    // Picture check: each way draws the frame once more and is read back.
    director.drawFrame();
    std::vector<uint32_t> pictureA = readEngineFrame(device->inner());
    bare.draw(frame);
    std::vector<uint32_t> pictureB = bare.readBack();
    double diffAB = meanAbsDiff(pictureA, pictureB);
    double diffAC = -1;
    const char* dump = std::getenv("MORVANTA_BENCH_DUMP");
    if (dump != nullptr) {
        writePpm(std::string(dump) + "/" + mode + "_a.ppm", pictureA);
        writePpm(std::string(dump) + "/" + mode + "_b.ppm", pictureB);
    }
#if MORVANTA_BENCH_HAVE_SFML
    std::string glName = haveSfml ? sfml.glRenderer() : "none";
    if (haveSfml) {
        sfml.activate();
        std::vector<uint32_t> pictureC = sfml.readBack();
        diffAC = meanAbsDiff(pictureA, pictureC);
        if (dump != nullptr)
            writePpm(std::string(dump) + "/" + mode + "_c.ppm", pictureC);
        toSdl();
    }
#else
    std::string glName = "not built";
#endif

    Stats sa = summarise(a), sb = summarise(b), sc = summarise(c), sc2 = summarise(c2),
          se = summarise(e);
    std::printf("### Drawing, %s renderer (SDL renderer \"%s\"; SFML on \"%s\")\n\n", mode.c_str(),
                info.name, glName.c_str());
    std::printf(
        "Frame: %zu quads (%zu textures), %zu loose triangle runs, %zu clip commands; "
        "%d rounds of %d frames, interleaved.\n\n",
        frame.quads().size(), frame.textures().size(), frame.triangles().size(), frame.clipCount(),
        rounds, batch);
    std::printf("| Way | median ms/frame | min – max |\n|---|---|---|\n");
    printRow("(a) engine: Director::drawFrame", sa);
    printRow("(b) bare SDL_RenderCopyExF per quad", sb);
    printRow("(e) SDL empty frame: clear, copy, present (in a and b)", se);
    if (haveSfml) {
        printRow("(c) SFML sprites into sf::RenderWindow, display()", sc);
        printRow("(c2) SFML sprites into sf::RenderTexture, copied to the window, display()", sc2);
    } else
        std::printf("| (c) SFML | not available | |\n");
    std::printf("\n| Ratio | value | target |\n|---|---|---|\n");
    std::printf("| a/b | %.3f | <= 1.15 |\n", sb.median > 0 ? sa.median / sb.median : 0.0);
    if (haveSfml) {
        std::printf("| a/c | %.3f | < 1.0 |\n", sc.median > 0 ? sa.median / sc.median : 0.0);
        std::printf("| a/c2 (reference) | %.3f | |\n",
                    sc2.median > 0 ? sa.median / sc2.median : 0.0);
    }
    std::printf(
        "\nPicture check (mean absolute difference per channel, worst channel, "
        "tolerance 3 levels): a vs b %.4f %s",
        diffAB, diffAB < 3.0 ? "PASS" : "FAIL");
    if (haveSfml)
        std::printf("; a vs c %.4f %s", diffAC, diffAC < 3.0 ? "PASS" : "FAIL");
    std::printf(
        "\n\nRESULT draw_%s a_ms=%.4f b_ms=%.4f c_ms=%.4f c2_ms=%.4f e_ms=%.4f "
        "diff_ab=%.4f diff_ac=%.4f\n",
        mode.c_str(), sa.median, sb.median, sc.median, sc2.median, se.median, diffAB, diffAC);
    return 0;
}
