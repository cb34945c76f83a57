#pragma once
// The one interface through which the engine core draws. The core walks the
// scene graph, computes every vertex in output pixels (origin top left, y down)
// and hands triangles to a device; the SDL backend and the headless backend
// implement it. Nothing here includes SDL.

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Geometry.h"

namespace mv {

/// Handle of a texture owned by a render device; 0 means "no texture".
using TextureId = uint32_t;

/// One vertex as the device receives it: position in output pixels, colour
/// (multiplied with the texture; alpha is premultiplied by nothing), texture
/// coordinate in 0..1.
struct Vertex {
    Vec2 position;
    Color4B color;
    Vec2 uv;
};

/// Horizontal alignment of a rendered text block.
enum class TextAlign { Left, Center, Right };

/// Renders triangles, textures and text for the engine core.
class RenderDevice {
  public:
    virtual ~RenderDevice() = default;

    /// Decodes an image file (PNG or JPEG) into a texture; 0 when it cannot be read.
    virtual TextureId loadTexture(const std::string& fullPath) = 0;
    /// Makes a texture from tightly packed RGBA8 pixels (row 0 at the top).
    virtual TextureId createTexture(int width, int height, const uint8_t* rgba) = 0;
    /// Renders UTF-8 text (lines split at '\n') in white with the TTF font at
    /// `fontPath` and `pointSize`; 0 when the font cannot be opened. The texture's
    /// size is the text's size.
    virtual TextureId renderText(const std::string& fontPath, float pointSize,
                                 const std::string& utf8, TextAlign align) = 0;
    /// Frees a texture made by this device.
    virtual void releaseTexture(TextureId id) = 0;
    /// Size of a texture in pixels; (0, 0) for an unknown id.
    virtual Size textureSize(TextureId id) const = 0;
    /// Chooses nearest-neighbour (true) or linear filtering for a texture.
    virtual void setNearestFilter(TextureId id, bool nearest) = 0;

    /// Size of the output (window or off-screen surface) in pixels.
    virtual Size outputSize() const = 0;
    /// Starts a frame cleared to `clear`.
    virtual void beginFrame(Color4B clear) = 0;
    /// Draws indexed triangles; `texture` 0 draws plain colour.
    virtual void drawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                               const std::vector<int>& indices) = 0;
    /// Starts clipping: until the matching `popClip`, only pixels inside the
    /// union of the given triangles (output pixels) are drawn. Clips nest.
    virtual void pushClip(const std::vector<Vec2>& triangles) = 0;
    /// Ends the innermost clip.
    virtual void popClip() = 0;
    /// Ends the frame (shows it in a window).
    virtual void endFrame() = 0;
    /// Writes the last finished frame to a PNG file; false on failure.
    virtual bool saveFrame(const std::string& pngPath) = 0;
};

}  // namespace mv
