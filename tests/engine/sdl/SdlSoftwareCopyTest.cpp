// The software renderer draws single-colour textured rectangles as SDL copies
// and opaque untextured ones as filled rectangles instead of triangles. Every case here is drawn
// both ways on a headless device and the two pictures are compared pixel by pixel.

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "sdl/SdlRenderDevice.h"

namespace mv::test {
namespace {

constexpr int kWidth = 160;
constexpr int kHeight = 120;
constexpr int kTexels = 16;
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kBackdrop{40, 60, 80, 255};
// Both paths land on whole pixels, but they pick texels with different
// rounding, so a texel boundary may move by one pixel: with a different
// colour in every texel that costs a few levels of mean absolute difference
// per channel over the quads' box. A mirrored, turned or shifted picture
// costs tens of levels.
constexpr double kTolerance = 6.0;
// The largest channel difference to the closest of a pixel and its eight
// neighbours, averaged: near zero unless the pictures differ by more than a
// one-pixel shift (turned translucent texels measure 1.1).
constexpr double kNeighbourTolerance = 1.5;

/// One textured quad as the render queue makes it: size in pixels, centre,
/// clockwise turn, mirrored axes and the texels it shows (of a 16 x 16 texture).
struct Sprite {
    float w = 32, h = 32;
    Vec2 centre{80, 60};
    float degrees = 0;
    bool flipX = false, flipY = false;
    std::array<int, 4> texels{0, 0, kTexels, kTexels};  // x, y, w, h
    Color4B color = kWhite;
};

/// Four corners from the bottom left, counter-clockwise on screen, with
/// indices 0,1,2,0,2,3 after `base`, like RenderQueue::addTexturedQuad.
/// With `whole`, the quad shows all of a texture holding just its texels.
void addSprite(const Sprite& s, bool whole, std::vector<Vertex>& vertices,
               std::vector<int>& indices) {
    float u0 = 0, u1 = 1, v0 = 0, v1 = 1;
    if (!whole) {
        u0 = static_cast<float>(s.texels[0]) / kTexels;
        u1 = static_cast<float>(s.texels[0] + s.texels[2]) / kTexels;
        v0 = static_cast<float>(s.texels[1]) / kTexels;
        v1 = static_cast<float>(s.texels[1] + s.texels[3]) / kTexels;
    }
    if (s.flipX) {
        std::swap(u0, u1);
    }
    if (s.flipY) {
        std::swap(v0, v1);
    }
    float radians = s.degrees * 3.14159265f / 180.0f;
    float c = std::cos(radians), n = std::sin(radians);
    auto place = [&](float x, float y) {  // x, y from the centre, y down, turned clockwise
        return Vec2(s.centre.x + x * c - y * n, s.centre.y + x * n + y * c);
    };
    float hw = s.w / 2, hh = s.h / 2;
    int base = static_cast<int>(vertices.size());
    vertices.push_back({place(-hw, hh), s.color, {u0, v1}});
    vertices.push_back({place(hw, hh), s.color, {u1, v1}});
    vertices.push_back({place(hw, -hh), s.color, {u1, v0}});
    vertices.push_back({place(-hw, -hh), s.color, {u0, v0}});
    for (int i : {0, 1, 2, 0, 2, 3}) {
        indices.push_back(base + i);
    }
}

/// The texels `cell` (x, y, w, h) of a 16 x 16 picture with a different
/// colour in every texel and, when `alpha`, translucent columns.
std::vector<uint8_t> pattern(bool alpha, std::array<int, 4> cell = {0, 0, kTexels, kTexels}) {
    std::vector<uint8_t> rgba;
    for (int y = cell[1]; y < cell[1] + cell[3]; ++y) {
        for (int x = cell[0]; x < cell[0] + cell[2]; ++x) {
            rgba.push_back(static_cast<uint8_t>(x * 16 + 8));
            rgba.push_back(static_cast<uint8_t>(y * 16 + 8));
            rgba.push_back(static_cast<uint8_t>(248 - (x + y) * 8));
            rgba.push_back(alpha ? static_cast<uint8_t>(255 - x * 12) : 255);
        }
    }
    return rgba;
}

/// One row of the table: the quads of one batch and how many become copies.
/// With `cellTexture` the triangles draw the one sprite's texels as a texture
/// of their own: the software triangles show one texel too few of a cell of
/// a larger texture, which the copies get right.
struct Case {
    std::string name;
    std::vector<Sprite> sprites;
    int copies = 1;
    bool nearest = true;
    bool translucentTexture = false;
    bool cellTexture = false;
};

std::vector<Case> cases() {
    return {
        {"one_to_one", {{16, 16, {40, 30}}}},
        {"scaled_up", {{70, 45, {80, 60}}}},
        {"fractional_position", {{33.4f, 21.7f, {50.3f, 40.6f}}}},
        {"quarter_turn", {{48, 32, {80, 60}, 90}}},
        {"half_turn", {{48, 32, {80, 60}, 180}}},
        {"three_quarter_turn", {{48, 32, {80, 60}, 270}}},
        {"quarter_turn_odd_size", {{37, 22, {70.5f, 55}, 90}}},
        {"three_quarter_turn_odd_size", {{37, 22, {70.5f, 55}, 270}}},
        {"quarter_turn_tall_odd_size", {{21, 34, {70, 55.5f}, 90}}},
        {"three_quarter_turn_tall_odd_size", {{21, 35, {70.2f, 55.5f}, 270}}},
        {"turned_30", {{50, 30, {80, 60}, 30}}},
        {"turned_137_scaled", {{64, 40, {80, 60}, 137}}},
        {"turned_minus_20", {{40, 40, {80, 60}, -20}}},
        {"turned_110", {{50, 34, {80.4f, 60.7f}, 110}}},
        {"turned_200", {{50, 34, {80, 60}, 200}}},
        {"turned_290", {{50, 34, {79.6f, 60.2f}, 290}}},
        {"flip_x", {{48, 32, {80, 60}, 0, true, false}}},
        {"flip_y", {{48, 32, {80, 60}, 0, false, true}}},
        {"flip_both", {{48, 32, {80, 60}, 0, true, true}}},
        {"flip_x_quarter_turn", {{48, 32, {80, 60}, 90, true, false}}},
        {"flip_y_turned_45", {{48, 32, {80, 60}, 45, false, true}}},
        {"sheet_cell", {{32, 32, {60, 50}, 0, false, false, {4, 8, 4, 4}}}, 1, true, false, true},
        {"sheet_cell_turned",
         {{30, 50, {80, 60}, 60, true, false, {8, 0, 6, 10}}},
         1,
         true,
         false,
         true},
        {"sheet_cell_quarter_turn",
         {{24, 40, {80, 60}, 90, false, false, {2, 3, 6, 10}}},
         1,
         true,
         false,
         true},
        {"alpha_mod", {{60, 40, {80, 60}, 0, false, false, {0, 0, 16, 16}, {255, 255, 255, 128}}}},
        {"colour_mod", {{60, 40, {80, 60}, 0, false, false, {0, 0, 16, 16}, {255, 128, 64, 255}}}},
        {"colour_alpha_turned",
         {{60, 40, {80, 60}, 25, false, false, {0, 0, 16, 16}, {90, 200, 255, 160}}}},
        {"translucent_texels", {{64, 64, {80, 60}, 0}}, 1, true, true},
        {"translucent_texels_turned", {{64, 48, {80, 60}, 75}}, 1, true, true},
        {"linear_filter_scaled", {{90, 70, {80, 60}}}, 1, false},
        {"linear_filter_turned", {{60, 60, {80, 60}, 33}}, 1, false},
        {"partly_off_screen", {{100, 80, {20, 10}}}},
        {"partly_off_screen_turned", {{100, 80, {150, 110}, 40}}},
        {"whole_screen", {{160, 120, {80, 60}}}},
        {"larger_than_the_screen", {{400, 300, {80, 60}}}, 0},
        {"overlapping_batch",
         {{50, 50, {60, 50}, 0, false, false, {0, 0, 16, 16}, {255, 0, 0, 255}},
          {50, 50, {80, 60}, 15, false, false, {0, 0, 8, 8}, {255, 255, 255, 140}},
          {50, 50, {100, 70}, 90, true, false, {8, 8, 8, 8}, {0, 255, 128, 200}}},
         3},
    };
}

/// Two headless (software) devices, one drawing rectangles as copies and
/// fills, one only as triangles, with the same textures; and a way to draw
/// one batch on either.
class SoftwareDevice : public ::testing::Test {
  protected:
    void SetUp() override {
        device = SdlRenderDevice::createHeadless(kWidth, kHeight);
        FrameModes noCopies;
        noCopies.softwareCopies = false;
        trianglesOnly = SdlRenderDevice::createHeadless(kWidth, kHeight, noCopies);
        ASSERT_NE(device, nullptr);
        ASSERT_NE(trianglesOnly, nullptr);
        ASSERT_TRUE(device->isSoftware());
        ASSERT_TRUE(trianglesOnly->isSoftware());
    }

