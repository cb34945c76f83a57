#pragma once
// Where the camera looks: the point a view of the visible size centres on so
// that it follows the hero without showing beyond the map.

#include "core/base/Geometry.h"

/// The camera's rule, as plain arithmetic.
class LevelCamera {
  public:
    /// The whole-point centre of a view of `visible` size that shows `point`
    /// on a level of `level` size: first kept at least half a view from the
    /// map's lower left corner, then at most half a view from its upper right
    /// one, so that on a map smaller than the view its upper right corner
    /// meets the view's.
    static mv::Vec2 centreFor(const mv::Vec2& point, const mv::Size& visible,
                              const mv::Size& level);
};
