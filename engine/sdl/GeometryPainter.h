#pragma once
// Hands the core's triangles to SDL. On SDL's software renderer it draws
// each single-colour textured rectangle as one copy and each opaque
// untextured one square to the axes as one filled rectangle without blending
// (the same pixels, much faster), and the rest as triangles the renderer
// draws safely.
// On the other renderers it draws the runs of a batch that cannot show what
// lies below without blending (see OpaqueRuns), which the GL renderers on
// the CPU fill faster; on the software renderer an unblended copy is slower.

#include <SDL.h>

#include <functional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/render/RenderDevice.h"
#include "sdl/QuadCopy.h"
#include "sdl/TextureOpacity.h"

namespace mv {

class WarnOnce;

/// Draws triangle batches on one renderer.
class GeometryPainter {
  public:
    /// What the painter did since its counts were last set.
    struct Counts {
        int copiedQuads = 0;         // drawn as copies or fills
        int unblendedTriangles = 0;  // drawn without blending
    };

    /// `copies`: on the software renderer, draw rectangles as copies and
    /// fills; `unblend`: elsewhere, draw opaque runs without blending.
    GeometryPainter(SDL_Renderer* renderer, bool software, bool copies, bool unblend,
                    WarnOnce& warn);

    /// The size of the target drawn into (copies larger than a few of it keep
    /// the triangle path).
    void setTargetSize(int width, int height);
    /// On the software renderer, draws only what touches the target rows
    /// top .. top + rows - 1 (a band of a frame drawn by several threads):
    /// pairs of triangles wholly outside them are skipped; `first` and
    /// `last` say the band is the frame's top or bottom one, which keeps
    /// everything above or below it. Counts only copies whose top lies in
    /// the band (above it in the top band, below in the bottom one), so the
    /// bands' counts add up to the frame's. Every row at first.
    void setRows(int top, int rows, bool first, bool last);
    /// SDL's software renderer scales and turns a copy that leaves its
    /// target through a temporary picture of the copy's whole destination, so
    /// a large one drawn in bands of rows costs that picture in every band at
    /// once (eight 8 MB pictures for a full-screen overlay). Copies with more
    /// destination pixels than this keep a frame on one thread.
    static constexpr float kMaxBandedTemporary = 512.0f * 512.0f;
    /// True when this painter would draw a quad of the batch as a scaled or
    /// turned copy of more than kMaxBandedTemporary pixels.
    bool hasLargeTurnedOrScaledCopy(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                                    const std::vector<int>& indices) const;
    /// Calls `each` with every copy this painter would draw of the batch on
    /// the whole target, in order.
    void forEachCopy(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                     const std::vector<int>& indices,
                     const std::function<void(const QuadCopy&)>& each) const;
    /// Draws a turned or mirrored copy of a texture (its colour and alpha
    /// modulation included) some other way than SDL's turned copy, if it
    /// can: true when drawn.
    using TurnedDraw = std::function<bool(SDL_Texture* texture, const QuadCopy& copy)>;
    void setTurnedDraw(TurnedDraw draw) { _turnedDraw = std::move(draw); }
    /// Draws one batch into the current target; coordinates are in range.
    void draw(SDL_Texture* texture, const std::vector<Vertex>& vertices,
              const std::vector<int>& indices);
    Counts counts() const { return _counts; }
    void setCounts(Counts counts) { _counts = counts; }
    /// Keeps which texels of `texture` are opaque, until `forget(texture)`.
    void setOpacity(SDL_Texture* texture, TextureOpacity opacity);
    void forget(SDL_Texture* texture);

  private:
    // The other renderers' draw: opaque runs unblended, the rest blended.
    void drawRuns(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                  const std::vector<int>& indices);
    // Hands triangles to SDL_RenderGeometryRaw as they are.
    void renderGeometry(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                        const std::vector<int>& indices);
    // The software renderer's draw: copies where it can, else safe triangles.
    void drawSoftware(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                      const std::vector<int>& indices);
    // Draws the quad of the six indices as one copy (untextured: one filled
    // rectangle), calling `before` first; false (nothing drawn) when it is no
    // single-colour textured rectangle (no opaque rectangle square to the axes).
    bool copyQuad(SDL_Texture* texture, Vec2 texels, const std::vector<Vertex>& vertices,
                  const int* six, const std::function<void()>& before);
    // The copy copyQuad makes of the textured quad of the six indices, and
    // its corners; false when it draws none (no rectangle, or too large).
    bool copyOf(const std::vector<Vertex>& vertices, const int* six, Vec2 texels,
                const Vertex* c[4], QuadCopy& copy) const;
    // The texture's texels without the padding; false when SDL cannot say.
    static bool texelsOf(SDL_Texture* texture, Vec2& texels);
    // The untextured case of copyQuad: corners in order around the quad.
    bool fillQuad(const Vertex* const* c, const std::function<void()>& before);
    // True when the triangle of the three indices lies wholly outside the rows.
    bool outsideRows(const std::vector<Vertex>& vertices, const int* three) const;
    // Counts a copy or fill whose corners are `c` if it is this band's.
    void countCopy(const Vertex* const* c);
    static std::vector<Vertex> softwareSafeTriangles(const std::vector<Vertex>& vertices,
                                                     const std::vector<int>& indices);

    SDL_Renderer* _renderer;
    bool _software;
    bool _copies;
    bool _unblend;
    WarnOnce& _warn;
    TurnedDraw _turnedDraw;
    Counts _counts;
    std::unordered_map<SDL_Texture*, TextureOpacity> _opacity;
    int _targetWidth = 0;
    int _targetHeight = 0;
    float _firstRow = -1e30f;  // the band's rows, see setRows
    float _endRow = 1e30f;
};

}  // namespace mv
