#pragma once
// The render targets of the device's frames and clip layers.

#include <SDL.h>

#include "sdl/SdlHandles.h"

namespace mv {

class WarnOnce;

/// A render target texture of the given size in the frame format, copied
/// pixel for pixel (no blending, nearest sampling); null and one warning
/// through `warn` on failure.
TextureHandle makeTarget(SDL_Renderer* renderer, int width, int height, WarnOnce& warn);

}  // namespace mv
