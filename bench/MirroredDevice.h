#pragma once
// A render device that forwards everything to an SdlRenderDevice and remembers
// where each texture came from (image file, raw pixels or rendered text), so
// that other renderers can rebuild the very same textures.

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/render/RenderDevice.h"
#include "sdl/SdlRenderDevice.h"
#include "sdl/TextRenderer.h"

namespace mv::bench {

/// Forwarding device that keeps the source of every texture.
class MirroredDevice : public RenderDevice {
  public:
    /// Wraps `inner`, which must not be null.
    explicit MirroredDevice(std::unique_ptr<SdlRenderDevice> inner);
    ~MirroredDevice() override;
    MirroredDevice(const MirroredDevice&) = delete;
    MirroredDevice& operator=(const MirroredDevice&) = delete;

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

    /// The wrapped device.
    SdlRenderDevice& inner() const { return *_inner; }
    /// A new RGBA32 surface with the pixels of a live texture, or null.
    SDL_Surface* makeSurface(TextureId id);
    /// Hands `use` a surface of each texture of `ids` that `done` does not
    /// already hold, and frees it after; false as soon as a surface cannot be
    /// made or `use` fails.
    bool eachNewSurface(const std::vector<TextureId>& ids,
                        const std::function<bool(TextureId)>& done,
                        const std::function<bool(TextureId, SDL_Surface&)>& use);
    /// True when the texture asked for nearest-neighbour filtering.
    bool isNearest(TextureId id) const;

  private:
    /// Where a texture came from.
    struct Source {
        enum class Kind { File, Pixels, Text } kind = Kind::File;
        std::string path;  // image file or font file
        int width = 0;
        int height = 0;
        std::vector<uint8_t> rgba;
        float pointSize = 0;
        std::string text;
        TextAlign align = TextAlign::Left;
        bool nearest = false;
    };

    std::unique_ptr<SdlRenderDevice> _inner;
    std::unordered_map<TextureId, Source> _sources;
    TextRenderer _text;
};

}  // namespace mv::bench