    /// Makes the texture on both devices (under the same id).
    TextureId createTexture(int width, int height, const uint8_t* rgba) {
        TextureId id = device->createTexture(width, height, rgba);
        EXPECT_EQ(trianglesOnly->createTexture(width, height, rgba), id);
        return id;
    }

    void setNearestFilter(TextureId texture, bool nearest) {
        device->setNearestFilter(texture, nearest);
        trianglesOnly->setNearestFilter(texture, nearest);
    }

    /// Draws the batch once, with copies or only triangles, and returns the
    /// whole frame.
    std::vector<Color4B> frame(TextureId texture, const std::vector<Vertex>& vertices,
                               const std::vector<int>& indices, bool copies) {
        SdlRenderDevice& on = copies ? *device : *trianglesOnly;
        on.beginFrame(kBackdrop);
        on.drawTriangles(texture, vertices, indices);
        on.endFrame();
        lastCopies = on.frameReport().copiedQuads;
        std::vector<Color4B> pixels;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                Color4B c;
                EXPECT_TRUE(on.readPixel(x, y, c));
                pixels.push_back(c);
            }
        }
        return pixels;
    }

    std::unique_ptr<SdlRenderDevice> device;  // copies and fills
    std::unique_ptr<SdlRenderDevice> trianglesOnly;
    int lastCopies = 0;
};

