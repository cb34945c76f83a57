/*
 * Sorts the triangles of a batch by whether they can be drawn without blending, and returns them
 * as index lists to draw in order. Both entry points reject malformed batches first, then test
 * each triangle's vertex alpha and the texels it can sample. One keeps the batch order and cuts
 * where opacity changes; the other also compares pixel boxes to pull opaque triangles forward. No
 * state is kept between calls.
 */
#include "sdl/OpaqueRuns.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace mv {
namespace {

// Linear filtering reaches half a texel past the texels a triangle covers.
constexpr int kSampleMargin = 1;

// How far a vertex may move when a rasteriser snaps it (pixels).
constexpr float kSnapMargin = 1.0f / 64.0f;

/// The pixels whose centres a triangle's box may cover, inclusive.
struct PixelBox {
    int x0, y0, x1, y1;
    bool meets(const PixelBox& o) const {
        return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
    }
};

// Rounds outwards by the snap margin, yet boxes that meet at a whole pixel stay apart: x from 0 to
// 32 gives pixels 0 to 31, and a neighbour starting at 32 begins at 32. An edge at 32.5 puts pixel
// 32 in both.
PixelBox pixelBox(const Vertex& a, const Vertex& b, const Vertex& c) {
    auto first = [](float low) { return static_cast<int>(std::ceil(low - 0.5f - kSnapMargin)); };
    auto last = [](float high) {
        return static_cast<int>(std::ceil(high - 0.5f + kSnapMargin)) - 1;
    };
    return {first(std::min({a.position.x, b.position.x, c.position.x})),
            first(std::min({a.position.y, b.position.y, c.position.y})),
            last(std::max({a.position.x, b.position.x, c.position.x})),
            last(std::max({a.position.y, b.position.y, c.position.y}))};
}

// Must pass before vertices are looked up, since those lookups are unchecked. An empty list passes
// and means the vertices in order.
bool indicesValid(const std::vector<int>& indices, size_t vertexCount) {
    return std::all_of(indices.begin(), indices.end(),
                       [&](int i) { return i >= 0 && static_cast<size_t>(i) < vertexCount; });
}

}  // namespace

bool OpaqueRuns::triangleOpaque(const Vertex& a, const Vertex& b, const Vertex& c,
                                const TextureOpacity* texture) {
    // Alpha is interpolated between the vertices, so three full values keep it full across the
    // whole triangle.
    if (a.color.a != 255 || b.color.a != 255 || c.color.a != 255) {
        return false;
    }
    if (texture == nullptr) {
        return true;
    }
    auto w = static_cast<float>(texture->width());
    auto h = static_cast<float>(texture->height());
    // Tests the bounding box of the texture coordinates, so a transparent texel near a slanted
    // edge can make the triangle blend needlessly, but not the reverse. On a 64 texel width, u
    // from 0.25 to 0.5 spans 16 to 32 and asks for 15 to 33.
    float u0 = std::min({a.uv.x, b.uv.x, c.uv.x}) * w, u1 = std::max({a.uv.x, b.uv.x, c.uv.x}) * w;
    float v0 = std::min({a.uv.y, b.uv.y, c.uv.y}) * h, v1 = std::max({a.uv.y, b.uv.y, c.uv.y}) * h;
    return texture->opaque(static_cast<int>(std::floor(u0)) - kSampleMargin,
                           static_cast<int>(std::floor(v0)) - kSampleMargin,
                           static_cast<int>(std::ceil(u1)) + kSampleMargin,
                           static_cast<int>(std::ceil(v1)) + kSampleMargin);
}

std::vector<OpaqueRuns::Run> OpaqueRuns::split(const std::vector<Vertex>& vertices,
                                               const std::vector<int>& indices,
                                               const TextureOpacity* texture) {
    size_t count = indices.empty() ? vertices.size() : indices.size();
    if (count % 3 != 0 || !indicesValid(indices, vertices.size())) {
        return {{false, indices}};  // SDL judges it as it is
    }
    auto at = [&](size_t i) -> const Vertex& {
        return vertices[indices.empty() ? i : static_cast<size_t>(indices[i])];
    };
    std::vector<Run> runs;
    for (size_t i = 0; i < count; i += 3) {
        bool opaque = triangleOpaque(at(i), at(i + 1), at(i + 2), texture);
        if (runs.empty() || runs.back().opaque != opaque) {
            runs.push_back({opaque, {}});
        }
        for (size_t k = i; k < i + 3; ++k) {
            // Runs carry explicit indices even when the batch had none, because a run may start
            // partway through the vertices.
            runs.back().indices.push_back(indices.empty() ? static_cast<int>(k) : indices[k]);
        }
    }
    return runs;
}

std::vector<OpaqueRuns::Run> OpaqueRuns::hoisted(const std::vector<Vertex>& vertices,
                                                 const std::vector<int>& indices,
                                                 const TextureOpacity* texture) {
    size_t count = indices.empty() ? vertices.size() : indices.size();
    if (count % 3 != 0 || !indicesValid(indices, vertices.size())) {
        return {{false, indices}};
    }
    auto index = [&](size_t i) { return indices.empty() ? static_cast<int>(i) : indices[i]; };
    auto at = [&](size_t i) -> const Vertex& { return vertices[static_cast<size_t>(index(i))]; };
    std::vector<Run> runs(1, Run{true, {}});  // the first run gathers what moves
    // Opaque triangles that stay are listed too, as a later one overlapping them must still be
    // drawn after them.
    std::vector<PixelBox> behind;             // boxes of the triangles that stay in place
    for (size_t i = 0; i < count; i += 3) {
        bool opaque = triangleOpaque(at(i), at(i + 1), at(i + 2), texture);
        PixelBox box = pixelBox(at(i), at(i + 1), at(i + 2));
        // With opaque A, translucent B, opaque C clear of B and opaque D over B, the runs become A
        // and C, then B, then D.
        bool moves = opaque && std::none_of(behind.begin(), behind.end(),
                                            [&](const PixelBox& b) { return b.meets(box); });
        Run* run = &runs.front();
        if (!moves) {
            behind.push_back(box);
            // The size check keeps a staying opaque triangle out of the first run, whose flag
            // would match.
            if (runs.size() == 1 || runs.back().opaque != opaque) {
                runs.push_back({opaque, {}});
            }
            // Taken again because adding a run can reallocate the vector and leave the earlier
            // pointer dangling.
            run = &runs.back();
        }
        for (size_t k = i; k < i + 3; ++k) {
            run->indices.push_back(index(k));
        }
    }
    // Nothing moved, so the placeholder goes; an empty batch thus yields no runs.
    if (runs.front().indices.empty()) {
        runs.erase(runs.begin());
    }
    return runs;
}

}  // namespace mv
