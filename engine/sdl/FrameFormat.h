#pragma once
// The pixel format of every frame and layer texture the render device makes.

#include <SDL.h>

namespace mv {

/// The pixel format of every frame and layer texture.
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_ARGB8888;

}  // namespace mv
