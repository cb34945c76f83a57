#pragma once
// Splits a batch of triangles, in order, into runs that may be drawn without
// blending (every vertex at full alpha and, when textured, every texel they
// can sample opaque) and runs that must blend. Plain C++.

#include <vector>

#include "core/render/RenderDevice.h"
#include "sdl/TextureOpacity.h"

namespace mv {

/// The opaque and blended runs of one batch.
class OpaqueRuns {
  public:
    /// Consecutive triangles alike in opacity, as indices into the batch's vertices.
    struct Run {
        bool opaque = false;
        std::vector<int> indices;
    };

    /// Runs of the triangles `indices` makes of `vertices` (without indices,
    /// the vertices three by three). `texture` is the opacity of the batch's
    /// texture, null for plain colour. A batch that is no whole number of
    /// triangles, or has an index outside the vertices, comes back as one
    /// blended run of the indices as given.
    static std::vector<Run> split(const std::vector<Vertex>& vertices,
                                  const std::vector<int>& indices, const TextureOpacity* texture);

    /// The same runs, but every opaque triangle that shares no pixel with a
    /// triangle before it in the batch (other than those moved too) moves
    /// into one first run: drawn first, unblended, it gives the same picture,
    /// and a layer of tiles with translucent ones among them takes two draw
    /// calls instead of one per change. Pixels are judged by the pixel
    /// centres a triangle's box can cover, with a margin for rounding.
    static std::vector<Run> hoisted(const std::vector<Vertex>& vertices,
                                    const std::vector<int>& indices, const TextureOpacity* texture);

    /// True when the triangle of the three vertices draws the same unblended.
    static bool triangleOpaque(const Vertex& a, const Vertex& b, const Vertex& c,
                               const TextureOpacity* texture);
};

}  // namespace mv
