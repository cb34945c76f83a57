// A frame drawn in bands by several threads must be the frame one software
// renderer draws: quads at fractional positions across the band edges,
// scaled, turned, mirrored, tinted or not, translucent, fills, loose
// triangles and quads hanging off the output.

#include "sdl/FrameBands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>
#include <vector>

#include "sdl/FrameFormat.h"
#include "sdl/FrameRecord.h"
#include "sdl/GeometryPainter.h"
#include "sdl/WarnOnce.h"

#include "OneSoftwareRenderer.h"

namespace mv::test {
namespace {

constexpr int kWidth = 301;  // odd sizes: bands of unequal rows
constexpr int kHeight = 203;

/// A 17 x 13 texture with translucent texels and a texel pattern that shows
/// any shift of the sampling by one texel.
SDL_Surface* makePattern() {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 17, 13, 32, kFrameFormat);
    for (int y = 0; y < s->h; ++y) {
        uint32_t* row = static_cast<uint32_t*>(s->pixels) + y * (s->pitch / 4);
        for (int x = 0; x < s->w; ++x) {
            uint32_t alpha = (x + y) % 5 == 0 ? 0x60u : 0xffu;
            row[x] = alpha << 24 | static_cast<uint32_t>(x * 15) << 16 |
                     static_cast<uint32_t>(y * 19) << 8 | static_cast<uint32_t>((x * y) & 0xff);
        }
    }
    return s;
}

float uniform(std::mt19937& random, float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random);
}

Color4B tint(std::mt19937& random, bool opaque) {
    auto channel = [&] { return static_cast<uint8_t>(random() % 256); };
    return {channel(), channel(), channel(), opaque ? uint8_t{255} : channel()};
}

/// Quads of every kind the painter tells apart, from a fixed seed.
struct Content {
    std::vector<Vertex> quads, fills, triangles;
    std::vector<int> quadIndices, fillIndices;

    explicit Content(uint32_t seed) {
        std::mt19937 random(seed);
        for (int i = 0; i < 60; ++i) {
            float x = uniform(random, -40, kWidth), y = uniform(random, -40, kHeight);
            float w = uniform(random, 3, 90), h = uniform(random, 3, 70);
            float turn = i % 3 == 0 ? uniform(random, 0, 6.28f) : 0.0f;
            bool mirrored = i % 4 == 1;
            // Untinted quads too: SDL blends them with other code.
            Color4B c = i % 5 < 2 ? Color4B{255, 255, 255, 255} : tint(random, i % 2 == 0);
            addQuad(quads, quadIndices, x, y, w, h, turn, mirrored, c);
        }
        for (int i = 0; i < 12; ++i) {
            float x = uniform(random, -20, kWidth), y = uniform(random, -20, kHeight);
            addQuad(fills, fillIndices, x, y, uniform(random, 2, 80), uniform(random, 2, 60), 0,
                    false, tint(random, i % 2 == 0));
        }
        for (int i = 0; i < 10; ++i) {
            for (int k = 0; k < 3; ++k) {
                triangles.push_back(
                    {{uniform(random, -30, kWidth + 30), uniform(random, -30, kHeight + 30)},
                     tint(random, false),
                     {uniform(random, 0, 1), uniform(random, 0, 1)}});
            }
        }
    }

    static void addQuad(std::vector<Vertex>& v, std::vector<int>& idx, float x, float y, float w,
                        float h, float turn, bool mirrored, Color4B c) {
        float cx = x + w / 2, cy = y + h / 2, cs = std::cos(turn), sn = std::sin(turn);
        auto at = [&](float dx, float dy) {
            return Vec2{cx + dx * cs - dy * sn, cy + dx * sn + dy * cs};
        };
        float u0 = mirrored ? 1.0f : 0.0f, u1 = 1.0f - u0;
        auto base = static_cast<int>(v.size());
        v.push_back({at(-w / 2, -h / 2), c, {u0, 0}});
        v.push_back({at(w / 2, -h / 2), c, {u1, 0}});
        v.push_back({at(w / 2, h / 2), c, {u1, 1}});
        v.push_back({at(-w / 2, h / 2), c, {u0, 1}});
        for (int k : {0, 1, 2, 0, 2, 3}) {
            idx.push_back(base + k);
        }
    }
};

/// One software renderer on a memory surface of `format`, with the pattern.
struct OneRenderer : OneSoftwareRenderer {
    explicit OneRenderer(Uint32 format)
        : OneSoftwareRenderer(format, kWidth, kHeight, makePattern(), "FrameBandsTest") {}
};

FrameRecord recordOf(const Content& c, SDL_Texture* texture) {
    FrameRecord record;
    record.start({30, 60, 90, 255});
    record.add(nullptr, c.fills, c.fillIndices);
    record.add(texture, c.quads, c.quadIndices);
    record.add(texture, c.triangles, {});
    record.add(nullptr, c.triangles, {});
    return record;
}

int channelDifference(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16}) {
        most = std::max(most, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                       static_cast<int>((b >> shift) & 0xff)));
    }
    return most;
}

