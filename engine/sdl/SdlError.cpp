/*
 * Appends SDL's current error text; call it right after the failure.
 */
#include "sdl/SdlError.h"

#include <SDL.h>

namespace mv {

std::string sdlError(const std::string& what) {
    return what + ": " + SDL_GetError();
}

}  // namespace mv
