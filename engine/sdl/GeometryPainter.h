#pragma once
// Hands the core's triangles to SDL. On SDL's software renderer it draws
// each single-colour textured rectangle as one copy and each opaque
// untextured one square to the axes as one filled rectangle (the same
// pixels, much faster), and the rest as triangles the renderer draws safely.

#include <SDL.h>

#include <functional>
#include <vector>

#include "core/RenderDevice.h"
#include "sdl/WarnOnce.h"

namespace mv {

/// Draws triangle batches on one renderer.
class GeometryPainter {
  public:
    /// `copies`: on the software renderer, draw rectangles as copies and fills.
    GeometryPainter(SDL_Renderer* renderer, bool software, bool copies, WarnOnce& warn);

    /// The size of the target drawn into (copies larger than a few of it keep
    /// the triangle path).
    void setTargetSize(int width, int height);
    /// Draws one batch into the current target; coordinates are in range.
    void draw(SDL_Texture* texture, const std::vector<Vertex>& vertices,
              const std::vector<int>& indices);
    /// Quads drawn as copies or fills since the count was last set.
    int copiedQuads() const { return _copiedQuads; }
    void setCopiedQuads(int count) { _copiedQuads = count; }

  private:
    // Hands triangles to SDL_RenderGeometryRaw as they are.
    void renderGeometry(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                        const std::vector<int>& indices);
    // The software renderer's draw: copies where it can, else safe triangles.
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
    static std::vector<Vertex> softwareSafeTriangles(const std::vector<Vertex>& vertices,
                                                     const std::vector<int>& indices);

    SDL_Renderer* _renderer;
    bool _software;
    bool _copies;
    WarnOnce& _warn;
    int _copiedQuads = 0;
    int _targetWidth = 0;
    int _targetHeight = 0;
};

}  // namespace mv
