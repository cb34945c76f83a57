#pragma once
#include <vector>

#include "core/nodes/Node.h"

namespace mv {

/// A node that draws filled polygons (any simple polygon) in its own space.
class DrawNode : public Node {
  public:
    /// A draw node; `lineWidth` is the default border width.
    static DrawNode* create(float lineWidth = 2.0f);
    /// Fills a polygon and draws its border (a width of 0 draws none).
    void drawPolygon(const std::vector<Vec2>& points, const Color4B& fill, float borderWidth,
                     const Color4B& border);
    /// Fills a polygon without a border.
    void drawSolidPoly(const std::vector<Vec2>& points, const Color4B& fill);
    /// Removes everything drawn.
    void clear();
    /// The filled triangles (three points each) in node space.
    const std::vector<Vec2>& getTriangles() const { return _triangles; }
    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld, uint8_t opacity) override;

  private:
    DrawNode() = default;
    struct Run {
        size_t first;
        size_t count;
        Color4B color;
    };
    void addTriangles(const std::vector<Vec2>& triangles, const Color4B& color);

    float _lineWidth = 2.0f;
    std::vector<Vec2> _triangles;
    std::vector<Run> _runs;
};

}  // namespace mv
