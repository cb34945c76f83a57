#include "sdl/QuadCopy.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace mv {
namespace {

// How far a quad may be from a true rectangle (pixels) and its texture
// coordinates from whole texels and from the texture's axes (texels).
constexpr float kCornerTolerance = 0.02f;
constexpr float kRightAngleTolerance = 1e-3f;
constexpr float kTexelTolerance = 0.01f;
// Angles this close (degrees) to a quarter turn are drawn as that quarter turn.
constexpr double kAngleSnap = 0.01;
float dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}

float length(Vec2 a) {
    return std::sqrt(dot(a, a));
}

bool sameColor(Color4B a, Color4B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

bool inTriangle(int v, const int* t) {
    return v == t[0] || v == t[1] || v == t[2];
}

/// The four corners, in order around the quad, of two triangles that share
/// exactly one edge; false for any other pair.
bool quadCorners(const int* six, int corners[4]) {
    const int* first = six;
    const int* second = six + 3;
    int own[2] = {-1, -1};
    int owners[2] = {0, 0};
    int shared[2] = {-1, -1};
    int sharedCount = 0;
    for (int k = 0; k < 3; ++k) {
        if (!inTriangle(first[k], second)) {
            own[0] = first[k];
            ++owners[0];
        } else if (sharedCount < 2) {
            shared[sharedCount++] = first[k];
        }
        if (!inTriangle(second[k], first)) {
            own[1] = second[k];
            ++owners[1];
        }
    }
    if (owners[0] != 1 || owners[1] != 1 || sharedCount != 2 || shared[0] == shared[1]) {
        return false;
    }
    corners[0] = own[0];
    corners[1] = shared[0];
    corners[2] = own[1];
    corners[3] = shared[1];
    return true;
}

}  // namespace

bool QuadCopy::corners(const std::vector<Vertex>& vertices, const int* six, const Vertex* c[4]) {
    for (int k = 0; k < 6; ++k) {
        if (six[k] < 0 || static_cast<size_t>(six[k]) >= vertices.size()) {
            return false;
        }
    }
    int corners[4];
    if (!quadCorners(six, corners)) {
        return false;
    }
    for (int k = 0; k < 4; ++k) {
        c[k] = &vertices[static_cast<size_t>(corners[k])];
    }
    return true;
}

namespace {

/// `value` rounded to a whole number, or false when it is not close to one.
bool wholeTexel(float value, int& out) {
    float rounded = std::round(value);
    out = static_cast<int>(rounded);
    return std::fabs(value - rounded) <= kTexelTolerance;
}

/// Source texels of the quad: corner 0's texel plus edges `along` and `across`.
bool sourceRect(Vec2 t0, Vec2 along, Vec2 across, SDL_Rect& out) {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    bool whole = wholeTexel(t0.x, x0) && wholeTexel(t0.x + along.x, x1) && wholeTexel(t0.y, y0) &&
                 wholeTexel(t0.y + across.y, y1);
    out = {std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0)};
    return whole && out.w > 0 && out.h > 0;
}

/// Clockwise degrees in [0, 360), snapped to quarter turns when very close.
double copyAngle(Vec2 direction) {
    double degrees = std::atan2(direction.y, direction.x) * 180.0 / M_PI;
    double quarter = std::round(degrees / 90.0) * 90.0;
    if (std::fabs(degrees - quarter) < kAngleSnap) {
        degrees = quarter;
    }
    degrees = std::fmod(degrees + 360.0, 360.0);
    return degrees;
}

/// Places `copy.destination` (and the turn's centre) for a `w` x `h` quad
/// with corners `c`. The software renderer drops the fractions of triangle
/// vertices, so the copy is placed from the corners with theirs dropped too.
void placeCopy(const Vertex* const* c, float w, float h, QuadCopy& copy) {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    Vec2 sum;
    for (int k = 0; k < 4; ++k) {
        Vec2 p(std::trunc(c[k]->position.x), std::trunc(c[k]->position.y));
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
        sum = sum + p;
    }
    if (copy.angle == 0.0 || copy.angle == 180.0) {
        copy.destination = {x0, y0, x1 - x0, y1 - y0};
        copy.centre = {copy.destination.w / 2, copy.destination.h / 2};
    } else if (copy.angle == 90.0 || copy.angle == 270.0) {
        // A quarter turn about a whole pixel maps the box exactly; solve for
        // the unturned box whose turn lands on the screen box.
        float rw = y1 - y0, rh = x1 - x0;
        float a = std::floor(rw / 2), b = std::floor(rh / 2);
        bool clockwise = copy.angle == 90.0;
        float x = x0 - (clockwise ? a - (rh - b) : a - b);
        float y = y0 - (clockwise ? b - a : b - (rw - a));
        copy.destination = {x, y, rw, rh};
        copy.centre = {a, b};
    } else {
        // Measured: the triangles of a quad whose u axis points leftwards
        // land half a pixel further right and down than the turned copy.
        bool backwards = std::cos(copy.angle * M_PI / 180.0) < 0;
        Vec2 middle = sum * 0.25f + (backwards ? Vec2(0.5f, 0.5f) : Vec2());
        float rw = std::round(w), rh = std::round(h);
        copy.destination = {middle.x - rw / 2, middle.y - rh / 2, rw, rh};
        copy.centre = {rw / 2, rh / 2};
    }
}

}  // namespace

