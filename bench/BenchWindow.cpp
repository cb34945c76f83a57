/*
 * Turns a renderer name and a size into window options and hands the resulting SDL device to the
 * caller, who then owns it.
 */
#include "BenchWindow.h"

#include "sdl/RendererChoice.h"

namespace mv::bench {

std::unique_ptr<SdlRenderDevice> BenchWindow::open(const std::string& renderer, int width,
                                                   int height) {
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.resizable = false;
    options.renderer = RendererChoice::parse(renderer).value_or(RendererKind::Automatic);
    return SdlRenderDevice::createWindow(options);
}

}  // namespace mv::bench
