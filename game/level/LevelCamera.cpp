#include "level/LevelCamera.h"

#include <algorithm>
#include <cmath>

mv::Vec2 LevelCamera::centreFor(const mv::Vec2& point, const mv::Size& visible,
                                const mv::Size& level) {
    const float hw = visible.width / 2;
    const float hh = visible.height / 2;
    float cx = std::trunc(std::max(point.x, hw));
    float cy = std::trunc(std::max(point.y, hh));
    // The far edges win: on a map narrower (lower) than the screen the map's
    // right (top) edge meets the screen's, and sand fills the rest.
    cx = std::trunc(std::min(cx, level.width - hw));
    cy = std::trunc(std::min(cy, level.height - hh));
    return mv::Vec2(cx, cy);
}
