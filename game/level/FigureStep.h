#pragma once
// The arithmetic of a figure's step, shared by the hero and the zombies: the
// straight step toward a goal and its two slides along the axes, the turn
// toward a heading, the heading between two points and the arrival test.

#include "core/base/Geometry.h"

/// The three places a figure may step to in one frame, tried in order: the
/// straight step, then the two slides along an axis (the wider one first).
struct FigureStep {
    mv::Vec2 straight;
    /// The slide that changes x only.
    mv::Vec2 across;
    /// The slide that changes y only.
    mv::Vec2 along;
    /// True when `across` is tried before `along`.
    bool horizontalFirst = false;

    /// The slide tried first when the straight step is blocked.
    const mv::Vec2& firstSlide() const { return horizontalFirst ? across : along; }
    /// The slide tried last.
    const mv::Vec2& secondSlide() const { return horizontalFirst ? along : across; }

    /// Heading from a to b in degrees, clockwise, in [0, 360); 0 points right.
    static float heading(const mv::Vec2& a, const mv::Vec2& b);
    /// The rotation after one frame of turning from `rotation` toward
    /// `heading` by at most `turn` degrees, in [0, 360).
    static float turnToward(float rotation, float heading, float turn);
    /// True when a figure that set out along `direction` and now lies `left`
    /// from its goal has arrived: within a point of it, or past it on an axis.
    static bool hasArrived(const mv::Vec2& direction, const mv::Vec2& left);
    /// The sign of v: -1, 0 or 1.
    static float sign(float v);
};
