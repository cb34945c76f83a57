#include "sdl/RendererProbe.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "sdl/GeometryPainter.h"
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

/// An atlas of opaque tiles on the left half and round translucent figures
/// on the right, ARGB8888; `padded` adds the software renderer's extra
/// column and row (see SdlRenderDevice).
SDL_Surface* makeAtlas(bool padded) {
    int side = kAtlasTiles * 16;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, side + (padded ? 1 : 0),
                                                    side + (padded ? 1 : 0), 32, kFrameFormat);
    if (s == nullptr) {
        return nullptr;
    }
    for (int y = 0; y < s->h; ++y) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < s->w; ++x) {
            int dx = x % 32 - 16, dy = y % 32 - 16;
            bool figure = x >= side / 2 && dx * dx + dy * dy < 200;
            uint32_t alpha = x < side / 2 ? 0xffu : (figure ? 0xffu : 0u);
            row[x] = (alpha << 24) | static_cast<uint32_t>((x * 4) << 16 | (y * 4) << 8 | 0x40);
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
                float u = static_cast<float>((x / kTile) % 2) * 0.25f;
                addQuad(tiles, tilesIdx,
                        {static_cast<float>(x), static_cast<float>(y), kTile, kTile}, {u, 0.0f},
                        {u + 0.25f, 0.5f});
            }
        }
        for (int i = 0; i < kFigures; ++i) {
            float x = static_cast<float>((i * 397) % std::max(1, w - kFigureSize));
            float y = static_cast<float>((i * 211) % std::max(1, h - kFigureSize));
            addQuad(figures, figuresIdx, {x, y, kFigureSize, kFigureSize}, {0.5f, 0.0f},
                    {1.0f, 0.5f});
        }
    }
};

/// The atlas as a texture of `renderer`, its opacity given to `painter`.
SDL_Texture* makeAtlasTexture(SDL_Renderer* renderer, bool software, GeometryPainter& painter) {
    SDL_Surface* pixels = makeAtlas(software);
    SDL_Texture* atlas =
        pixels != nullptr ? SDL_CreateTextureFromSurface(renderer, pixels) : nullptr;
    if (atlas != nullptr) {
        SDL_SetTextureBlendMode(atlas, SDL_BLENDMODE_BLEND);
        painter.setOpacity(atlas, TextureOpacity::fromArgb(static_cast<uint32_t*>(pixels->pixels),
                                                           pixels->w, pixels->h, pixels->pitch));
    }
    SDL_FreeSurface(pixels);
    return atlas;
}

/// Median ms of kFrames frames on `renderer` into its current target.
double timeFrames(SDL_Renderer* renderer, bool software, const ProbeFrame& frame) {
    WarnOnce warn("RendererProbe");
    GeometryPainter painter(renderer, software, true, true, warn);
    SDL_Texture* atlas = makeAtlasTexture(renderer, software, painter);
    if (atlas == nullptr) {
        return 0.0;
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    painter.setTargetSize(w, h);
    std::vector<double> times;
    for (int i = 0; i <= RendererProbe::kFrames; ++i) {
        auto start = std::chrono::steady_clock::now();
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        painter.draw(nullptr, frame.backdrop, frame.backdropIdx);
        painter.draw(atlas, frame.tiles, frame.tilesIdx);
        painter.draw(atlas, frame.figures, frame.figuresIdx);
        SDL_Rect one{0, 0, 1, 1};
        uint32_t pixel = 0;
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        if (i > 0) {
            times.push_back(took.count());
        }
    }
    painter.forget(atlas);
    SDL_DestroyTexture(atlas);
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

double timeAccelerated(SDL_Renderer* renderer, int w, int h) {
    // Into the back buffer, never presented: the next frame clears it. A
    // target texture would cost llvmpipe more than the game's frames do.
    SDL_SetRenderTarget(renderer, nullptr);
    return timeFrames(renderer, false, ProbeFrame(w, h));
}

double timeSoftware(int w, int h) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kFrameFormat);
    SDL_Renderer* renderer = surface != nullptr ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    double ms = renderer != nullptr ? timeFrames(renderer, true, ProbeFrame(w, h)) : 0.0;
    if (renderer != nullptr) {
        SDL_DestroyRenderer(renderer);
    }
    SDL_FreeSurface(surface);
    return ms;
}

}  // namespace

ProbeTimes RendererProbe::measure(SDL_Renderer* accelerated) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(accelerated, &w, &h) != 0 || w <= 0 || h <= 0) {
        return {};
    }
    return {timeAccelerated(accelerated, w, h), timeSoftware(w, h)};
}

}  // namespace mv