bool QuadCopy::fromRectangle(const Vertex* const* c, Vec2 texels, QuadCopy& out) {
    for (int k = 1; k < 4; ++k) {
        if (!sameColor(c[k]->color, c[0]->color)) {
            return false;
        }
    }
    Vec2 p0 = c[0]->position, along = c[1]->position - p0, across = c[3]->position - p0;
    Vec2 gap = p0 + c[2]->position - c[1]->position - c[3]->position;
    float la = length(along), lb = length(across);
    if (std::fabs(gap.x) > kCornerTolerance || std::fabs(gap.y) > kCornerTolerance || la < 0.5f ||
        lb < 0.5f || std::fabs(dot(along, across)) > kRightAngleTolerance * la * lb) {
        return false;
    }
    auto texel = [texels](Vec2 uv) { return Vec2(uv.x * texels.x, uv.y * texels.y); };
    Vec2 t0 = texel(c[0]->uv), tAlong = texel(c[1]->uv) - t0, tAcross = texel(c[3]->uv) - t0;
    Vec2 tGap = t0 + texel(c[2]->uv) - texel(c[1]->uv) - texel(c[3]->uv);
    if (std::fabs(tGap.x) > kTexelTolerance || std::fabs(tGap.y) > kTexelTolerance) {
        return false;
    }
    if (std::fabs(tAlong.x) <= kTexelTolerance && std::fabs(tAcross.y) <= kTexelTolerance) {
        std::swap(along, across);  // the first edge must run along u
        std::swap(tAlong, tAcross);
        std::swap(la, lb);
    }
    if (std::fabs(tAlong.y) > kTexelTolerance || std::fabs(tAcross.x) > kTexelTolerance ||
        !sourceRect(t0, tAlong, tAcross, out.source)) {
        return false;
    }
    Vec2 uDirection = tAlong.x > 0 ? along : Vec2() - along;
    Vec2 vDirection = tAcross.y > 0 ? across : Vec2() - across;
    out.angle = copyAngle(uDirection);
    // Unflipped, v runs a quarter turn clockwise from u (y grows downwards).
    bool mirrored = uDirection.x * vDirection.y - uDirection.y * vDirection.x < 0;
    out.flip = mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
    placeCopy(c, la, lb, out);
    out.color = c[0]->color;
    return out.destination.w > 0 && out.destination.h > 0;
}

bool QuadCopy::fillRect(const Vertex* const* c, SDL_Rect& out) {
    for (int k = 0; k < 4; ++k) {
        if (!sameColor(c[k]->color, c[0]->color)) {
            return false;
        }
    }
    if (c[0]->color.a != 255) {
        return false;
    }
    // Around the quad, x stays put along one pair of opposite edges and y
    // along the other.
    auto same = [](float a, float b) { return std::fabs(a - b) <= kCornerTolerance; };
    Vec2 p[4];
    for (int k = 0; k < 4; ++k) {
        p[k] = c[k]->position;
    }
    bool square = (same(p[0].x, p[1].x) && same(p[2].x, p[3].x) && same(p[1].y, p[2].y) &&
                   same(p[3].y, p[0].y)) ||
                  (same(p[0].y, p[1].y) && same(p[2].y, p[3].y) && same(p[1].x, p[2].x) &&
                   same(p[3].x, p[0].x));
    if (!square) {
        return false;
    }
    float x0 = std::trunc(std::min(p[0].x, p[2].x)), x1 = std::trunc(std::max(p[0].x, p[2].x));
    float y0 = std::trunc(std::min(p[0].y, p[2].y)), y1 = std::trunc(std::max(p[0].y, p[2].y));
    out = {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0),
           static_cast<int>(y1 - y0)};
    return out.w > 0 && out.h > 0;
}

}  // namespace mv
