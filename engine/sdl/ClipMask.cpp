#include "sdl/ClipMask.h"

#include <algorithm>
#include <cmath>

namespace mv {
namespace {

float cross(Vec2 a, Vec2 b, Vec2 p) {
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

/// With y down and clockwise winding, a top edge runs right along a
/// horizontal line and a left edge runs up.
bool isTopLeft(Vec2 from, Vec2 to) {
    return (from.y == to.y && to.x > from.x) || to.y < from.y;
}

/// Whether p is inside the edge from->to, with the tie rule for centres on it.
bool inside(Vec2 from, Vec2 to, Vec2 p) {
    float e = cross(from, to, p);
    return e > 0.0f || (e == 0.0f && isTopLeft(from, to));
}

}  // namespace

ClipMask::ClipMask(const std::vector<Vec2>& triangles, int x, int y, int width, int height)
    : _x(x),
      _y(y),
      _width(std::max(width, 0)),
      _height(std::max(height, 0)),
      _bits(static_cast<size_t>(_width) * static_cast<size_t>(_height), 0) {
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        addTriangle(triangles[i], triangles[i + 1], triangles[i + 2]);
    }
}

void ClipMask::addTriangle(Vec2 a, Vec2 b, Vec2 c) {
    float area = cross(a, b, c);
    if (area == 0.0f) {
        return;
    }
    if (area < 0.0f) {
        std::swap(b, c);  // clockwise on screen, so that inside means positive
    }
    auto column = [this](float v) { return std::clamp(static_cast<int>(v), _x, _x + _width); };
    auto row = [this](float v) { return std::clamp(static_cast<int>(v), _y, _y + _height); };
    // Pixel centres sit at +0.5, so pixels from floor(min - 0.5) can be covered.
    int x0 = column(std::floor(std::min({a.x, b.x, c.x}) - 0.5f));
    int x1 = column(std::ceil(std::max({a.x, b.x, c.x}) + 0.5f));
    int y0 = row(std::floor(std::min({a.y, b.y, c.y}) - 0.5f));
    int y1 = row(std::ceil(std::max({a.y, b.y, c.y}) + 0.5f));
    for (int py = y0; py < y1; ++py) {
        for (int px = x0; px < x1; ++px) {
            Vec2 centre{static_cast<float>(px) + 0.5f, static_cast<float>(py) + 0.5f};
            if (inside(a, b, centre) && inside(b, c, centre) && inside(c, a, centre)) {
                _bits[static_cast<size_t>((py - _y) * _width + (px - _x))] = 1;
            }
        }
    }
}

bool ClipMask::covered(int px, int py) const {
    if (px < _x || py < _y || px >= _x + _width || py >= _y + _height) {
        return false;
    }
    return _bits[static_cast<size_t>((py - _y) * _width + (px - _x))] != 0;
}

}  // namespace mv
