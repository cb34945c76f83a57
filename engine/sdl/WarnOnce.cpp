#include "sdl/WarnOnce.h"

#include "system/Log.h"

namespace mv {

std::string sdlError(const std::string& what) {
    return what + ": " + SDL_GetError();
}

void WarnOnce::operator()(const std::string& key, const std::string& message) {
    if (!_warned.insert(key).second) {
        return;
    }
    if (_holds) {
        _held.push_back(message);
    } else {
        Log::warn(_tag, message);
    }
}

void WarnOnce::flush() {
    for (const std::string& message : _held) {
        Log::warn(_tag, message);
    }
    _held.clear();
}

SDL_Texture* WarnOnce::makeTarget(SDL_Renderer* renderer, int width, int height) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, kFrameFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture == nullptr) {
        (*this)("target", sdlError("cannot make a render target"));
        return nullptr;
    }
    // Targets are only ever copied pixel for pixel.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

}  // namespace mv
