#pragma once
// A short start-up measurement for the automatic renderer choice: a few
// frames like a level's (a backdrop, a screen of opaque tiles, translucent
// figures on top), drawn off-screen at the window's size with the device's
// own painter, once on the accelerated renderer (into its back buffer, never
// presented) and once on SDL's software renderer (into a memory surface).
// Nothing is shown; at 1920 x 1080 it takes about 80 ms, most of it
// llvmpipe compiling its shaders for the first frame.

#include <SDL.h>

#include "sdl/RendererChoice.h"

namespace mv {

class RendererProbe {
  public:
    /// Frames timed on each renderer, after one untimed frame.
    static constexpr int kFrames = 3;

    /// Median milliseconds per frame on `accelerated` and on a software
    /// renderer of the same output size; a side that cannot be measured
    /// comes back as 0.
    static ProbeTimes measure(SDL_Renderer* accelerated);
};

}  // namespace mv
