#pragma once
// One SDL software renderer on a memory surface, with a pattern texture and a
// painter as the bands have: the picture a frame gets when one renderer draws
// it, for tests that compare the bands with it.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "sdl/FrameRecord.h"
#include "sdl/GeometryPainter.h"
#include "sdl/WarnOnce.h"

namespace mv::test {

struct OneSoftwareRenderer {
    /// A `width` x `height` surface of `format`; `picture` (owned from then on)
    /// becomes the texture, blended and sampled nearest, as the device's are.
    OneSoftwareRenderer(Uint32 format, int width, int height, SDL_Surface* picture, const char* tag)
        : surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format)),
          renderer(SDL_CreateSoftwareRenderer(surface)),
          pattern(picture),
          warn(tag),
          painter(renderer, true, true, false, warn) {
        texture = SDL_CreateTextureFromSurface(renderer, pattern);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
        painter.setTargetSize(width, height);
    }
    ~OneSoftwareRenderer() {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(pattern);
        SDL_FreeSurface(surface);
    }
    OneSoftwareRenderer(const OneSoftwareRenderer&) = delete;
    OneSoftwareRenderer& operator=(const OneSoftwareRenderer&) = delete;

    /// Draws `record` and gives the surface's pixels.
    std::vector<uint32_t> draw(const FrameRecord& record) {
        record.replay(renderer, painter);
        SDL_RenderFlush(renderer);
        return pixels();
    }
    std::vector<uint32_t> pixels() const { return pixelsOf(surface); }
    /// The pixels of a 32-bit surface, row after row.
    static std::vector<uint32_t> pixelsOf(const SDL_Surface* s) {
        std::vector<uint32_t> out;
        out.reserve(static_cast<size_t>(s->w) * static_cast<size_t>(s->h));
        for (int y = 0; y < s->h; ++y) {
            const uint32_t* row = static_cast<const uint32_t*>(s->pixels) + y * (s->pitch / 4);
            out.insert(out.end(), row, row + s->w);
        }
        return out;
    }

    SDL_Surface* surface;
    SDL_Renderer* renderer;
    SDL_Surface* pattern;
    SDL_Texture* texture = nullptr;
    WarnOnce warn;
    GeometryPainter painter;
};

}  // namespace mv::test
