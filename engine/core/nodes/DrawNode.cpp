/*
 * Collects filled triangles in node space and hands them to the render queue at each draw. The
 * shapes share one point list, and each run marks a slice of it with its colour, so shapes are
 * queued in the order they were added. The two lists have to change together.
 */
#include "core/nodes/DrawNode.h"

#include "core/render/RenderQueue.h"
#include "core/render/Triangulator.h"

namespace mv {

DrawNode* DrawNode::create(float lineWidth) {
    auto* node = new DrawNode();
    node->_lineWidth = lineWidth;
    node->init();
    node->autorelease();
    return node;
}

void DrawNode::addTriangles(const std::vector<Vec2>& triangles, const Color4B& color) {
    if (triangles.empty())
        return;
    // The run starts at the list's size before the insert, so it is recorded first.
    _runs.push_back({_triangles.size(), triangles.size(), color});
    _triangles.insert(_triangles.end(), triangles.begin(), triangles.end());
}

void DrawNode::drawPolygon(const std::vector<Vec2>& points, const Color4B& fill, float borderWidth,
                           const Color4B& border) {
    addTriangles(Triangulator::triangulate(points), fill);
    if (borderWidth <= 0 || points.size() < 2)
        return;
    // The border: a quad along each edge, half inside and half outside.
    std::vector<Vec2> edges;
    for (size_t i = 0; i < points.size(); ++i) {
        Vec2 a = points[i], b = points[(i + 1) % points.size()];
        Vec2 d = b - a;
        float len = d.length();
        // Repeated points give an edge of no length, which would cause a division by zero below.
        if (len == 0)
            continue;
        // The edge's normal, scaled to half the border: from (0, 0) to (10, 0) with width 2 it is
        // (0, 1), so the quad spans y from -1 to 1.
        Vec2 n = Vec2(-d.y, d.x) * (borderWidth * 0.5f / len);
        edges.insert(edges.end(), {a - n, b - n, b + n, a - n, b + n, a + n});
    }
    addTriangles(edges, border);
}

void DrawNode::drawSolidPoly(const std::vector<Vec2>& points, const Color4B& fill) {
    drawPolygon(points, fill, 0, fill);
}

void DrawNode::clear() {
    _triangles.clear();
    _runs.clear();
}

void DrawNode::draw(RenderQueue& queue, const AffineTransform& nodeToWorld, uint8_t opacity) {
    for (const Run& run : _runs) {
        Color4B c = run.color;
        c.a = static_cast<uint8_t>(c.a * opacity / 255);
        if (c.a == 0)
            continue;
        std::vector<Vec2> tris(
            _triangles.begin() + static_cast<std::ptrdiff_t>(run.first),
            _triangles.begin() + static_cast<std::ptrdiff_t>(run.first + run.count));
        queue.addTriangles(nodeToWorld, tris, c);
    }
}

}  // namespace mv
