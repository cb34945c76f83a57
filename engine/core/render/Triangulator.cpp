#include "core/render/Triangulator.h"

#include <algorithm>
#include <cmath>

namespace mv {

namespace {
float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
    bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(hasNeg && hasPos);
}

float signedArea(const std::vector<Vec2>& p) {
    float area = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        area += p[j].x * p[i].y - p[i].x * p[j].y;
    return area / 2;
}

// The polygon's points without a point repeating its neighbour, nor a closing
// point repeating the first.
std::vector<Vec2> distinctRing(const std::vector<Vec2>& polygon) {
    std::vector<Vec2> points;
    for (const Vec2& p : polygon)
        if (points.empty() || !(points.back() == p))
            points.push_back(p);
    if (points.size() > 1 && points.front() == points.back())
        points.pop_back();
    return points;
}

// True when no ring vertex other than the corner's own three lies in a b c.
bool holdsNoOtherVertex(const std::vector<Vec2>& points, const std::vector<size_t>& idx, size_t ip,
                        size_t ic, size_t in) {
    for (size_t k : idx) {
        if (k == ip || k == ic || k == in)
            continue;
        if (insideTriangle(points[k], points[ip], points[ic], points[in]))
            return false;
    }
    return true;
}

// Removes the first corner of the ring that can go: a collinear middle point,
// or an ear whose triangle is appended to out. False when no corner can go.
bool clipOneCorner(const std::vector<Vec2>& points, std::vector<size_t>& idx,
                   std::vector<Vec2>& out) {
    for (size_t i = 0; i < idx.size(); ++i) {
        size_t ip = idx[(i + idx.size() - 1) % idx.size()], ic = idx[i],
               in = idx[(i + 1) % idx.size()];
        Vec2 a = points[ip], b = points[ic], c = points[in];
        float turn = cross(a, b, c);
        if (turn < 0)
            continue;     // reflex corner
        if (turn == 0) {  // collinear: drop the middle point
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
        if (!holdsNoOtherVertex(points, idx, ip, ic, in))
            continue;
        out.insert(out.end(), {a, b, c});
        idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
        return true;
    }
    return false;
}
}  // namespace

std::vector<Vec2> Triangulator::triangulate(const std::vector<Vec2>& polygon) {
    std::vector<Vec2> points = distinctRing(polygon);
    std::vector<Vec2> out;
    if (points.size() < 3)
        return out;
    if (signedArea(points) < 0)
        std::reverse(points.begin(), points.end());
    // Ear clipping: cut off convex corners that hold no other vertex.
    std::vector<size_t> idx(points.size());
    for (size_t i = 0; i < idx.size(); ++i)
        idx[i] = i;
    size_t guard = 0;
    while (idx.size() > 3 && guard < points.size() * points.size()) {
        ++guard;
        if (!clipOneCorner(points, idx, out))
            break;  // not a simple polygon; keep what was found
    }
    if (idx.size() == 3)
        out.insert(out.end(), {points[idx[0]], points[idx[1]], points[idx[2]]});
    return out;
}

}  // namespace mv
