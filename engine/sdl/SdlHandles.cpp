/*
 * Overloads of one deleter pick the matching SDL, SDL_ttf or SDL_mixer call by pointer type, and
 * the two library holders pair a successful start with one end. std::unique_ptr skips its deleter
 * for null, so the overloads need no check.
 */
#include "sdl/SdlHandles.h"

#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <utility>

namespace mv {

void SdlDeleter::operator()(SDL_Window* window) const {
    SDL_DestroyWindow(window);
}

void SdlDeleter::operator()(SDL_Renderer* renderer) const {
    SDL_DestroyRenderer(renderer);
}

void SdlDeleter::operator()(SDL_Texture* texture) const {
    SDL_DestroyTexture(texture);
}

void SdlDeleter::operator()(SDL_Surface* surface) const {
    SDL_FreeSurface(surface);
}

void SdlDeleter::operator()(SDL_GameController* controller) const {
    SDL_GameControllerClose(controller);
}

void SdlDeleter::operator()(_TTF_Font* font) const {
    TTF_CloseFont(font);
}

void SdlDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

void SdlDeleter::operator()(SDL_RWops* stream) const {
    SDL_RWclose(stream);
}

// SDL_InitSubSystem returns 0 on success. Storing 0 after a failure makes started() false and
// keeps the destructor from ending a start that did not happen.
SdlSubsystem::SdlSubsystem(Uint32 flags) : _flags(SDL_InitSubSystem(flags) == 0 ? flags : 0) {}

SdlSubsystem::~SdlSubsystem() {
    if (_flags != 0) {
        SDL_QuitSubSystem(_flags);
    }
}

SdlSubsystem::SdlSubsystem(SdlSubsystem&& other) noexcept
    : _flags(std::exchange(other._flags, 0)) {}

SdlSubsystem& SdlSubsystem::operator=(SdlSubsystem&& other) noexcept {
    // Without this check a self-assignment would quit the subsystems and still keep their flags.
    if (this != &other) {
        if (_flags != 0) {
            SDL_QuitSubSystem(_flags);
        }
        _flags = std::exchange(other._flags, 0);
    }
    return *this;
}

TtfLibrary::TtfLibrary() : _started(TTF_Init() == 0) {}

TtfLibrary::~TtfLibrary() {
    if (_started) {
        TTF_Quit();
    }
}

}  // namespace mv
