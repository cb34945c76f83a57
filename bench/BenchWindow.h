#pragma once
// The window the drawing and memory benchmarks draw into.

#include <memory>
#include <string>

#include "sdl/SdlRenderDevice.h"

namespace mv::bench {

/// A window of a fixed size that the player cannot resize.
class BenchWindow {
  public:
    /// Opens it with the renderer named `renderer` (as RendererChoice reads it;
    /// an unknown name lets RendererChoice pick); null when no window opens.
    static std::unique_ptr<SdlRenderDevice> open(const std::string& renderer, int width,
                                                 int height);
};

}  // namespace mv::bench
