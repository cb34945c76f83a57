#pragma once
// What an SdlRenderDevice is made of: the SDL objects it draws with, its
// parts and its textures. Only the device's own sources include this.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "sdl/ClipCompositor.h"
#include "sdl/FrameBands.h"
#include "sdl/FrameTargets.h"
#include "sdl/GeometryPainter.h"
#include "sdl/SdlHandles.h"
#include "sdl/SdlRenderDevice.h"
#include "sdl/TextRenderer.h"
#include "sdl/WarnOnce.h"

namespace mv {

/// The tag of the device's log lines and of its parts' warnings.
inline constexpr const char* kRenderDeviceTag = "SdlRenderDevice";

/// The SDL objects a device draws with. It is made before any part of the
/// device, which all borrow its renderer and its warnings, and ends after
/// them, so after every texture they hold. Its own holders end in the order
/// SDL needs: the renderer, then the surface or window it draws into, then
/// the video subsystem the window was opened with.
struct DeviceOutput {
    SdlSubsystem video;       // started for a window only
    WindowHandle window;      // null when headless
    SurfaceHandle surface;    // the headless output
    RendererHandle renderer;  // never null in a device
    WarnOnce warn{kRenderDeviceTag};
};

/// What a device is made of, and the work on it. `_output` is its first
/// member, so it is made before the parts that borrow from it and ends
/// after them, and after every texture the members below hold. The parts
/// borrow nothing from each other when they are made: the frame targets are
/// handed the painter per call, and the bands (useBands) once they exist.
class SdlRenderDevice::Impl {
  public:
    Impl(DeviceOutput output, const FrameModes& modes);
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    TextureId loadTexture(const std::string& fullPath);
    TextureId createTexture(int width, int height, const uint8_t* rgba);
    TextureId renderText(const std::string& fontPath, float pointSize, const std::string& utf8,
                         TextAlign align);
    void releaseTexture(TextureId id);
    Size textureSize(TextureId id) const;
    void setNearestFilter(TextureId id, bool nearest);

    Size outputSize() const;
    void beginFrame(Color4B clear);
    void drawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices);
    void pushClip(const std::vector<Vec2>& triangles);
    void popClip();
    void endFrame();
    bool saveFrame(const std::string& pngPath);

    bool readPixel(int x, int y, Color4B& out);
    Size windowSize() const;
    SDL_Window* window() const { return _output.window.get(); }
    bool setFullscreen(bool on);
    void resizeWindow(int width, int height);
    bool isFullscreen() const;
    bool isSoftware() const { return _software; }
    std::string rendererName() const;
    void setBanded(bool banded) { _frames.useBands(banded ? _bands.get() : nullptr); }
    void resetTextures();
    FrameReport frameReport() const;

  private:
    /// What a texture was made from, to make it again after a reset.
    struct TextureSource {
        enum class Kind { File, Pixels, Text };
        Kind kind = Kind::File;
        std::string path;             // File: the image; Text: the font
        std::vector<uint8_t> pixels;  // Pixels: RGBA rows
        int width = 0;
        int height = 0;
        float pointSize = 0;  // Text
        std::string text;
        TextAlign align = TextAlign::Left;
        bool nearest = false;  // the filter last set
    };
    /// One texture made by this device; `size` is what textureSize reports.
    struct TextureEntry {
        TextureHandle texture;
        Size size;
        TextureSource source;
    };
    /// A released texture kept alive while a recording may still draw it.
    struct RetiredTexture {
        TextureHandle texture;
        uint64_t frame = 0;  // _frameCount when it was released
    };

    SDL_Renderer* renderer() const { return _output.renderer.get(); }
    TextureId addTexture(TextureHandle texture, Size size);
    TextureId addSurface(SDL_Surface* surface, Size size);
    void setUpTexture(SDL_Texture* texture, bool nearest);
    // The surface a texture is made from (null, with a log line, when it cannot be).
    SurfaceHandle surfaceOf(const TextureSource& source);
    SurfaceHandle loadSurface(const std::string& fullPath);
    SDL_Texture* findTexture(TextureId id) const;
    TextureHandle textureFromSurface(SDL_Surface* surface);
    // Tells the painter which texels of a new texture are opaque.
    void learnOpacity(SDL_Texture* texture, SDL_Surface* surface);
    // Ends a texture of this device and whatever the parts keep of it.
    void destroyTexture(TextureHandle& texture);
    // Makes the frame targets at the output size (if it changed).
    void ensureTargets();
    bool mayDrawDirect() const;
    // Threads for the software renderer's window frames (see FrameModes).
    void startBands();
    void destroyRetired(bool all);

    DeviceOutput _output;  // first: see DeviceOutput
    bool _software;
    FrameModes _modes;
    GeometryPainter _painter;
    std::unique_ptr<FrameBands> _bands;  // null: frames are drawn on this thread
    ClipCompositor _clips;
    FrameTargets _frames;
    TextRenderer _text;

    std::unordered_map<TextureId, TextureEntry> _textures;
    TextureId _nextTexture = 1;

    uint64_t _frameCount = 0;  // frames begun
    std::vector<RetiredTexture> _retired;

    std::vector<uint32_t> _lastPixels;  // cached copy of the last finished frame
    bool _lastPixelsValid = false;
};

}  // namespace mv
