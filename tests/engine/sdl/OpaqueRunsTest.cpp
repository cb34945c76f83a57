// Which parts of a texture are opaque, and how a batch splits into runs that
// may be drawn without blending.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sdl/OpaqueRuns.h"
#include "sdl/TextureOpacity.h"

namespace mv {
namespace {

constexpr uint32_t kOpaque = 0xff336699u;
constexpr uint32_t kTranslucent = 0x80336699u;

/// A texture of `width` x `height` opaque texels but the listed ones.
TextureOpacity texture(int width, int height, const std::vector<std::pair<int, int>>& translucent,
                       int padding = 0) {
    int pitchPixels = width + padding;
    std::vector<uint32_t> pixels(static_cast<size_t>(pitchPixels) * height, kOpaque);
    for (auto [x, y] : translucent) {
        pixels[static_cast<size_t>(y) * pitchPixels + x] = kTranslucent;
    }
    // The padding of each row is translucent: it must never be read.
    for (int y = 0; y < height; ++y) {
        for (int x = width; x < pitchPixels; ++x) {
            pixels[static_cast<size_t>(y) * pitchPixels + x] = 0;
        }
    }
    return TextureOpacity::fromArgb(pixels.data(), width, height, pitchPixels * 4);
}

TEST(TextureOpacity, AnswersEveryRectangleByItsTexels) {
    TextureOpacity t = texture(8, 6, {{5, 1}, {2, 4}}, 3);
    struct Case {
        int x0, y0, x1, y1;
        bool opaque;
    } cases[] = {
        {0, 0, 5, 4, true},    // up to the translucent column, not into it
        {0, 0, 6, 2, false},   // takes in (5, 1)
        {5, 1, 6, 2, false},   // that texel alone
        {6, 0, 8, 6, true},    // right of both
        {0, 5, 8, 6, true},    // the last row
        {2, 4, 3, 5, false},   // (2, 4) alone
        {-4, -4, 2, 3, true},  // clamped to the texture
        {7, 5, 20, 20, true},  // clamped at the far corner
        {3, 3, 3, 5, false},   // empty
        {9, 0, 12, 6, false},  // wholly outside
    };
    for (const Case& c : cases) {
        EXPECT_EQ(t.opaque(c.x0, c.y0, c.x1, c.y1), c.opaque)
            << c.x0 << "," << c.y0 << " - " << c.x1 << "," << c.y1;
    }
}

TEST(TextureOpacity, LargeTexturesAndEmptyOnesAnswerSafely) {
    // Above the table's limit only "opaque everywhere" is known.
    int side = 1025;
    ASSERT_GT(int64_t{side} * side, TextureOpacity::kMaxTableTexels);
    EXPECT_TRUE(texture(side, side, {}).opaque(0, 0, side, side));
    TextureOpacity spotted = texture(side, side, {{1000, 1000}});
    EXPECT_FALSE(spotted.opaque(0, 0, 10, 10));  // opaque there, but not known
    EXPECT_FALSE(TextureOpacity().opaque(0, 0, 1, 1));
    EXPECT_FALSE(TextureOpacity::fromArgb(nullptr, 4, 4, 16).opaque(0, 0, 1, 1));
}

/// A quad at x = `x` sampling texels [t0, t1) of a 16-texel-wide strip.
void addQuad(std::vector<Vertex>& v, std::vector<int>& idx, float x, int t0, int t1,
             uint8_t alpha = 255) {
    auto base = static_cast<int>(v.size());
    Color4B c{255, 255, 255, alpha};
    float u0 = static_cast<float>(t0) / 16, u1 = static_cast<float>(t1) / 16;
    v.push_back({{x, 0}, c, {u0, 0}});
    v.push_back({{x + 10, 0}, c, {u1, 0}});
    v.push_back({{x, 10}, c, {u0, 1}});
    v.push_back({{x + 10, 10}, c, {u1, 1}});
    for (int i : {0, 1, 2, 2, 1, 3}) {
        idx.push_back(base + i);
    }
}

TEST(OpaqueRuns, SplitsABatchInOrderAndKeepsAMarginForFiltering) {
    TextureOpacity strip = texture(16, 2, {{8, 0}});  // texel 8 is translucent
    std::vector<Vertex> v;
    std::vector<int> idx;
    addQuad(v, idx, 0, 0, 4);          // opaque
    addQuad(v, idx, 10, 2, 6);         // opaque
    addQuad(v, idx, 20, 8, 9);         // the translucent texel
    addQuad(v, idx, 30, 4, 8);         // opaque, but filtering at its edge reaches texel 8
    addQuad(v, idx, 40, 10, 16);       // opaque
    addQuad(v, idx, 50, 10, 16, 254);  // vertex alpha below full
    std::vector<OpaqueRuns::Run> runs = OpaqueRuns::split(v, idx, &strip);
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_TRUE(runs[0].opaque);
    EXPECT_EQ(runs[0].indices, std::vector<int>(idx.begin(), idx.begin() + 12));
    EXPECT_FALSE(runs[1].opaque);
    EXPECT_EQ(runs[1].indices, std::vector<int>(idx.begin() + 12, idx.begin() + 24));
    EXPECT_TRUE(runs[2].opaque);
    EXPECT_EQ(runs[2].indices, std::vector<int>(idx.begin() + 24, idx.begin() + 30));
    EXPECT_FALSE(runs[3].opaque);
    EXPECT_EQ(runs[3].indices, std::vector<int>(idx.begin() + 30, idx.end()));
}

TEST(OpaqueRuns, PlainColourUnindexedAndMalformedBatches) {
    std::vector<Vertex> v;
    std::vector<int> idx;
    addQuad(v, idx, 0, 0, 4);
    addQuad(v, idx, 10, 0, 4, 10);
    // Plain colour: only the vertex alpha counts.
    std::vector<OpaqueRuns::Run> plain = OpaqueRuns::split(v, idx, nullptr);
    ASSERT_EQ(plain.size(), 2u);
    EXPECT_TRUE(plain[0].opaque);
    EXPECT_FALSE(plain[1].opaque);
    // Without indices the vertices go three by three.
    std::vector<Vertex> loose(v.begin(), v.begin() + 3);
    std::vector<OpaqueRuns::Run> unindexed = OpaqueRuns::split(loose, {}, nullptr);
    ASSERT_EQ(unindexed.size(), 1u);
    EXPECT_TRUE(unindexed[0].opaque);
    EXPECT_EQ(unindexed[0].indices, (std::vector<int>{0, 1, 2}));
    // A bad index or a partial triangle: one blended run, as given, for SDL to refuse.
    for (const std::vector<int>& bad : {std::vector<int>{0, 1, 99}, std::vector<int>{0, 1}}) {
        std::vector<OpaqueRuns::Run> runs = OpaqueRuns::split(v, bad, nullptr);
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_FALSE(runs[0].opaque);
        EXPECT_EQ(runs[0].indices, bad);
    }
}

}  // namespace

/// Runs as text: "O" or "B" and the quads of each, e.g. "O 0 2 | B 1".
std::string runsText(const std::vector<OpaqueRuns::Run>& runs) {
    std::string text;
    for (const OpaqueRuns::Run& run : runs) {
        text += text.empty() ? "" : " | ";
        text += run.opaque ? "O" : "B";
        for (size_t k = 0; k < run.indices.size(); k += 6) {
            text += " " + std::to_string(run.indices[k] / 4);
        }
    }
    return text;
}

TEST(OpaqueRuns, OpaqueQuadsThatShareNoPixelWithWhatCameBeforeAreDrawnFirst) {
    struct Quad {
        float x;
        bool opaque;
    };
    struct Case {
        const char* name;
        std::vector<Quad> quads;  // 10 x 10 plain-colour quads in a row at y 0
        const char* runs;
    };
    const Case cases[] = {
        {"a row of tiles, translucent ones among them",
         {{0, true}, {10, false}, {20, true}, {30, false}, {40, true}},
         "O 0 2 4 | B 1 3"},
        {"over a translucent quad an opaque one stays after it",
         {{0, false}, {5, true}},
         "B 0 | O 1"},
        {"edges between pixel centres share no pixel", {{0.3f, false}, {10.3f, true}}, "O 1 | B 0"},
        {"a sliver across a pixel centre is shared", {{0.5f, false}, {10.49f, true}}, "B 0 | O 1"},
        {"over an opaque quad that stayed, an opaque one stays too; one apart moves",
         {{0, false}, {5, true}, {8, true}, {40, true}},
         "O 3 | B 0 | O 1 2"},
        {"nothing opaque", {{0, false}, {20, false}}, "B 0 1"},
    };
    for (const Case& c : cases) {
        std::vector<Vertex> v;
        std::vector<int> idx;
        for (const Quad& q : c.quads) {
            addQuad(v, idx, q.x, 0, 4, q.opaque ? 255 : 128);
        }
        EXPECT_EQ(runsText(OpaqueRuns::hoisted(v, idx, nullptr)), c.runs) << c.name;
    }
    // Malformed batches come back as they are, as from split.
    std::vector<Vertex> v;
    std::vector<int> idx;
    addQuad(v, idx, 0, 0, 4);
    const std::vector<int> bad{0, 1, 99};
    std::vector<OpaqueRuns::Run> runs = OpaqueRuns::hoisted(v, bad, nullptr);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_FALSE(runs[0].opaque);
    EXPECT_EQ(runs[0].indices, bad);
}

}  // namespace mv
