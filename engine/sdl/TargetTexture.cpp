/*
 * Makes the textures that frames and clip layers are drawn into, and fixes how they are later
 * copied; the blend mode and filter are set here because SDL keeps them with each texture.
 */
#include "sdl/TargetTexture.h"

#include "sdl/FrameFormat.h"
#include "sdl/SdlError.h"
#include "sdl/WarnOnce.h"

namespace mv {

TextureHandle makeTarget(SDL_Renderer* renderer, int width, int height, WarnOnce& warn) {
    TextureHandle texture(
        SDL_CreateTexture(renderer, kFrameFormat, SDL_TEXTUREACCESS_TARGET, width, height));
    if (texture == nullptr) {
        warn("target", sdlError("cannot make a render target"));
        return nullptr;
    }
    // Targets are only ever copied pixel for pixel.
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeNearest);
    return texture;
}

}  // namespace mv
