#include "sdl/RendererProbe.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "sdl/FrameBands.h"
#include "sdl/FrameFormat.h"
#include "sdl/FrameRecord.h"
#include "sdl/GeometryPainter.h"
#include "sdl/SdlHandles.h"
#include "sdl/TextureOpacity.h"
#include "sdl/WarnOnce.h"

namespace mv {
namespace {

constexpr int kTile = 92;       // a level's tile, in output pixels
constexpr int kAtlasTiles = 4;  // tiles across the probe's atlas
constexpr int kFigures = 48;    // translucent figures over the tiles
constexpr int kFigureSize = 80;
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBackdrop{40, 90, 40, 255};

/// An atlas of tiles as a level's (4 x 2 of them, drawn 1:1): opaque ones
/// on the left half, round translucent figures on the right, ARGB8888;
/// `padded` adds the software renderer's extra column and row (see
/// SdlRenderDevice).
SurfaceHandle makeAtlas(bool padded) {
    int extra = padded ? 1 : 0;
    SurfaceHandle s(SDL_CreateRGBSurfaceWithFormat(0, kAtlasTiles * kTile + extra,
                                                   2 * kTile + extra, 32, kFrameFormat));
    if (s == nullptr) {
        return nullptr;
    }
    for (int y = 0; y < s->h; ++y) {
        // The pitch of a 32-bit surface is a whole number of pixels.
        uint32_t* row = static_cast<uint32_t*>(s->pixels) + y * (s->pitch / 4);
        for (int x = 0; x < s->w; ++x) {
            int dx = x % kTile - kTile / 2, dy = y % kTile - kTile / 2;
            bool opaque = x < kAtlasTiles * kTile / 2 || dx * dx + dy * dy < kTile * kTile / 5;
            uint32_t alpha = opaque ? 0xffu : 0u;
            row[x] =
                (alpha << 24) | static_cast<uint32_t>((x & 0xff) << 16 | (y & 0xff) << 8 | 0x40);
        }
    }
    return s;
}

void addQuad(std::vector<Vertex>& v, std::vector<int>& idx, SDL_FRect r, Vec2 uv0, Vec2 uv1) {
    auto base = static_cast<int>(v.size());
    v.push_back({{r.x, r.y}, kWhite, uv0});
    v.push_back({{r.x + r.w, r.y}, kWhite, {uv1.x, uv0.y}});
    v.push_back({{r.x, r.y + r.h}, kWhite, {uv0.x, uv1.y}});
    v.push_back({{r.x + r.w, r.y + r.h}, kWhite, uv1});
    for (int i : {0, 1, 2, 2, 1, 3}) {
        idx.push_back(base + i);
    }
}

/// The probe's frame as three batches: backdrop, tiles, figures.
struct ProbeFrame {
    std::vector<Vertex> backdrop, tiles, figures;
    std::vector<int> backdropIdx, tilesIdx, figuresIdx;

    ProbeFrame(int w, int h) {
        auto fw = static_cast<float>(w), fh = static_cast<float>(h);
        addQuad(backdrop, backdropIdx, {0, 0, fw, fh}, {0, 0}, {0, 0});
        for (Vertex& b : backdrop) {
            b.color = kBackdrop;
        }
        for (int y = 0; y < h; y += kTile) {
            for (int x = 0; x < w; x += kTile) {
                // The two opaque tiles of the first column, by turns.
                float v = static_cast<float>((x / kTile) % 2) * 0.5f;
                addQuad(tiles, tilesIdx,
                        {static_cast<float>(x), static_cast<float>(y), kTile, kTile}, {0.0f, v},
                        {0.25f, v + 0.5f});
            }
        }
        for (int i = 0; i < kFigures; ++i) {
            float x = static_cast<float>((i * 397) % std::max(1, w - kFigureSize));
            float y = static_cast<float>((i * 211) % std::max(1, h - kFigureSize));
            addQuad(figures, figuresIdx, {x, y, kFigureSize, kFigureSize}, {0.5f, 0.0f},
                    {0.75f, 0.5f});
        }
    }
};

/// The atlas as a texture of `renderer`, its opacity given to `painter`;
/// `bands`, when given, get their copies of it.
TextureHandle makeAtlasTexture(SDL_Renderer* renderer, bool software, GeometryPainter& painter,
                               FrameBands* bands) {
    SurfaceHandle pixels = makeAtlas(software);
    TextureHandle atlas(pixels != nullptr ? SDL_CreateTextureFromSurface(renderer, pixels.get())
                                          : nullptr);
    if (atlas != nullptr) {
        SDL_SetTextureBlendMode(atlas.get(), SDL_BLENDMODE_BLEND);
        painter.setOpacity(
            atlas.get(), TextureOpacity::fromArgb(static_cast<uint32_t*>(pixels->pixels), pixels->w,
                                                  pixels->h, pixels->pitch));
        if (bands != nullptr) {
            bands->mirror(atlas.get(), pixels.get());
        }
    }
    return atlas;
}

/// One renderer drawing the probe's frame: its painter and atlas. The
/// software side draws in bands, as the device would in a window, when
/// `bands` are given (they draw into `surface`).
class ProbeSide {
  public:
    ProbeSide(SDL_Renderer* renderer, bool software, FrameBands* bands = nullptr,
              SDL_Surface* surface = nullptr)
        : _renderer(renderer),
          _warn("RendererProbe"),
          _painter(renderer, software, true, true, _warn),
          _bands(bands),
          _surface(surface),
          _atlas(renderer != nullptr ? makeAtlasTexture(renderer, software, _painter, bands)
                                     : nullptr) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        _painter.setTargetSize(w, h);
    }
    ~ProbeSide() {
        if (_bands != nullptr) {
            _bands->forget(_atlas.get());
        }
        _painter.forget(_atlas.get());
    }
    ProbeSide(const ProbeSide&) = delete;
    ProbeSide& operator=(const ProbeSide&) = delete;

