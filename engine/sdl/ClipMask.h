#pragma once
// Which pixels of a rectangle lie inside a union of triangles: the clip shape
// for renderers whose own texturing is too coarse to mask with.

#include <cstdint>
#include <vector>

#include "core/base/Geometry.h"

namespace mv {

/// Pixel coverage of a triangle list over a rectangle of output pixels.
class ClipMask {
  public:
    /// Rasterises `triangles` (three points each, output pixels) over the pixels
    /// [x, x + width) x [y, y + height). A pixel is covered when its centre lies
    /// inside a triangle; a centre exactly on an edge counts only for top and
    /// left edges, so triangles that share an edge cover each pixel once.
    ClipMask(const std::vector<Vec2>& triangles, int x, int y, int width, int height);

    /// True when the pixel (absolute output coordinates) is covered; false outside the rectangle.
    bool covered(int px, int py) const;

  private:
    void addTriangle(Vec2 a, Vec2 b, Vec2 c);

    int _x, _y, _width, _height;
    std::vector<uint8_t> _bits;
};

}  // namespace mv
