#pragma once
// The SDL2 render device: draws the core's triangles with SDL_RenderGeometry
// into an off-screen frame texture, either for a window or for a plain
// memory surface (headless, software renderer).

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/RenderDevice.h"
#include "sdl/TextRenderer.h"

namespace mv {

/// How the game window is made.
struct WindowOptions {
    std::string title = "Morvanta";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool resizable = true;
};

/// Renders with SDL2 into a window or an off-screen surface.
class SdlRenderDevice : public RenderDevice {
  public:
    /// Opens a window with an accelerated renderer (vsync where available) or,
    /// failing that, a software renderer; null (and a log line) when neither works.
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
    /// True when the renderer is SDL's software renderer. It always samples
    /// textures nearest-neighbour, whatever setNearestFilter chose.
    bool isSoftware() const { return software_; }
    /// On the software renderer, lets drawTriangles draw each textured
    /// rectangle of one colour as a rotated copy instead of two triangles
    /// (on by default; the picture stays the same, the copy is much faster).
    void setSoftwareCopies(bool enabled) { softwareCopies_ = enabled; }
    /// Quads drawn as copies since the current (or last) frame began.
    int copiedQuads() const { return copiedQuads_; }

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

    SdlRenderDevice(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface);

    TextureId addTexture(SDL_Texture* texture, Size size);
    TextureId addSurface(SDL_Surface* surface, Size size);
    SDL_Texture* findTexture(TextureId id) const;
    SDL_Texture* textureFromSurface(SDL_Surface* surface);
    SDL_Texture* makeTargetTexture(int width, int height);
    void ensureTargets();
    void releaseTargets();
    SDL_Texture* currentTarget() const;
    void compositeLayer(const ClipLayer& layer);
    void compositeMasked(const ClipLayer& layer, SDL_Texture* below);
    bool readFrame(std::vector<uint32_t>& pixels);
    // Hands triangles to SDL_RenderGeometryRaw as they are.
    void renderGeometry(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                        const std::vector<int>& indices);
    // The software renderer's drawTriangles: copies where it can, else safe triangles.
    void drawSoftware(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                      const std::vector<int>& indices);
    // Draws the quad of the six indices as one copy, calling `before` first;
    // false (nothing drawn) when it is no single-colour textured rectangle.
    bool copyQuad(SDL_Texture* texture, int texelsW, int texelsH,
                  const std::vector<Vertex>& vertices, const int* six,
                  const std::function<void()>& before);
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

    // Frames are drawn into one of two textures so that the last finished frame
    // stays readable while (and after) the next one is drawn.
    SDL_Texture* frames_[2] = {nullptr, nullptr};
    int drawing_ = -1;       // index of the frame being drawn, -1 between frames
    int lastFinished_ = -1;  // index of the last finished frame, -1 before the first
    int targetWidth_ = 0;
    int targetHeight_ = 0;

    std::vector<ClipLayer> clips_;         // open clips, innermost last
    std::vector<SDL_Texture*> layerPool_;  // layer textures by depth, reused

    std::vector<uint32_t> lastPixels_;  // cached copy of the last finished frame
    bool lastPixelsValid_ = false;
    std::unordered_set<std::string> warned_;
};

}  // namespace mv
