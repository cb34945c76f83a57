#include "level/LevelCamera.h"

#include <algorithm>
#include <cmath>

mv::Vec2 LevelCamera::centreFor(const mv::Vec2& point, const mv::Size& visible,
                                const mv::Size& level) {
    const float hw = visible.width / 2;
    const float hh = visible.height / 2;
    float cx = std::trunc(std::max(point.x, hw));
    float cy = std::trunc(std::max(point.y, hh));
    cx = std::trunc(std::min(cx, level.width - hw));
    cy = std::trunc(std::min(cy, level.height - hh));
    // A map narrower or lower than the screen stands in its middle, with
    // sand on both sides, instead of against one edge.
    if (level.width < visible.width)
        cx = std::trunc(level.width / 2);
    if (level.height < visible.height)
        cy = std::trunc(level.height / 2);
    return mv::Vec2(cx, cy);
}
