/*
 * Works out headings, turns and arrival for a walking figure from the arguments alone, keeping no
 * state. Headings and rotations are degrees in [0, 360). A result of `heading` can therefore go
 * straight into `turnToward`, and that result back in as the next rotation.
 */
#include "level/FigureStep.h"

#include <cmath>

#include "system/FloatMath.h"

namespace {
constexpr float kRadiansToHeading = -57.29578f;
constexpr float kArrivalSlack = 1.0f;
constexpr float kFullTurn = 360.0f;
constexpr float kHalfTurn = 180.0f;
constexpr float kQuarterTurn = 90.0f;
constexpr float kThreeQuarterTurn = 270.0f;
}  // namespace

float FigureStep::heading(const mv::Vec2& a, const mv::Vec2& b) {
    // Not std::atan2: the C libraries round it differently on ARM and x86-64.
    float heading = mv::FloatMath::atan2(b.y - a.y, b.x - a.x) * kRadiansToHeading;
    // The negative factor makes angles clockwise, so a point straight above gives -90 here and
    // becomes 270.
    if (heading < 0)
        heading += kFullTurn;
    return heading;
}

float FigureStep::turnToward(float rotation, float heading, float turn) {
    float next = heading;
    const float diff = rotation - heading;
    if (std::fabs(diff) > turn) {
        // From 350 toward 10 by 5, diff is 340, so the step goes up to 355 rather than down.
        if (diff < 0 || diff > kHalfTurn)
            next = (heading > kThreeQuarterTurn && rotation < kQuarterTurn) ? rotation - turn
                                                                            : rotation + turn;
        else
            next = (heading < kQuarterTurn && rotation > kThreeQuarterTurn) ? rotation + turn
                                                                            : rotation - turn;
    }
    if (next < 0)
        next += kFullTurn;
    if (next >= kFullTurn)
        next -= kFullTurn;
    return next;
}

bool FigureStep::hasArrived(const mv::Vec2& d, const mv::Vec2& e) {
    if (std::fabs(e.x) <= kArrivalSlack && std::fabs(e.y) <= kArrivalSlack)
        return true;
    return (d.x > 0 && e.x < 0) || (d.x < 0 && e.x > 0) || (d.y > 0 && e.y < 0) ||
           (d.y < 0 && e.y > 0);
}

float FigureStep::sign(float v) {
    // Zero is split off because 0 / 0 would be NaN.
    return v == 0.0f ? 0.0f : v / std::fabs(v);
}
