#pragma once
// Owners of SDL's objects and of the starts of SDL's libraries. Each kind of
// handle ends through its one SDL call here, so no destructor frees a handle
// by hand.
//
// The order of ending, which every owner keeps by the order it declares its
// holders in (members end in the reverse order of their declaration):
// - textures before the renderer that made them (a renderer takes its
//   textures with it, so a texture holder that outlived it would end freed
//   memory);
// - the renderer before the window or surface it draws into;
// - a window before the video subsystem it was opened with, a font before
//   SDL_ttf's end, and a sound chunk before the mixer's audio closes.

#include <SDL.h>

#include <memory>

// SDL_ttf's and SDL_mixer's types, declared as their headers declare them, so
// that this header needs neither library.
struct _TTF_Font;
struct Mix_Chunk;

namespace mv {

/// Ends any SDL object this engine owns with the call made for its kind.
struct SdlDeleter {
    void operator()(SDL_Window* window) const;
    void operator()(SDL_Renderer* renderer) const;
    void operator()(SDL_Texture* texture) const;
    void operator()(SDL_Surface* surface) const;
    void operator()(SDL_GameController* controller) const;
    void operator()(_TTF_Font* font) const;
    void operator()(Mix_Chunk* chunk) const;
    void operator()(SDL_RWops* stream) const;
};

/// The one owner of an SDL object; null owns nothing.
template <typename T>
using SdlHandle = std::unique_ptr<T, SdlDeleter>;

using WindowHandle = SdlHandle<SDL_Window>;
using RendererHandle = SdlHandle<SDL_Renderer>;
using TextureHandle = SdlHandle<SDL_Texture>;
using SurfaceHandle = SdlHandle<SDL_Surface>;
using ControllerHandle = SdlHandle<SDL_GameController>;
using FontHandle = SdlHandle<_TTF_Font>;
using ChunkHandle = SdlHandle<Mix_Chunk>;
/// A stream read to its end and closed; one handed to an SDL call that
/// closes it (freesrc = 1) is released to that call.
using StreamHandle = SdlHandle<SDL_RWops>;

/// One start of SDL subsystems, ended when the holder ends (SDL counts the
/// starts of each subsystem, so every holder may start and end its own).
class SdlSubsystem {
  public:
    /// Starts the subsystems of `flags` (SDL_INIT_VIDEO, ...); started() says
    /// whether it worked, and SDL's error why not.
    explicit SdlSubsystem(Uint32 flags);
    /// Starts nothing.
    SdlSubsystem() = default;
    ~SdlSubsystem();
    /// Takes over `other`'s start; `other` then ends nothing.
    SdlSubsystem(SdlSubsystem&& other) noexcept;
    SdlSubsystem& operator=(SdlSubsystem&& other) noexcept;
    SdlSubsystem(const SdlSubsystem&) = delete;
    SdlSubsystem& operator=(const SdlSubsystem&) = delete;

    bool started() const { return _flags != 0; }

  private:
    Uint32 _flags = 0;  // 0 when nothing was started
};

/// One start of SDL_ttf, ended when the holder ends (SDL_ttf counts them too).
class TtfLibrary {
  public:
    /// Starts SDL_ttf; started() says whether it worked, TTF_GetError why not.
    TtfLibrary();
    ~TtfLibrary();
    TtfLibrary(const TtfLibrary&) = delete;
    TtfLibrary& operator=(const TtfLibrary&) = delete;

    bool started() const { return _started; }

  private:
    bool _started;
};

}  // namespace mv
