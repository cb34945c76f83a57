/*
 * Turns a filled render queue into a list that other renderers can replay. Commands are put in
 * submission order, then each triangle command is split into quads where its indices allow it, or
 * copied whole as a triangle run. The item list keeps the drawing order across both kinds by
 * pointing into the quad list or the triangle list. The frame holds its own copies of the
 * geometry, so the queue may change afterwards.
 */
#include "RecordedFrame.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <unordered_set>

namespace mv::bench {

namespace {
// Degrees in one radian, 180 / pi.
constexpr float kDegrees = 57.29578f;
float length(Vec2 v) {
    return std::sqrt(v.x * v.x + v.y * v.y);
}
}  // namespace

RecordedFrame RecordedFrame::fromQueue(const RenderQueue& queue) {
    const auto& commands = queue.getCommands();
    // The queue submits in stable global-z order; sorting an already ordered
    // list changes nothing, so sorting always gives the submitted order.
    std::vector<uint32_t> order(commands.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) {
        return commands[a].globalZ < commands[b].globalZ;
    });
    RecordedFrame frame;
    for (uint32_t i : order) {
        const RenderQueue::Command& c = commands[i];
        // Commands of other kinds are only counted, so the recorded items carry no clipping.
        if (c.kind == RenderQueue::Command::Kind::Triangles)
            frame.addRun(queue, c);
        else
            ++frame._clips;
    }
    return frame;
}

// Accepts a command only when each group of four vertices is drawn by six indices in the fixed
// pattern. Eight vertices thus need twelve indices: 0 1 2 0 2 3, then 4 5 6 4 6 7, counted from
// the first vertex.
bool RecordedFrame::isQuadRun(const RenderQueue& queue, const RenderQueue::Command& c) {
    if (c.vertexCount % 4 != 0 || c.indexCount != c.vertexCount / 4 * 6)
        return false;
    const auto& indices = queue.getIndices();
    static constexpr int kPattern[6] = {0, 1, 2, 0, 2, 3};
    for (uint32_t q = 0; q < c.vertexCount / 4; ++q) {
        auto base = static_cast<int>(c.firstVertex + q * 4);
        for (int k = 0; k < 6; ++k)
            if (indices[c.firstIndex + q * 6 + static_cast<uint32_t>(k)] != base + kPattern[k])
                return false;
    }
    return true;
}

void RecordedFrame::addRun(const RenderQueue& queue, const RenderQueue::Command& c) {
    const auto& vertices = queue.getVertices();
    if (isQuadRun(queue, c)) {
        for (uint32_t q = 0; q < c.vertexCount / 4; ++q) {
            // The size before the push is the index the new quad is about to get.
            _items.push_back({true, _quads.size()});
            _quads.push_back(makeQuad(c.texture, &vertices[c.firstVertex + q * 4]));
        }
        return;
    }
    Triangles run{c.texture, {}, {}};
    run.vertices.assign(vertices.begin() + c.firstVertex,
                        vertices.begin() + c.firstVertex + c.vertexCount);
    const auto& indices = queue.getIndices();
    // Queue indices count from the start of the shared vertex list, so they are rebased to the
    // copied run: with firstVertex 100, index 102 becomes 2.
    for (uint32_t k = 0; k < c.indexCount; ++k)
        run.indices.push_back(indices[c.firstIndex + k] - static_cast<int>(c.firstVertex));
    _items.push_back({false, _triangles.size()});
    _triangles.push_back(std::move(run));
}

RecordedFrame::Quad RecordedFrame::makeQuad(TextureId texture, const Vertex* v) {
    // Corners in node order: (0,0), (w,0), (w,h), (0,h); y grows downwards in
    // output pixels, so an unmirrored quad has a negative cross product.
    Quad q;
    q.texture = texture;
    Vec2 e1 = v[1].position - v[0].position;
    Vec2 e2 = v[3].position - v[0].position;
    q.width = length(e1);
    q.height = length(e2);
    q.angle = std::atan2(e1.y, e1.x) * kDegrees;
    // Edges (10, 0) and (0, -5) give -50, so not mirrored; flipping the first edge to (-10, 0)
    // gives 50, so mirrored, and the angle becomes 180 degrees.
    q.mirrored = e1.x * e2.y - e1.y * e2.x > 0;
    q.centre = (v[0].position + v[2].position) * 0.5f;
    // Taking the minimum and maximum drops the direction of a flipped texture; the copied corners
    // below still hold it, as well as the colour of each corner.
    q.uvMin = {std::min(v[0].uv.x, v[2].uv.x), std::min(v[0].uv.y, v[2].uv.y)};
    q.uvMax = {std::max(v[0].uv.x, v[2].uv.x), std::max(v[0].uv.y, v[2].uv.y)};
    q.color = v[0].color;
    std::copy(v, v + 4, q.corners);
    return q;
}

// Lists each texture once, those of quads before those found only in triangle runs, so this is not
// the drawing order. Id 0 stands for untextured drawing and is left out.
std::vector<TextureId> RecordedFrame::textures() const {
    std::unordered_set<TextureId> seen;
    std::vector<TextureId> out;
    for (const Quad& q : _quads)
        if (q.texture != 0 && seen.insert(q.texture).second)
            out.push_back(q.texture);
    for (const Triangles& t : _triangles)
        if (t.texture != 0 && seen.insert(t.texture).second)
            out.push_back(t.texture);
    return out;
}

}  // namespace mv::bench