    bool ready() const { return _atlas != nullptr; }

    /// Draws the frame into the current target and waits for it; ms taken.
    double frame(const ProbeFrame& f) {
        auto start = std::chrono::steady_clock::now();
        if (_bands != nullptr) {
            drawInBands(f);
            return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() -
                                                             start)
                .count();
        }
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        _painter.draw(nullptr, f.backdrop, f.backdropIdx);
        _painter.draw(_atlas.get(), f.tiles, f.tilesIdx);
        _painter.draw(_atlas.get(), f.figures, f.figuresIdx);
        SDL_Rect one{0, 0, 1, 1};
        uint32_t pixel = 0;
        SDL_RenderReadPixels(_renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count();
    }

  private:
    void drawInBands(const ProbeFrame& f) {
        FrameRecord record;
        record.start({0, 0, 0, 255});
        record.add(nullptr, f.backdrop, f.backdropIdx);
        record.add(_atlas.get(), f.tiles, f.tilesIdx);
        record.add(_atlas.get(), f.figures, f.figuresIdx);
        _bands->draw(record, _surface);
    }

    SDL_Renderer* _renderer;
    WarnOnce _warn;
    GeometryPainter _painter;
    FrameBands* _bands;
    SDL_Surface* _surface;
    TextureHandle _atlas;
};

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

/// Frames on both sides in turn, so that both meet the same load.
ProbeTimes timeInTurn(SDL_Renderer* accelerated, SDL_Renderer* software, SDL_Surface* surface,
                      int w, int h) {
    ProbeFrame frame(w, h);
    ProbeSide gl(accelerated, false);
    // The bands the device would draw a window's frames with.
    int bands = FrameBands::bandsFor(RendererChoice::usableCores());
    std::unique_ptr<FrameBands> team;
    if (bands > 1 && software != nullptr) {
        team = std::make_unique<FrameBands>(bands, true);
    }
    ProbeSide soft(software, true, team && team->ready() ? team.get() : nullptr, surface);
    std::vector<double> glTimes, softTimes;
    for (int i = 0; i <= RendererProbe::kFrames; ++i) {
        double glMs = gl.ready() ? gl.frame(frame) : 0.0;
        double softMs = soft.ready() ? soft.frame(frame) : 0.0;
        if (i > 0 && gl.ready()) {
            glTimes.push_back(glMs);
        }
        if (i > 0 && soft.ready()) {
            softTimes.push_back(softMs);
        }
    }
    return {median(glTimes), median(softTimes)};
}

}  // namespace

ProbeTimes RendererProbe::measure(SDL_Renderer* accelerated) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(accelerated, &w, &h) != 0 || w <= 0 || h <= 0) {
        return {};
    }
    // The accelerated side draws into its back buffer, never presented (the
    // next frame clears it): a target texture costs llvmpipe more than the
    // game's frames do. The software side draws into a memory surface.
    SDL_SetRenderTarget(accelerated, nullptr);
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFrameFormat));
    RendererHandle software(surface != nullptr ? SDL_CreateSoftwareRenderer(surface.get())
                                               : nullptr);  // ends before its surface
    return timeInTurn(accelerated, software.get(), surface.get(), w, h);
}

}  // namespace mv
