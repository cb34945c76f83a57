#pragma once
// Where the camera looks: the point a view of the visible size centres on so
// that it follows the hero without showing beyond the map.

#include "core/Geometry.h"

/// The camera's rule, as plain arithmetic.
class LevelCamera {
  public:
    /// The whole-point centre of a view of `visible` size that shows `point`
    /// on a level of `level` size: clamped to the map, and the map's middle
    /// on an axis where the map is smaller than the view.
    static mv::Vec2 centreFor(const mv::Vec2& point, const mv::Size& visible,
                              const mv::Size& level);
};
