#pragma once
// Draws a recorded frame straight through SDL: one SDL_RenderCopyExF per
// textured quad, either into an off-screen target that is then copied to the
// window, or (the fastest plain SDL program) straight into the window. The
// limit of what our SDL backend could reach.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "MirroredDevice.h"
#include "RecordedFrame.h"

namespace mv::bench {

/// Bare SDL drawing of recorded quads on a given renderer.
class SdlQuadPainter {
  public:
    /// Draws on `renderer` at `width` × `height`. `software` makes its textures
    /// like SdlRenderDevice does on SDL's software renderer: ARGB8888 (the
    /// frame's format) and always sampled nearest, whatever a texture asks for.
    SdlQuadPainter(SDL_Renderer* renderer, int width, int height, bool software);
    ~SdlQuadPainter();
    SdlQuadPainter(const SdlQuadPainter&) = delete;
    SdlQuadPainter& operator=(const SdlQuadPainter&) = delete;

    /// Makes an SDL texture for every texture of `frame`; false when one fails.
    bool upload(const RecordedFrame& frame, MirroredDevice& source);
    /// Draws the frame into the target, copies that to the window and presents it.
    void draw(const RecordedFrame& frame);
    /// Draws the frame straight into the window and presents it.
    void drawDirect(const RecordedFrame& frame);
    /// Reads the target back as ARGB8888 pixels.
    std::vector<uint32_t> readBack();
    /// Quads that needed the triangle path (skewed plain quads, loose triangles).
    size_t geometryCalls() const { return _geometryCalls; }

  private:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    void drawItems(const RecordedFrame& frame);
    void drawQuad(const RecordedFrame::Quad& q);
    void drawTriangles(const RecordedFrame::Triangles& t);

    SDL_Renderer* _renderer;
    SDL_Texture* _target = nullptr;
    int _width;
    int _height;
    bool _software;
    std::unordered_map<TextureId, Entry> _textures;
    size_t _geometryCalls = 0;
};

}  // namespace mv::bench
