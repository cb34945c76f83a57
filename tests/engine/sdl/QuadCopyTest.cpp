// The geometry of one-call quads: which quads become a copy or a fill, and
// where. (SdlSoftwareCopyTest compares the pictures of both paths.)

#include "sdl/QuadCopy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mv::test {
namespace {

// Checks how a textured quad is reduced to a single copy or a single fill, and when that is
// refused. QuadCopy::corners picks the four vertices from six indices, fromRectangle turns four
// corners and a texture size into source and destination rectangles with an angle and a flip, and
// fillRect yields a pixel rectangle for a quad of one opaque colour. The tests start from
// rectangle, alter single corners to make the odd cases, and pass the vertices on through
// cornersOf.
constexpr Color4B kWhite{255, 255, 255, 255};

/// Corners in order around the quad: top left, top right, bottom right,
/// bottom left, with the texture's corners in the same order.
std::vector<Vertex> rectangle(float x0, float y0, float x1, float y1, Color4B c = kWhite) {
    return {
        {{x0, y0}, c, {0, 0}}, {{x1, y0}, c, {1, 0}}, {{x1, y1}, c, {1, 1}}, {{x0, y1}, c, {0, 1}}};
}

// Fills the caller's array and returns it, so that it can stand inside a call. The pointers lead
// into v, which needs at least four vertices and must neither go away nor be resized while they
// are used.
const Vertex* const* cornersOf(const std::vector<Vertex>& v, const Vertex* c[4]) {
    for (int k = 0; k < 4; ++k) {
        c[k] = &v[static_cast<size_t>(k)];
    }
    return c;
}

TEST(QuadCopy, CornersOfTwoTrianglesSharingOneEdge) {
    std::vector<Vertex> v = rectangle(0, 0, 10, 10);
    const Vertex* c[4];
    // The two triangles share the edge from vertex 0 to vertex 2, so vertices 1 and 3 each belong
    // to one triangle only and must come out opposite each other.
    const int shared[] = {0, 1, 2, 0, 2, 3};
    ASSERT_TRUE(QuadCopy::corners(v, shared, c));
    // Around the quad: each corner touches the next.
    EXPECT_EQ(c[0], &v[1]);
    EXPECT_EQ(c[2], &v[3]);
    // With four vertices the valid indices are 0 to 3, so 4 is the first one past the end.
    const struct {
        const char* name;
        int six[6];
    } refused[] = {{"index past the vertices", {0, 1, 2, 0, 2, 4}},
                   {"negative index", {0, 1, 2, 0, 2, -1}},
                   {"the same triangle twice", {0, 1, 2, 0, 1, 2}},
                   {"sharing one corner only", {0, 1, 2, 2, 3, 3}}};
    for (const auto& r : refused) {
        EXPECT_FALSE(QuadCopy::corners(v, r.six, c)) << r.name;
    }
}

TEST(QuadCopy, PlainRectangleIsAnUnturnedCopyOfItsTexels) {
    std::vector<Vertex> v = rectangle(10, 20, 42, 36);
    const Vertex* c[4];
    QuadCopy copy;
    // Texture coordinates 0 to 1 over a 16 × 8 texture select all its texels. The destination is
    // 42 - 10 = 32 wide and 36 - 20 = 16 high, so the copy also enlarges by two.
    ASSERT_TRUE(QuadCopy::fromRectangle(cornersOf(v, c), {16, 8}, copy));
    EXPECT_EQ(copy.angle, 0.0);
    EXPECT_EQ(copy.flip, SDL_FLIP_NONE);
    EXPECT_EQ(copy.source.x, 0);
    EXPECT_EQ(copy.source.w, 16);
    EXPECT_EQ(copy.source.h, 8);
    EXPECT_EQ(copy.destination.x, 10);
    EXPECT_EQ(copy.destination.y, 20);
    EXPECT_EQ(copy.destination.w, 32);
    EXPECT_EQ(copy.destination.h, 16);
}

TEST(QuadCopy, RefusesWhatACopyCannotDraw) {
    struct Case {
        const char* name;
        std::vector<Vertex> v;
    };
    std::vector<Case> cases;
    Case gradient{"gradient", rectangle(0, 0, 16, 16)};
    gradient.v[2].color = {255, 0, 0, 255};
    cases.push_back(gradient);
    Case sheared{"sheared", rectangle(0, 0, 16, 16)};
    // Shifts both bottom corners sideways by 5: opposite sides stay parallel, but the corners are
    // no longer right angles.
    sheared.v[2].position.x += 5;
    sheared.v[3].position.x += 5;
    cases.push_back(sheared);
    Case halfTexel{"cell ending inside a texel", rectangle(0, 0, 16, 16)};
    // Both right-hand corners move to 7.5 / 16, which on a texture 16 wide is 7.5 texels.
    halfTexel.v[1].uv.x = halfTexel.v[2].uv.x = 7.5f / 16;
    cases.push_back(halfTexel);
    for (const Case& k : cases) {
        const Vertex* c[4];
        QuadCopy copy;
        EXPECT_FALSE(QuadCopy::fromRectangle(cornersOf(k.v, c), {16, 16}, copy)) << k.name;
    }
}

TEST(QuadCopy, FillsOnlyOpaqueRectanglesSquareToTheAxes) {
    struct Case {
        const char* name;
        std::vector<Vertex> v;
        bool fills;
        SDL_Rect rect;
    };
    std::vector<Vertex> turned = rectangle(0, 0, 20, 10);
    turned[1].position = {17.3f, 10};  // a quarter of the way round: no longer square
    turned[2].position = {12.3f, 18.7f};
    std::vector<Vertex> gradient = rectangle(0, 0, 20, 10);
    // Still fully opaque, so this case is refused for the differing colour and not for its alpha.
    gradient[3].color = {0, 0, 0, 255};
    // Each edge loses its fraction before the size is taken: 10.5 and 90.75 become 10 and 90,
    // hence a width of 80, while 3.2 and 3.7 both become 3 and leave no width. Nothing is cut off
    // at the left, so -30 to 5 stays 35 wide.
    const Case cases[] = {
        {"whole pixels", rectangle(10, 20, 90, 70), true, {10, 20, 80, 50}},
        {"fractions dropped", rectangle(10.5f, 20.25f, 90.75f, 70.5f), true, {10, 20, 80, 50}},
        {"upside down", rectangle(90, 70, 10, 20), true, {10, 20, 80, 50}},
        {"off the left edge", rectangle(-30, 0, 5, 8), true, {-30, 0, 35, 8}},
        {"translucent", rectangle(0, 0, 20, 10, {9, 9, 9, 128}), false, {}},
        {"turned", turned, false, {}},
        {"gradient", gradient, false, {}},
        {"thinner than a pixel", rectangle(3.2f, 0, 3.7f, 10), false, {}},
    };
    for (const Case& k : cases) {
        const Vertex* c[4];
        SDL_Rect rect{};
        ASSERT_EQ(QuadCopy::fillRect(cornersOf(k.v, c), rect), k.fills) << k.name;
        // Refused cases carry an empty rectangle that is only a filler, so it is not compared.
        if (k.fills) {
            EXPECT_TRUE(rect.x == k.rect.x && rect.y == k.rect.y && rect.w == k.rect.w &&
                        rect.h == k.rect.h)
                << k.name << ": " << rect.x << "," << rect.y << " " << rect.w << "x" << rect.h;
        }
    }
}

}  // namespace
}  // namespace mv::test
