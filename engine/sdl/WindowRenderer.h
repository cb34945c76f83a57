#pragma once
// Makes the SDL renderer of a window: the one asked for by name or, for the
// automatic choice, SDL's accelerated renderer unless RendererChoice prefers
// SDL's software renderer on this machine (which also stands in when no
// accelerated renderer can be made).

#include <SDL.h>

#include "sdl/RendererChoice.h"
#include "sdl/SdlHandles.h"

namespace mv {

class WindowRenderer {
  public:
    /// The renderer of `kind` for the window; a named kind that cannot be
    /// made falls back to the automatic choice with a log line. The choice
    /// runs `probe` (empty: RendererProbe::measure) when the accelerated
    /// renderer draws on the CPU, and logs its figures in one line. Null
    /// (with SDL's error set) when no renderer can be made.
    static RendererHandle create(SDL_Window* window, RendererKind kind,
                                 const RendererProbeFn& probe = {});
};

}  // namespace mv