class SdlSoftwareCopyTest : public SoftwareDevice, public ::testing::WithParamInterface<Case> {};
class SdlSoftwareBatchTest : public SoftwareDevice {};

/// Pixel box around the vertices, one pixel wider, clamped to the frame.
SDL_Rect boxOf(const std::vector<Vertex>& vertices) {
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Vertex& v : vertices) {
        x0 = std::min(x0, v.position.x);
        y0 = std::min(y0, v.position.y);
        x1 = std::max(x1, v.position.x);
        y1 = std::max(y1, v.position.y);
    }
    int left = std::clamp(static_cast<int>(std::floor(x0)) - 1, 0, kWidth);
    int top = std::clamp(static_cast<int>(std::floor(y0)) - 1, 0, kHeight);
    int right = std::clamp(static_cast<int>(std::ceil(x1)) + 1, 0, kWidth);
    int bottom = std::clamp(static_cast<int>(std::ceil(y1)) + 1, 0, kHeight);
    return {left, top, right - left, bottom - top};
}

/// Largest channel difference between two pixels.
int channelDifference(Color4B a, Color4B b) {
    return std::max(
        {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b), std::abs(a.a - b.a)});
}

/// Worst channel's mean absolute difference inside `box`.
double meanDifference(const std::vector<Color4B>& a, const std::vector<Color4B>& b, SDL_Rect box) {
    double sum[4] = {0, 0, 0, 0};
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            size_t i = static_cast<size_t>(y * kWidth + x);
            sum[0] += std::abs(a[i].r - b[i].r);
            sum[1] += std::abs(a[i].g - b[i].g);
            sum[2] += std::abs(a[i].b - b[i].b);
            sum[3] += std::abs(a[i].a - b[i].a);
        }
    }
    double area = std::max(1, box.w * box.h);
    return std::max({sum[0], sum[1], sum[2], sum[3]}) / area;
}

