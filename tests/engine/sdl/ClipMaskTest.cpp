// Pixel coverage of clip triangles.

#include "SdlTestSupport.h"
#include "sdl/ClipMask.h"

namespace mv::test {
namespace {

// Checks which pixels a ClipMask reports as covered by a list of triangles, where a pixel counts
// by its centre. Each mask is built from the triangles and the rectangle to rasterise, given as x,
// y, width and height, and then asked pixel by pixel. coveredCount also looks two pixels beyond
// the area on every side, so coverage that spills out raises the count.
int coveredCount(const ClipMask& mask, int w, int h) {
    int n = 0;
    for (int y = -2; y < h + 2; ++y) {
        for (int x = -2; x < w + 2; ++x) {
            n += mask.covered(x, y) ? 1 : 0;
        }
    }
    return n;
}

TEST(ClipMask, RectangleOfTwoTrianglesCoversExactlyItsPixels) {
    ClipMask mask(rectTriangles(2, 3, 7, 9), 0, 0, 10, 12);
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 10; ++x) {
            EXPECT_EQ(mask.covered(x, y), x >= 2 && x < 7 && y >= 3 && y < 9) << x << "," << y;
        }
    }
}

TEST(ClipMask, WindingDoesNotMatter) {
    std::vector<Vec2> clockwise{{0, 0}, {8, 0}, {0, 8}};
    std::vector<Vec2> counter{{0, 0}, {0, 8}, {8, 0}};
    ClipMask a(clockwise, 0, 0, 8, 8), b(counter, 0, 0, 8, 8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            EXPECT_EQ(a.covered(x, y), b.covered(x, y)) << x << "," << y;
        }
    }
    // Centres strictly below the diagonal x + y = 8, and half of those on it.
    EXPECT_TRUE(a.covered(0, 0));
    // The centre (6.5, 0.5) sums to 7, inside the diagonal; that of (7, 1) sums to 9, outside.
    EXPECT_TRUE(a.covered(6, 0));
    EXPECT_FALSE(a.covered(7, 1));
}

TEST(ClipMask, PixelCentresOnASharedEdgeAreCoveredOnce) {
    // A square split along its diagonal, whose centres lie exactly on it.
    std::vector<Vec2> first{{0, 0}, {6, 0}, {0, 6}};
    std::vector<Vec2> second{{6, 0}, {6, 6}, {0, 6}};
    std::vector<Vec2> both = first;
    both.insert(both.end(), second.begin(), second.end());
    ClipMask a(first, 0, 0, 6, 6), b(second, 0, 0, 6, 6), all(both, 0, 0, 6, 6);
    // Six centres lie on the diagonal. Counting them twice would give 42 and dropping them 30; the
    // joint mask alone could not show a double cover.
    EXPECT_EQ(coveredCount(a, 6, 6) + coveredCount(b, 6, 6), 36);
    EXPECT_EQ(coveredCount(all, 6, 6), 36);
}

TEST(ClipMask, OnlyTheGivenRectangleIsRasterised) {
    ClipMask mask(rectTriangles(-10, -10, 50, 50), 4, 5, 3, 2);
    // The mask holds x 4 to 6 and y 5 to 6, so 3 × 2 pixels, however far the triangles reach.
    EXPECT_EQ(coveredCount(mask, 20, 20), 6);
    EXPECT_TRUE(mask.covered(4, 5));
    EXPECT_TRUE(mask.covered(6, 6));
    EXPECT_FALSE(mask.covered(7, 6));
    EXPECT_FALSE(mask.covered(3, 5));
}

TEST(ClipMask, DegenerateAndIncompleteTrianglesCoverNothing) {
    // The first three points lie on one line and enclose no area; the last two are left over and
    // form no triangle.
    std::vector<Vec2> cases{{0, 0}, {5, 5}, {10, 10}, {1, 1}, {9, 1}};
    ClipMask mask(cases, 0, 0, 12, 12);
    EXPECT_EQ(coveredCount(mask, 12, 12), 0);
}

}  // namespace
}  // namespace mv::test
