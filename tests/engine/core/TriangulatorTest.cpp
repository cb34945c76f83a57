// Polygon filling: triangles must cover exactly the polygon, convex or not.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/render/Triangulator.h"

using namespace mv;

namespace {
// Shoelace sum: j trails i and starts at the last point, so the closing edge counts too. The
// absolute value makes winding irrelevant; a 10 x 10 square sums to 200 either way and gives 100.
float area(const std::vector<Vec2>& p) {
    float a = 0;
    for (size_t i = 0, j = p.size() - 1; i < p.size(); j = i++)
        a += p[j].x * p[i].y - p[i].x * p[j].y;
    return std::fabs(a) / 2;
}
float trianglesArea(const std::vector<Vec2>& t) {
    float a = 0;
    for (size_t i = 0; i + 2 < t.size(); i += 3)
        a += area({t[i], t[i + 1], t[i + 2]});
    return a;
}
}  // namespace

TEST(Triangulator, CoversConvexAndConcavePolygonsInEitherWinding) {
    std::vector<std::vector<Vec2>> shapes = {
        {{0, 0}, {10, 0}, {10, 10}, {0, 10}},
        {{0, 0}, {0, 10}, {10, 10}, {10, 0}},          // clockwise
        {{0, 0}, {10, 0}, {10, 10}, {5, 3}, {0, 10}},  // arrow (concave)
        {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}},  // U shape
        {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}},  // closed outline
    };
    for (const auto& s : shapes) {
        auto t = Triangulator::triangulate(s);
        EXPECT_EQ(t.size() % 3, 0u);
        // Each triangle counts with a positive area, so an overlap raises the sum and a gap lowers
        // it. The U shape must give 900 - 200 = 700; filling its notch as well would give 900.
        EXPECT_NEAR(trianglesArea(t), area(s), 1e-3);
    }
}

// Fewer than three points enclose no area.
TEST(Triangulator, DegenerateInputGivesNothing) {
    EXPECT_TRUE(Triangulator::triangulate({}).empty());
    EXPECT_TRUE(Triangulator::triangulate({{0, 0}, {1, 1}}).empty());
}