/// Mean, inside `box`, of how far each pixel of `b` is from the closest of
/// the pixel and its eight neighbours in `a` (largest channel difference).
double neighbourDifference(const std::vector<Color4B>& a, const std::vector<Color4B>& b,
                           SDL_Rect box) {
    double sum = 0;
    for (int y = box.y; y < box.y + box.h; ++y) {
        for (int x = box.x; x < box.x + box.w; ++x) {
            int best = 255;
            for (int ny = std::max(0, y - 1); ny <= std::min(kHeight - 1, y + 1); ++ny) {
                for (int nx = std::max(0, x - 1); nx <= std::min(kWidth - 1, x + 1); ++nx) {
                    best =
                        std::min(best, channelDifference(a[static_cast<size_t>(ny * kWidth + nx)],
                                                         b[static_cast<size_t>(y * kWidth + x)]));
                }
            }
            sum += best;
        }
    }
    return sum / std::max(1, box.w * box.h);
}

TEST_P(SdlSoftwareCopyTest, CopiesLookLikeTriangles) {
    const Case& c = GetParam();
    std::vector<uint8_t> rgba = pattern(c.translucentTexture);
    TextureId texture = createTexture(kTexels, kTexels, rgba.data());
    ASSERT_NE(texture, 0u);
    setNearestFilter(texture, c.nearest);
    std::vector<Vertex> vertices, reference;
    std::vector<int> indices, referenceIndices;
    for (const Sprite& s : c.sprites) {
        addSprite(s, false, vertices, indices);
        addSprite(s, c.cellTexture, reference, referenceIndices);
    }
    TextureId referenceTexture = texture;
    if (c.cellTexture) {
        const std::array<int, 4>& cell = c.sprites.front().texels;
        std::vector<uint8_t> texels = pattern(c.translucentTexture, cell);
        referenceTexture = createTexture(cell[2], cell[3], texels.data());
    }
    std::vector<Color4B> triangles = frame(referenceTexture, reference, referenceIndices, false);
    EXPECT_EQ(lastCopies, 0);
    std::vector<Color4B> copies = frame(texture, vertices, indices, true);
    EXPECT_EQ(lastCopies, c.copies);
    SDL_Rect box = boxOf(vertices);
    double difference = meanDifference(triangles, copies, box);
    double shifted = std::max(neighbourDifference(triangles, copies, box),
                              neighbourDifference(copies, triangles, box));
    EXPECT_LE(difference, kTolerance);
    EXPECT_LE(shifted, kNeighbourTolerance);
    RecordProperty("mean_abs_difference", std::to_string(difference));
    RecordProperty("neighbour_difference", std::to_string(shifted));
}

/// A batch that is not one textured rectangle of one colour keeps the triangles.
struct Kept {
    std::string name;
    bool textured = true;
    std::vector<Vertex> vertices;
};

