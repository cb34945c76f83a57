#pragma once
// SDL's own turned copy as the reference map of a turn: a software renderer
// of the test's own turns an "index" texture, whose texel (x, y) holds
// 1 + x + 4096 y in its colour bits, with SDL_RenderCopyExF onto a cleared
// square and reads the square back: each pixel then says which texel SDL's
// turned copy put there (0: none). Added onto the cleared square, an opaque
// texel lands as it is.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "sdl/FrameFormat.h"

namespace mv::test {

class IndexTurn {
  public:
    static constexpr uint32_t kRow = 4096;
    static constexpr uint32_t kColourBits = 0x00ffffffu;

    /// Index texels of a `width` x `height` texture (each below kRow), turned
    /// onto squares of at most `side` pixels a side.
    IndexTurn(int width, int height, int side)
        : _base(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, kFrameFormat)),
          _renderer(SDL_CreateSoftwareRenderer(_base)),
          _index(
              SDL_CreateTexture(_renderer, kFrameFormat, SDL_TEXTUREACCESS_STATIC, width, height)),
          _target(SDL_CreateTexture(_renderer, kFrameFormat, SDL_TEXTUREACCESS_TARGET, side, side)),
          _texels(indexTexels(width, height)),
          _width(width),
          _side(side) {
        SDL_UpdateTexture(_index, nullptr, _texels.data(), width * 4);
        SDL_SetTextureBlendMode(_index, SDL_BLENDMODE_ADD);
        SDL_SetTextureScaleMode(_index, SDL_ScaleModeNearest);
    }
    ~IndexTurn() {
        SDL_DestroyTexture(_target);
        SDL_DestroyTexture(_index);
        SDL_DestroyRenderer(_renderer);
        SDL_FreeSurface(_base);
    }
    IndexTurn(const IndexTurn&) = delete;
    IndexTurn& operator=(const IndexTurn&) = delete;

    bool ready() const { return _index != nullptr && _target != nullptr; }
    /// The index texels, row after row (`width` per row).
    const std::vector<uint32_t>& texels() const { return _texels; }
    int pitch() const { return _width * 4; }

    /// SDL's turned copy of `source` at `at` onto a cleared `side` x `side`
    /// square, read back row after row; empty when SDL refuses.
    std::vector<uint32_t> turn(const SDL_Rect& source, const SDL_FRect& at, double angle,
                               SDL_FPoint centre, SDL_RendererFlip flip, int side) {
        std::vector<uint32_t> square;
        if (side > _side) {
            return square;
        }
        SDL_SetRenderTarget(_renderer, _target);
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
        SDL_Rect all{0, 0, side, side};
        SDL_RenderFillRect(_renderer, &all);
        if (SDL_RenderCopyExF(_renderer, _index, &source, &at, angle, &centre, flip) != 0) {
            return square;
        }
        square.resize(static_cast<size_t>(side) * static_cast<size_t>(side));
        if (SDL_RenderReadPixels(_renderer, &all, kFrameFormat, square.data(), side * 4) != 0) {
            square.clear();
        }
        return square;
    }

  private:
    static std::vector<uint32_t> indexTexels(int width, int height) {
        std::vector<uint32_t> texels(static_cast<size_t>(width) * static_cast<size_t>(height));
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                texels[static_cast<size_t>(y * width + x)] =
                    0xff000000u | (1u + static_cast<uint32_t>(x) + kRow * static_cast<uint32_t>(y));
            }
        }
        return texels;
    }

    SDL_Surface* _base;
    SDL_Renderer* _renderer;
    SDL_Texture* _index;
    SDL_Texture* _target;
    std::vector<uint32_t> _texels;
    int _width;
    int _side;
};

}  // namespace mv::test
