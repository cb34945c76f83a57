#pragma once
// A short start-up measurement for the automatic renderer choice: a few
// frames like a level's (a backdrop, a screen of opaque tiles, translucent
// figures on top), drawn off-screen at the window's size with the device's
// own painter, on the accelerated renderer (into its back buffer, never
// presented) and on SDL's software renderer (into a memory surface, in the
// bands of rows a window's frames are drawn in, see FrameBands) in turn, so
// that both meet the same load. Nothing is shown; what it adds to a window's
// start-up is measured in bench/README.md.

#include <SDL.h>

#include "sdl/RendererChoice.h"

namespace mv {

class RendererProbe {
  public:
    /// Frames timed on each renderer, after one untimed frame.
    static constexpr int kFrames = 4;

    /// Median milliseconds per frame on `accelerated` and on a software
    /// renderer of the same output size; a side that cannot be measured
    /// comes back as 0. `accelerated` draws into the window after this.
    static ProbeTimes measure(SDL_Renderer* accelerated);
};

}  // namespace mv