std::vector<Kept> kept() {
    constexpr Color4B kRed{255, 0, 0, 255};
    std::vector<Vertex> rect;
    std::vector<int> unused;
    addSprite({40, 30, {80, 60}, 20}, false, rect, unused);
    std::vector<Vertex> gradient = rect;
    gradient[2].color = kRed;
    std::vector<Vertex> sheared = rect;
    sheared[2].position.x += 6;
    sheared[3].position.x += 6;
    std::vector<Vertex> stretchedTexels = rect;  // uv no longer a rectangle
    stretchedTexels[2].uv.x = 0.5f;
    std::vector<Vertex> halfTexel = rect;  // the cell ends inside a texel
    halfTexel[1].uv.x = halfTexel[2].uv.x = 7.5f / kTexels;
    return {{"gradient", true, gradient},
            {"sheared", true, sheared},
            {"uv_not_a_rectangle", true, stretchedTexels},
            {"half_texel_cell", true, halfTexel},
            {"untextured", false, rect}};
}

class SdlSoftwareKeptTest : public SoftwareDevice, public ::testing::WithParamInterface<Kept> {};

TEST_P(SdlSoftwareKeptTest, StaysOnTheTrianglePath) {
    std::vector<uint8_t> rgba = pattern(false);
    TextureId texture = createTexture(kTexels, kTexels, rgba.data());
    const Kept& k = GetParam();
    std::vector<int> indices{0, 1, 2, 0, 2, 3};
    TextureId used = k.textured ? texture : 0;
    std::vector<Color4B> triangles = frame(used, k.vertices, indices, false);
    std::vector<Color4B> copies = frame(used, k.vertices, indices, true);
    EXPECT_EQ(lastCopies, 0) << k.name;
    EXPECT_TRUE(triangles == copies) << k.name;
}

/// Untextured quads: opaque rectangles square to the axes become one filled
/// rectangle drawn without blending, anything else keeps the (blended)
/// triangles; the picture is the same.
struct Fill {
    std::string name;
    float x0, y0, x1, y1;
    Color4B color;
    int fills;
    bool turned = false;  // corners listed starting from another one
};

std::vector<Fill> fills() {
    constexpr Color4B kSand{215, 197, 138, 255};
    return {{"whole_pixels", 10, 20, 90, 70, kSand, 1},
            {"fractional_corners", 10.5f, 20.25f, 90.75f, 70.5f, kSand, 1},
            {"tiny", 40.2f, 30.9f, 41.7f, 32.1f, kSand, 1},
            {"larger_than_the_frame", -30, -40, kWidth + 50.0f, kHeight + 60.0f, kSand, 1},
            {"corners_from_the_top", 12, 8, 100, 64, kSand, 1, true},
            // Fills are drawn without blending: every channel keeps its value.
            {"unblended_extremes", 10, 20, 90, 70, {0, 255, 1, 255}, 1},
            {"unblended_middles", 10, 20, 90, 70, {254, 128, 127, 255}, 1},
            {"translucent", 10, 20, 90, 70, {215, 197, 138, 128}, 0}};
}

class SdlSoftwareFillTest : public SoftwareDevice, public ::testing::WithParamInterface<Fill> {};

TEST_P(SdlSoftwareFillTest, FillsLookLikeTriangles) {
    const Fill& f = GetParam();
    // Corners counter-clockwise from the bottom left, as the render queue makes them.
    std::vector<Vertex> vertices{{{f.x0, f.y1}, f.color, {}},
                                 {{f.x1, f.y1}, f.color, {}},
                                 {{f.x1, f.y0}, f.color, {}},
                                 {{f.x0, f.y0}, f.color, {}}};
    if (f.turned) {
        std::rotate(vertices.begin(), vertices.begin() + 1, vertices.end());
    }
    std::vector<int> indices{0, 1, 2, 0, 2, 3};
    std::vector<Color4B> triangles = frame(0, vertices, indices, false);
    std::vector<Color4B> filled = frame(0, vertices, indices, true);
    EXPECT_EQ(lastCopies, f.fills);
    int wrong = 0;
    for (size_t i = 0; i < triangles.size(); ++i) {
        if (!(triangles[i] == filled[i]) && wrong++ < 3) {
            ADD_FAILURE() << "pixel " << i % kWidth << "," << i / kWidth << ": "
                          << str(triangles[i]) << " vs " << str(filled[i]);
        }
    }
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, SdlSoftwareFillTest, ::testing::ValuesIn(fills()),
                         [](const ::testing::TestParamInfo<Fill>& row) { return row.param.name; });
