#pragma once
#include <vector>

#include "core/base/Geometry.h"

namespace mv {

/// Splits simple polygons into triangles.
class Triangulator {
  public:
    /// Triangles (three points each) covering a simple polygon given in order,
    /// clockwise or counter-clockwise, convex or not. A closing point equal to
    /// the first is ignored; fewer than three distinct points give nothing.
    static std::vector<Vec2> triangulate(const std::vector<Vec2>& polygon);
};

}  // namespace mv
