#pragma once
// The SDL2 render device: draws the core's triangles with SDL_RenderGeometry,
// for a window or for a plain memory surface (headless, software renderer).
// Headless frames, and window frames that need it (a clip), are drawn into an
// off-screen frame texture; other window frames go straight to the window, on
// every renderer.

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/Application.h"
#include "core/RenderDevice.h"
#include "sdl/RendererChoice.h"
#include "sdl/TextRenderer.h"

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
    static std::unique_ptr<SdlRenderDevice> createHeadless(int width, int height);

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
    SDL_Window* window() const { return window_; }
    /// Switches the window to full screen (the desktop's resolution) or back;
    /// false when headless or when the window system refuses.
    bool setFullscreen(bool on);
    /// Gives the window (not full screen) a size in screen coordinates.
    void resizeWindow(int width, int height);
    /// True while the window covers the screen.
    bool isFullscreen() const;
    /// True when the renderer is SDL's software renderer. It always samples
    /// textures nearest-neighbour, whatever setNearestFilter chose.
    bool isSoftware() const { return software_; }
    /// SDL's name of the renderer: "software", "opengl", "opengles2", ...
    std::string rendererName() const;
    /// On the software renderer, lets drawTriangles draw each textured
    /// rectangle of one colour as a rotated copy instead of two triangles,
    /// and each opaque untextured one square to the axes as a filled
    /// rectangle (on by default; the picture stays the same, much faster).
    void setSoftwareCopies(bool enabled) { softwareCopies_ = enabled; }
    /// Quads drawn as copies or fills since the current (or last) frame began.
    int copiedQuads() const { return copiedQuads_; }

    /// A window draws each frame straight into the window's back buffer (or
    /// surface, on the software renderer), remembering the frame's draw calls; reading the
    /// frame back (readPixel, saveFrame) draws them again into an off-screen
    /// texture (textures released since are kept for it; a filter changed
    /// since applies), and a frame's first clip moves the frame there the
    /// same way.
    /// With keep-frames on, every frame is drawn off-screen and copied to the
    /// window. Headless devices always draw off-screen.
    void setKeepFrames(bool keep) { keepFrames_ = keep; }
    bool keepFrames() const { return keepFrames_; }
    /// When on, a frame drawn straight into the window is read from the back
    /// buffer just before it is shown, and readPixel / saveFrame return that.
    void setReadBeforePresent(bool enabled) { readBeforePresent_ = enabled; }
    /// True when the last finished frame was drawn straight into the window
    /// from start to end (no clip moved it off-screen).
    bool lastFrameWasDirect() const { return lastFrameWasDirect_; }

  private:
    /// One texture made by this device; `size` is what textureSize reports.
    struct TextureEntry {
        SDL_Texture* texture = nullptr;
        Size size;
    };
    /// One open clip: its layer texture and the triangles that mask it.
    struct ClipLayer {
        SDL_Texture* texture = nullptr;
        std::vector<Vec2> triangles;
    };

    /// One drawTriangles call of a frame drawn straight into the window; its
    /// vertices and indices are ranges of the recording's shared arrays.
    struct DrawCall {
        SDL_Texture* texture = nullptr;
        size_t firstVertex = 0;
        size_t vertexCount = 0;
        size_t firstIndex = 0;
        size_t indexCount = 0;
    };
    /// The draw calls of one frame, so that it can be drawn again off-screen.
    struct Recording {
        Color4B clear;
        std::vector<DrawCall> calls;
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    /// A released texture kept alive while a recording may still draw it.
    struct RetiredTexture {
        SDL_Texture* texture = nullptr;
        uint64_t frame = 0;  // frameCount_ when it was released
    };

    SdlRenderDevice(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface);

    TextureId addTexture(SDL_Texture* texture, Size size);
    TextureId addSurface(SDL_Surface* surface, Size size);
    SDL_Texture* findTexture(TextureId id) const;
    SDL_Texture* textureFromSurface(SDL_Surface* surface);
    SDL_Texture* makeTargetTexture(int width, int height);
    void ensureTargets();
    void releaseTargets();
    SDL_Texture* currentTarget() const;
    bool mayDrawDirect() const;
    void drawResolved(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                      const std::vector<int>& indices);
    void record(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                const std::vector<int>& indices);
    // Clears the current target and draws the recording's calls into it.
    void replay(const Recording& recording);
    // Moves the frame being drawn straight into the window to its frame texture.
    void leaveDirect();
    // Draws the last finished frame into its frame texture if it only went to the window.
    void restoreLastFrame();
    bool readBackBuffer();
    void destroyRetired(bool all);
    void compositeLayer(const ClipLayer& layer);
    void compositeMasked(const ClipLayer& layer, SDL_Texture* below);
    bool readFrame(std::vector<uint32_t>& pixels);
    // Hands triangles to SDL_RenderGeometryRaw as they are.
    void renderGeometry(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                        const std::vector<int>& indices);
    // The software renderer's drawTriangles: copies where it can, else safe triangles.
    void drawSoftware(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                      const std::vector<int>& indices);
    // Draws the quad of the six indices as one copy (untextured: one filled
    // rectangle), calling `before` first; false (nothing drawn) when it is no
    // single-colour textured rectangle (no opaque rectangle square to the axes).
    bool copyQuad(SDL_Texture* texture, int texelsW, int texelsH,
                  const std::vector<Vertex>& vertices, const int* six,
                  const std::function<void()>& before);
    // The untextured case of copyQuad: corners in order around the quad.
    bool fillQuad(const Vertex* const* c, const std::function<void()>& before);
    void warnOnce(const std::string& key, const std::string& message);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Surface* surface_ = nullptr;  // headless output, owned
    static std::vector<Vertex> softwareSafeTriangles(const std::vector<Vertex>& vertices,
                                                     const std::vector<int>& indices);
    bool software_ = false;
    bool softwareCopies_ = true;
    int copiedQuads_ = 0;
    TextRenderer text_;

    std::unordered_map<TextureId, TextureEntry> textures_;
    TextureId nextTexture_ = 1;

    // Off-screen frames are drawn into one of two textures so that the last
    // finished frame stays readable while (and after) the next one is drawn; a
    // frame drawn straight into the window is drawn into its texture when read.
    SDL_Texture* frames_[2] = {nullptr, nullptr};
    int drawing_ = -1;       // index of the frame being drawn, -1 between frames
    int lastFinished_ = -1;  // index of the last finished frame, -1 before the first
    int targetWidth_ = 0;
    int targetHeight_ = 0;

    std::vector<ClipLayer> clips_;         // open clips, innermost last
    std::vector<SDL_Texture*> layerPool_;  // layer textures by depth, reused

    bool keepFrames_ = false;
    bool readBeforePresent_ = false;
    bool direct_ = false;              // the frame being drawn goes straight to the window
    bool lastFrameWasDirect_ = false;  // see lastFrameWasDirect()
    bool lastNeedsReplay_ = false;     // its frame texture still lacks the last frame
    uint64_t frameCount_ = 0;          // frames begun
    Recording recording_;              // of the frame being drawn, while direct
    Recording lastRecording_;          // of the last finished frame, when it was direct
    std::vector<RetiredTexture> retired_;

    std::vector<uint32_t> lastPixels_;  // cached copy of the last finished frame
    bool lastPixelsValid_ = false;
    std::unordered_set<std::string> warned_;
};

}  // namespace mv
