#pragma once
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "core/render/RenderDevice.h"

namespace mv {

/// A render device that draws nothing: it reads image sizes from PNG headers,
/// measures text roughly and counts what it is given. Used where no real
/// backend is wanted (pure logic tests, the default view).
class NullRenderDevice : public RenderDevice {
  public:
    explicit NullRenderDevice(Size output) : _output(output) {}
    TextureId loadTexture(const std::string& fullPath) override;
    TextureId createTexture(int width, int height, const uint8_t* rgba) override;
    TextureId renderText(const std::string& fontPath, float pointSize, const std::string& utf8,
                         TextAlign align) override;
    void releaseTexture(TextureId id) override;
    Size textureSize(TextureId id) const override;
    void setNearestFilter(TextureId, bool) override {}
    Size outputSize() const override { return _output; }
    void setOutputSize(Size s) { _output = s; }
    void beginFrame(Color4B) override { _frameTriangles = 0; }
    void drawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                       const std::vector<int>& indices) override;
    void pushClip(const std::vector<Vec2>&) override { ++_clips; }
    void popClip() override {}
    void endFrame() override { ++_frames; }
    bool saveFrame(const std::string&) override { return false; }

    /// Triangles drawn in the current frame.
    size_t frameTriangles() const { return _frameTriangles; }
    /// Frames finished.
    size_t frames() const { return _frames; }
    /// Textures alive.
    size_t liveTextures() const { return _sizes.size(); }

  private:
    TextureId add(Size size);
    Size _output;
    std::unordered_map<TextureId, Size> _sizes;
    TextureId _next = 1;
    std::unordered_set<std::string> _refused;  // pictures already reported
    size_t _frameTriangles = 0;
    size_t _frames = 0;
    size_t _clips = 0;
};

}  // namespace mv