INSTANTIATE_TEST_SUITE_P(Table, SdlSoftwareCopyTest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& row) { return row.param.name; });
INSTANTIATE_TEST_SUITE_P(Table, SdlSoftwareKeptTest, ::testing::ValuesIn(kept()),
                         [](const ::testing::TestParamInfo<Kept>& row) { return row.param.name; });

TEST_F(SdlSoftwareBatchTest, MixedBatchKeepsItsOrder) {
    // Rectangle, sheared quad, rectangle, all overlapping: only the outer two
    // become copies and each still covers what came before it.
    std::vector<uint8_t> rgba = pattern(false);
    TextureId texture = createTexture(kTexels, kTexels, rgba.data());
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    addSprite({60, 60, {60, 60}, 0, false, false, {0, 0, 16, 16}, {255, 0, 0, 255}}, false,
              vertices, indices);
    addSprite({60, 60, {80, 60}, 10, false, false, {0, 0, 16, 16}, {0, 255, 0, 255}}, false,
              vertices, indices);
    vertices[6].position.x += 8;  // shear the second quad
    vertices[7].position.x += 8;
    addSprite({60, 60, {100, 60}, 0, false, false, {0, 0, 16, 16}, {0, 0, 255, 200}}, false,
              vertices, indices);
    std::vector<Color4B> triangles = frame(texture, vertices, indices, false);
    std::vector<Color4B> copies = frame(texture, vertices, indices, true);
    EXPECT_EQ(lastCopies, 2);
    SDL_Rect box = boxOf(vertices);
    EXPECT_LE(meanDifference(triangles, copies, box), kTolerance);
    EXPECT_LE(neighbourDifference(triangles, copies, box), kNeighbourTolerance);
}

TEST_F(SdlSoftwareBatchTest, AnyIndexOrderOfTheTwoTrianglesIsRecognised) {
    std::vector<uint8_t> rgba = pattern(false);
    TextureId texture = createTexture(kTexels, kTexels, rgba.data());
    Quad q = rectQuad(10, 20, 90, 70);  // corners tl, tr, bl, br; indices 0,1,2,2,1,3
    std::vector<Color4B> triangles = frame(texture, q.vertices, q.indices, false);
    std::vector<Color4B> copies = frame(texture, q.vertices, q.indices, true);
    EXPECT_EQ(lastCopies, 1);
    EXPECT_LE(meanDifference(triangles, copies, boxOf(q.vertices)), kTolerance);
}

TEST_F(SdlSoftwareBatchTest, CopiesLeaveNoModulationOnTheTexture) {
    // A tinted, translucent copy followed by a plain one of the same texture.
    std::vector<uint8_t> rgba = pattern(false);
    TextureId texture = createTexture(kTexels, kTexels, rgba.data());
    std::vector<Vertex> tinted, plain;
    std::vector<int> tintedIndices, plainIndices;
    addSprite({40, 40, {40, 40}, 0, false, false, {0, 0, 16, 16}, {255, 0, 0, 100}}, false, tinted,
              tintedIndices);
    addSprite({40, 40, {110, 70}}, false, plain, plainIndices);
    device->beginFrame(kBackdrop);
    device->drawTriangles(texture, tinted, tintedIndices);
    device->drawTriangles(texture, plain, plainIndices);
    device->endFrame();
    EXPECT_EQ(device->frameReport().copiedQuads, 2);
    Color4B c;
    ASSERT_TRUE(device->readPixel(91, 51, c));  // texel (0, 0) of the plain copy
    EXPECT_TRUE(near(c, {8, 8, 248, 255})) << str(c);
}

}  // namespace
}  // namespace mv::test
