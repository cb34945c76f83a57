#pragma once
// The SDL2 render device: draws the core's triangles with SDL_RenderGeometry,
// for a window or for a plain memory surface (headless, software renderer).
// Headless frames, and window frames that need it (a clip), are drawn into an
// off-screen frame texture; other window frames go straight to the window, on
// every renderer; on the software renderer those are drawn when they end, by
// one thread per core, each on a band of rows. Its parts: FrameTargets (where
// a frame goes, with the FrameRecord of a direct frame), FrameBands (the
// threads' renderers), ClipCompositor (clips through layers) and
// GeometryPainter (triangles, and copies on the software renderer); the
// frame paths (FrameModes) are fixed when the device is made. The parts, the
// SDL objects they draw with and the order they end in are the device's
// Impl (SdlRenderDeviceImpl.h), which only the device's own sources see.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/director/Application.h"
#include "core/render/RenderDevice.h"
#include "sdl/FrameModes.h"
#include "sdl/RendererChoice.h"

struct SDL_Window;

namespace mv {

/// How the game window is made.
struct WindowOptions {
    std::string title = "Morvanta";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
    /// GL attributes set before the window and its renderer's context are made.
    ContextAttributes context;
    /// The renderer to draw with; Automatic picks the fastest (RendererChoice).
    RendererKind renderer = RendererKind::Automatic;
    /// Times the renderers for the automatic choice on a GL driver that draws
    /// on the CPU; empty: the real probe (RendererProbe). Tests give figures.
    RendererProbeFn probe;
    /// The frame paths the device takes (the defaults draw fastest).
    FrameModes modes;
};

/// Renders with SDL2 into a window or an off-screen surface.
class SdlRenderDevice : public RenderDevice {
  public:
    /// Opens a window with the renderer the options name or, when they name
    /// none or it cannot be made, the automatic choice: the accelerated
    /// renderer (vsync where available) unless RendererChoice prefers SDL's
    /// software renderer, which is also the fallback. Null (and a log line)
    /// when no renderer works.
    static std::unique_ptr<SdlRenderDevice> createWindow(const WindowOptions& options);
    /// Renders into a memory surface of the given size with the software
    /// renderer; needs no video driver. Null (and a log line) on failure.
    static std::unique_ptr<SdlRenderDevice> createHeadless(int width, int height,
                                                           const FrameModes& modes = {});

    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    TextureId loadTexture(const std::string& fullPath) override;
    TextureId createTexture(int width, int height, const uint8_t* rgba) override;
    TextureId renderText(const std::string& fontPath, float pointSize, const std::string& utf8,
                         TextAlign align) override;
    void releaseTexture(TextureId id) override;
    Size textureSize(TextureId id) const override;
    void setNearestFilter(TextureId id, bool nearest) override;

    Size outputSize() const override;
    void beginFrame(Color4B clear) override;
    void drawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) override;
    void pushClip(const std::vector<Vec2>& triangles) override;
    void popClip() override;
    void endFrame() override;
    bool saveFrame(const std::string& pngPath) override;

    /// Reads one pixel of the last finished frame; false outside it or before
    /// the first frame ended.
    bool readPixel(int x, int y, Color4B& out);
    /// Size of the window in screen coordinates (the output size when headless).
    Size windowSize() const;
    /// The window, or null when headless.
    SDL_Window* window() const;
    /// Switches the window to full screen (the desktop's resolution) or back;
    /// false when headless or when the window system refuses.
    bool setFullscreen(bool on);
    /// Gives the window (not full screen) a size in screen coordinates.
    void resizeWindow(int width, int height);
    /// True while the window covers the screen.
    bool isFullscreen() const;
    /// True when the renderer is SDL's software renderer. It always samples
    /// textures nearest-neighbour, whatever setNearestFilter chose.
    bool isSoftware() const;
    /// SDL's name of the renderer: "software", "opengl", "opengles2", ...
    std::string rendererName() const;
    /// For comparisons: from the next frame on, window frames are drawn on
    /// one thread even where bands of rows exist (false), or in the bands
    /// again (true). No effect on a device without bands.
    void setBanded(bool banded);
    /// The render device or its targets were reset (SDL_RENDER_DEVICE_RESET or
    /// SDL_RENDER_TARGETS_RESET, as when a phone app gets its GL context back): every
    /// texture is made again from its source (its file, its pixels or its text) under
    /// the same id, and the frame targets and clip layers are made afresh.
    void resetTextures();
    /// What the last frame did (see FrameReport).
    FrameReport frameReport() const;

  private:
    // The device's SDL objects and parts, and the work on them (the .cpp).
    class Impl;

    explicit SdlRenderDevice(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> _impl;
};

}  // namespace mv