/// The pixel whose colour differs most between the pictures, and by how much.
std::pair<size_t, int> largestDifference(const std::vector<uint32_t>& a,
                                         const std::vector<uint32_t>& b) {
    std::pair<size_t, int> most{0, 0};
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
        int d = channelDifference(a[i], b[i]);
        if (d > most.second) {
            most = {i, d};
        }
    }
    return most;
}

// SDL draws a scaled copy that leaves its target through a temporary surface
// and blends that with its unscaled blender, which rounds translucent texels
// up to two levels apart from the scaled one; a copy across a band edge
// leaves the band's target. A shifted, lost or wrong quad differs far more.
constexpr int kBlendRounding = 2;

TEST(FrameBandsTest, BandsDrawTheOneRenderersPicture) {
    for (Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        for (uint32_t seed : {1u, 2u, 3u}) {
            OneRenderer one(format);
            Content content(seed);
            FrameRecord record = recordOf(content, one.texture);
            const GeometryPainter::Counts drawn = record.replay(one.renderer, one.painter);
            SDL_RenderFlush(one.renderer);
            ASSERT_GT(drawn.copiedQuads, 40);
            const std::vector<uint32_t> expected = one.pixels();
            for (int bands : {2, 3, 5, 8}) {
                SCOPED_TRACE(testing::Message() << SDL_GetPixelFormatName(format) << ", seed "
                                                << seed << ", " << bands << " bands");
                FrameBands banded(bands, true);
                ASSERT_TRUE(banded.ready());
                banded.mirror(one.texture, one.pattern);
                OneRenderer out(format);
                ASSERT_TRUE(banded.draw(record, out.surface));
                EXPECT_EQ(banded.lastCounts().copiedQuads, drawn.copiedQuads);
                std::vector<uint32_t> got = out.pixels();
                auto [at, most] = largestDifference(expected, got);
                EXPECT_LE(most, kBlendRounding) << "at x " << at % kWidth << ", y " << at / kWidth;
            }
        }
    }
}

// A frame that draws a texture the bands were not given is refused whole
// (the device then draws it on one thread); once forgotten, a texture is
// unknown again.
TEST(FrameBandsTest, AFrameWithATextureTheBandsLackIsRefused) {
    OneRenderer one(SDL_PIXELFORMAT_RGB888);
    Content content(4);
    FrameRecord record = recordOf(content, one.texture);
    FrameBands banded(3, true);
    OneRenderer out(SDL_PIXELFORMAT_RGB888);
    EXPECT_FALSE(banded.drawsAll(record));
    EXPECT_FALSE(banded.draw(record, out.surface));
    banded.mirror(one.texture, one.pattern);
    EXPECT_TRUE(banded.drawsAll(record));
    EXPECT_TRUE(banded.draw(record, out.surface));
    banded.forget(one.texture);
    EXPECT_FALSE(banded.draw(record, out.surface));
}

// A picture of more texels than the bands copy (a full-screen backdrop) is
// left to the one renderer; one row of it fewer is still copied.
TEST(FrameBandsTest, PicturesTooBigToCopyLeaveTheirFramesToOneThread) {
    OneRenderer one(SDL_PIXELFORMAT_RGB888);
    FrameBands banded(2, true);
    const int wide = 2048;
    for (int rows :
         {FrameBands::kMaxMirroredTexels / wide, FrameBands::kMaxMirroredTexels / wide + 1}) {
        SDL_Surface* big = SDL_CreateRGBSurfaceWithFormat(0, wide, rows, 32, kFrameFormat);
        SDL_Texture* texture = SDL_CreateTextureFromSurface(one.renderer, big);
        ASSERT_NE(texture, nullptr);
        banded.mirror(texture, big);
        FrameRecord record = recordOf(Content(5), texture);
        const bool small = wide * rows <= FrameBands::kMaxMirroredTexels;
        EXPECT_EQ(banded.drawsAll(record), small) << rows << " rows";
        OneRenderer out(SDL_PIXELFORMAT_RGB888);
        EXPECT_EQ(banded.draw(record, out.surface), small) << rows << " rows";
        banded.forget(texture);
        SDL_DestroyTexture(texture);
        SDL_FreeSurface(big);
    }
}

// Fewer rows than bands: the empty bands draw nothing and the rest still
// give the whole picture.
TEST(FrameBandsTest, AnOutputWithFewerRowsThanBands) {
    SDL_Surface* tiny = SDL_CreateRGBSurfaceWithFormat(0, 5, 3, 32, SDL_PIXELFORMAT_RGB888);
    FrameRecord record;
    record.start({10, 20, 30, 255});
    FrameBands banded(8, true);
    ASSERT_TRUE(banded.draw(record, tiny));
    for (int y = 0; y < 3; ++y) {
        const uint32_t* row = static_cast<const uint32_t*>(tiny->pixels) + y * (tiny->pitch / 4);
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(row[x] & 0xffffffu, 0x0a141eu) << x << "," << y;
        }
    }
    SDL_FreeSurface(tiny);
}

TEST(FrameBandsTest, OneBandPerUsableCoreUpToTheMost) {
    EXPECT_EQ(FrameBands::bandsFor(1), 1);
    EXPECT_EQ(FrameBands::bandsFor(2), 2);
    EXPECT_EQ(FrameBands::bandsFor(FrameBands::kMaxBands + 7), FrameBands::kMaxBands);
}

}  // namespace
}  // namespace mv::test
