/*
 * Splits a polygon's outline into triangles, returned as a flat list with three points to each.
 * The outline is first rid of repeated points and turned counter-clockwise, because the corner
 * tests rely on that direction. Corners are then cut off one by one until three remain.
 */
#include "Triangulator.h"

#include <algorithm>
#include <cmath>

namespace mv {

namespace {
// Twice the signed area of triangle o, a, b: positive when the path turns left (y pointing up),
// zero when the three lie on one line.
float cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// A point on an edge counts as inside, since a zero sets neither flag. Either winding of the
// triangle works.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    float d1 = cross(a, b, p), d2 = cross(b, c, p), d3 = cross(c, a, p);
    bool hasNeg = d1 < 0 || d2 < 0 || d3 < 0;
    bool hasPos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(hasNeg && hasPos);
}

float signedArea(const std::vector<Vec2>& p) {
    float area = 0;
    // j trails i by one and starts at the last point, which closes the outline. The square (0,0),
    // (1,0), (1,1), (0,1) gives +1, and reversed it gives -1.
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        area += p[j].x * p[i].y - p[i].x * p[j].y;
    return area / 2;
}
}  // namespace

std::vector<Vec2> Triangulator::triangulate(const std::vector<Vec2>& polygon) {
    std::vector<Vec2> points;
    for (const Vec2& p : polygon)
        if (points.empty() || !(points.back() == p))
            points.push_back(p);
    if (points.size() > 1 && points.front() == points.back())
        points.pop_back();
    std::vector<Vec2> out;
    if (points.size() < 3)
        return out;
    if (signedArea(points) < 0)
        std::reverse(points.begin(), points.end());
    // Ear clipping: cut off convex corners that hold no other vertex.
    std::vector<size_t> idx(points.size());
    for (size_t i = 0; i < idx.size(); ++i)
        idx[i] = i;
    // A backstop: each round either removes one index or leaves the loop, so the count of indices
    // already bounds the rounds.
    size_t guard = 0;
    while (idx.size() > 3 && guard < points.size() * points.size()) {
        ++guard;
        bool clipped = false;
        // For a convex square, i = 0 passes at once: points 3, 0, 1 form the first triangle, and
        // 1, 2, 3 remain for the last one below.
        for (size_t i = 0; i < idx.size(); ++i) {
            size_t ip = idx[(i + idx.size() - 1) % idx.size()], ic = idx[i],
                   in = idx[(i + 1) % idx.size()];
            Vec2 a = points[ip], b = points[ic], c = points[in];
            float turn = cross(a, b, c);
            if (turn < 0)
                continue;     // reflex corner
            if (turn == 0) {  // collinear: drop the middle point
                // Leaving here is needed because the erase shifts the indices. No triangle is
                // added, so the result can hold fewer than n - 2 triangles.
                idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
                clipped = true;
                break;
            }
            bool empty = true;
            for (size_t k : idx) {
                if (k == ip || k == ic || k == in)
                    continue;
                if (insideTriangle(points[k], a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty)
                continue;
            out.insert(out.end(), {a, b, c});
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
            break;
        }
        if (!clipped)
            break;  // not a simple polygon; keep what was found
    }
    // After an early stop more than three indices remain, and that part of the polygon stays
    // uncovered.
    if (idx.size() == 3)
        out.insert(out.end(), {points[idx[0]], points[idx[1]], points[idx[2]]});
    return out;
}

}  // namespace mv
