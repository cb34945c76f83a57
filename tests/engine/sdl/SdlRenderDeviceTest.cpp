// Drawing, textures and frame read-back of the SDL render device, headless
// with the software renderer.

#include <SDL.h>
#include <SDL_image.h>

#include "SdlTestSupport.h"
#include "sdl/SdlRenderDevice.h"

namespace mv::test {
namespace {

constexpr Color4B kBlack{0, 0, 0, 255};

class SdlRenderDeviceTest : public DeviceTest {
  protected:
    // Texture 0 means no texture, so the quad shows its plain vertex colours.
    void draw(TextureId texture, const Quad& q) {
        device->drawTriangles(texture, q.vertices, q.indices);
    }

    /// Writes a PNG made from RGBA pixels (row 0 on top) and returns its path.
    std::string writePng(const std::string& name, int w, int h, std::vector<uint8_t> rgba) {
        // The surface borrows the vector's memory instead of copying it, so `rgba` must stay alive
        // until the surface is freed. Rows are packed without padding: a picture 3 pixels wide has
        // 12 bytes per row. SDL_PIXELFORMAT_RGBA32 means the bytes R, G, B, A in that order on any
        // platform.
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
        std::string path = temp.file(name);
        EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0) << IMG_GetError();
        SDL_FreeSurface(s);
        return path;
    }

    TempFolder temp;
};

// With no window there is no separate window size, so both sizes must equal the requested one.
TEST(SdlRenderDeviceCreate, HeadlessOutputIsTheRequestedSizeInSoftware) {
    auto device = SdlRenderDevice::createHeadless(40, 30);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->outputSize(), Size(40, 30));
    EXPECT_EQ(device->windowSize(), Size(40, 30));
    EXPECT_EQ(device->window(), nullptr);
    EXPECT_TRUE(device->isSoftware());
}

// One zero side is enough to refuse the device. The log line must name the size that was asked
// for.
TEST(SdlRenderDeviceCreate, RejectsAnEmptySizeWithALogLine) {
    LogCapture log;
    EXPECT_EQ(SdlRenderDevice::createHeadless(0, 10), nullptr);
    EXPECT_EQ(log.count("0x10"), 1);
}

TEST_P(SdlRenderDeviceTest, ColouredQuadLandsWhereItsVerticesSay) {
    device->beginFrame(kBlue);
    draw(0, rectQuad(10, 20, 30, 40, kRed));
    device->endFrame();
    struct Case {
        int x, y;
        Color4B expected;
    };
    // Left and top edges belong to the quad, right and bottom edges do not: x from 10 to 30 fills
    // columns 10 to 29, and y from 20 to 40 fills rows 20 to 39. The blue points lie one pixel
    // beyond each side.
    for (Case c : {Case{10, 20, kRed}, Case{29, 39, kRed}, Case{20, 30, kRed}, Case{9, 30, kBlue},
                   Case{30, 30, kBlue}, Case{20, 19, kBlue}, Case{20, 40, kBlue}}) {
        EXPECT_TRUE(near(at(c.x, c.y), c.expected))
            << c.x << "," << c.y << " " << str(at(c.x, c.y));
    }
}

TEST_P(SdlRenderDeviceTest, TextureIsModulatedByVertexColour) {
    // Four texels of four bytes each. They all get the same colour, so the result does not depend
    // on the filter.
    std::vector<uint8_t> pixels(4 * 4, 0);
    for (int i = 0; i < 4; ++i) {
        pixels[i * 4 + 0] = 200;
        pixels[i * 4 + 1] = 100;
        pixels[i * 4 + 2] = 50;
        pixels[i * 4 + 3] = 255;
    }
    TextureId tex = device->createTexture(2, 2, pixels.data());
    ASSERT_NE(tex, 0u);
    device->beginFrame(kBlack);
    // Each channel is texel times vertex colour over 255: green gives 100 * 128 / 255, about 50,
    // while red and blue are multiplied by 255 and stay at 200 and 50.
    draw(tex, rectQuad(0, 0, 32, 32, {255, 128, 255, 255}));
    device->endFrame();
    EXPECT_TRUE(near(at(16, 16), {200, 50, 50, 255})) << str(at(16, 16));
}

TEST_P(SdlRenderDeviceTest, TexturePixelsKeepTheirOrderRowZeroOnTop) {
    // 2 x 2: red, green / blue, white.
    std::vector<uint8_t> rgba{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    TextureId tex = device->createTexture(2, 2, rgba.data());
    // Without this, blending between texels could tint the sampled points. Each texel covers 20 x
    // 20 pixels, so (35, 5) falls in the second texel of the top row.
    device->setNearestFilter(tex, true);
    device->beginFrame(kBlack);
    draw(tex, rectQuad(0, 0, 40, 40));
    device->endFrame();
    EXPECT_TRUE(near(at(5, 5), kRed)) << str(at(5, 5));
    EXPECT_TRUE(near(at(35, 5), kGreen)) << str(at(35, 5));
    EXPECT_TRUE(near(at(5, 35), kBlue)) << str(at(5, 35));
    EXPECT_TRUE(near(at(35, 35), kWhite)) << str(at(35, 35));
}

TEST_P(SdlRenderDeviceTest, VertexColoursMakeAGradient) {
    device->beginFrame(kBlack);
    // Corners go top left, top right, bottom left, bottom right, so red runs down the left side
    // and blue down the right.
    draw(0, quad({0, 0}, {64, 0}, {0, 64}, {64, 64}, kRed, kBlue, kRed, kBlue));
    device->endFrame();
    // Colour is interpolated across 64 pixels, so even the outermost columns are slightly mixed
    // and get limits instead of exact values. Halfway across, red and blue are each about 128.
    Color4B left = at(0, 32), middle = at(32, 32), right = at(63, 32);
    EXPECT_GT(left.r, 240);
    EXPECT_LT(left.b, 15);
    EXPECT_GT(right.b, 240);
    EXPECT_LT(right.r, 15);
    EXPECT_NEAR(middle.r, 128, 12);
    EXPECT_NEAR(middle.b, 128, 12);
}

TEST_P(SdlRenderDeviceTest, AlphaBlendsOverWhatIsBelow) {
    device->beginFrame(kWhite);
    // Black at alpha 128 keeps 127/255 of the white below, which gives 127.
    draw(0, rectQuad(0, 0, 32, 64, {0, 0, 0, 128}));
    // Alpha 0 must leave the white untouched even though the quad's colour is red.
    draw(0, rectQuad(32, 0, 64, 64, {255, 0, 0, 0}));
    device->endFrame();
    EXPECT_TRUE(near(at(16, 16), {127, 127, 127, 255}, 4)) << str(at(16, 16));
    EXPECT_TRUE(near(at(48, 16), kWhite)) << str(at(48, 16));
}

TEST_P(SdlRenderDeviceTest, RotatedQuadCoversOnlyItsDiamond) {
    // A square turned by 45 degrees around (32, 32), corners 20 pixels out.
    device->beginFrame(kBlack);
    // Top, right, left, bottom takes the places of the usual top left, top right, bottom left,
    // bottom right. The two triangles then meet on the horizontal line through the centre, where
    // (32, 32) would show a gap between them.
    draw(0, quad({32, 12}, {52, 32}, {12, 32}, {32, 52}, kGreen, kGreen, kGreen, kGreen));
    device->endFrame();
    struct Case {
        int x, y;
        bool inside;
    };
    // A point is inside when its horizontal and vertical distances from (32, 32) add up to less
    // than 20: (49, 32) gives 17, while (46, 46) gives 28. The outside points lie within or near
    // the square around the diamond, so filling that square would be noticed.
    for (Case c :
         {Case{32, 32, true}, Case{49, 32, true}, Case{32, 15, true}, Case{14, 32, true},
          Case{46, 46, false}, Case{16, 16, false}, Case{48, 16, false}, Case{15, 48, false}}) {
        EXPECT_TRUE(near(at(c.x, c.y), c.inside ? kGreen : kBlack))
            << c.x << "," << c.y << " " << str(at(c.x, c.y));
    }
}

TEST_P(SdlRenderDeviceTest, DrawingWithoutIndicesTakesVerticesInThrees) {
    Quad q = rectQuad(0, 0, 64, 64, kRed);
    std::vector<Vertex> triangle{q.vertices[0], q.vertices[1], q.vertices[2]};
    device->beginFrame(kBlack);
    // An empty index list means that the vertices are used in order, three to a triangle. These
    // three cover the top left half, so (5, 5) is red and (60, 60) stays black.
    device->drawTriangles(0, triangle, {});
    device->endFrame();
    EXPECT_TRUE(near(at(5, 5), kRed));
    EXPECT_TRUE(near(at(60, 60), kBlack));
}

TEST_P(SdlRenderDeviceTest, UnknownTextureIsSkippedWithOneLogLine) {
    LogCapture log;
    device->beginFrame(kBlack);
    draw(77, rectQuad(0, 0, 64, 64));
    // The second draw repeats the same unknown id to show that it is logged only once and not on
    // every draw.
    draw(77, rectQuad(0, 0, 64, 64));
    device->endFrame();
    EXPECT_TRUE(near(at(32, 32), kBlack));
    EXPECT_EQ(log.count("texture 77"), 1);
}

TEST_P(SdlRenderDeviceTest, LoadsPngWithItsSizeAndPixels) {
    // 3 x 2: red green blue / white black red.
    std::string path =
        writePng("three.png", 3, 2, {255, 0,   0,   255, 0, 255, 0, 255, 0,   0, 255, 255,  //
                                     255, 255, 255, 255, 0, 0,   0, 255, 255, 0, 0,   255});
    TextureId tex = device->loadTexture(path);
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(device->textureSize(tex), Size(3, 2));
    device->setNearestFilter(tex, true);
    device->beginFrame(kBlue);
    // Each texel covers 10 x 10 pixels, so (15, 15) reads the middle texel of the bottom row,
    // which is black.
    draw(tex, rectQuad(0, 0, 30, 20));
    device->endFrame();
    EXPECT_TRUE(near(at(5, 5), kRed)) << str(at(5, 5));
    EXPECT_TRUE(near(at(15, 5), kGreen)) << str(at(15, 5));
    EXPECT_TRUE(near(at(25, 5), kBlue)) << str(at(25, 5));
    EXPECT_TRUE(near(at(5, 15), kWhite)) << str(at(5, 15));
    EXPECT_TRUE(near(at(15, 15), kBlack)) << str(at(15, 15));
}

TEST_P(SdlRenderDeviceTest, LoadsJpeg) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 8, 5, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0, 200, 0, 255));
    std::string path = temp.file("green.jpg");
    ASSERT_EQ(IMG_SaveJPG(s, path.c_str(), 95), 0) << IMG_GetError();
    SDL_FreeSurface(s);
    TextureId tex = device->loadTexture(path);
    ASSERT_NE(tex, 0u);
    // Only the size is compared, since JPEG is lossy and may change the colours slightly.
    EXPECT_EQ(device->textureSize(tex), Size(8, 5));
}

TEST_P(SdlRenderDeviceTest, BadImagesGiveZeroAndOneLogLineEach) {
    std::string garbage = temp.file("garbage.png");
    FILE* f = std::fopen(garbage.c_str(), "wb");
    std::fputs("not a picture", f);
    std::fclose(f);
    std::string missing = temp.file("missing.png");
    LogCapture log;
    // Each path fails twice but is logged once, so four failed loads leave two lines. The total is
    // checked as well, to catch extra lines that name neither file.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(device->loadTexture(missing), 0u);
        EXPECT_EQ(device->loadTexture(garbage), 0u);
    }
    EXPECT_EQ(log.count(missing), 1);
    EXPECT_EQ(log.count(garbage), 1);
    EXPECT_EQ(log.lines().size(), 2u);
}

// A header that asks for 20000 x 20000 pixels (1.6 GB decoded) is refused
// before anything is decoded, with the file and the limit in the log.
TEST_P(SdlRenderDeviceTest, APictureTooLargeIsRefusedBeforeDecoding) {
    std::string huge = temp.file("huge.png");
    FILE* f = std::fopen(huge.c_str(), "wb");
    const unsigned char header[] = {0x89, 'P', 'N',  'G',  0x0D, 0x0A, 0x1A, 0x0A, 0,    0,
                                    0,    13,  'I',  'H',  'D',  'R',  0,    0,    0x4E, 0x20,
                                    0,    0,   0x4E, 0x20, 8,    6,    0,    0,    0};
    // `header` is an array, so sizeof gives its full length in bytes. Nothing else is written, so
    // the refusal has to come from the declared size alone.
    std::fwrite(header, 1, sizeof header, f);
    std::fclose(f);
    LogCapture log;
    EXPECT_EQ(device->loadTexture(huge), 0u);
    // Must stop the test on failure, because the message below reads the first log line.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.count(huge + ": declares 20000 x 20000 pixels, more than the 8192"), 1)
        << log.lines()[0];
}

TEST_P(SdlRenderDeviceTest, CreateTextureRejectsMissingPixels) {
    LogCapture log;
    // Two separate reasons to refuse: no pixels for a valid size, then valid pixels for an empty
    // size.
    EXPECT_EQ(device->createTexture(4, 4, nullptr), 0u);
    uint8_t one[4] = {1, 2, 3, 4};
    EXPECT_EQ(device->createTexture(0, 1, one), 0u);
    EXPECT_GE(log.lines().size(), 1u);
}

TEST_P(SdlRenderDeviceTest, TextureIdsAreDistinctAndReleaseForgetsThem) {
    uint8_t px[4] = {255, 255, 255, 255};
    TextureId a = device->createTexture(1, 1, px);
    TextureId b = device->createTexture(1, 1, px);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    device->releaseTexture(a);
    // A released id answers like one that was never given out, with an empty size, while the other
    // texture keeps its own.
    EXPECT_EQ(device->textureSize(a), Size());
    EXPECT_EQ(device->textureSize(b), Size(1, 1));
    EXPECT_EQ(device->textureSize(12345), Size());
    device->releaseTexture(a);          // twice: harmless
    device->setNearestFilter(a, true);  // unknown: harmless
}

TEST_P(SdlRenderDeviceTest, NearestFilterKeepsTexelEdgesHard) {
    uint8_t px[8] = {0, 0, 0, 255, 255, 255, 255, 255};  // black | white
    TextureId tex = device->createTexture(2, 1, px);
    device->setNearestFilter(tex, true);
    device->beginFrame(kBlue);
    // Two texels across 64 pixels put the edge at x = 32. Columns 30 and 33 lie close on either
    // side, where any blending would show.
    draw(tex, rectQuad(0, 0, 64, 8));
    device->endFrame();
    EXPECT_TRUE(near(at(30, 4), kBlack)) << str(at(30, 4));
    EXPECT_TRUE(near(at(33, 4), kWhite)) << str(at(33, 4));

    if (device->isSoftware()) {
        return;  // SDL's software renderer has no linear filtering
    }
    // Back to linear: the edge between the two texels is blurred.
    device->setNearestFilter(tex, false);
    device->beginFrame(kBlue);
    draw(tex, rectQuad(0, 0, 64, 8));
    device->endFrame();
    // Near the edge both texels contribute: column 30 is roughly 45 percent white, about 116, and
    // column 33 about 139. The limits are loose so that filters of different precision pass.
    EXPECT_GT(at(30, 4).r, 40) << str(at(30, 4));
    EXPECT_LT(at(33, 4).r, 215) << str(at(33, 4));
}

TEST_P(SdlRenderDeviceTest, ReadPixelNeedsAFinishedFrameAndAPointInside) {
    Color4B c;
    // Nothing has been finished yet, so even a point inside the frame cannot be read.
    EXPECT_FALSE(device->readPixel(0, 0, c));
    device->beginFrame(kRed);
    device->endFrame();
    EXPECT_TRUE(device->readPixel(0, 0, c));
    // Valid coordinates run from 0 to kSize - 1, so -1 and kSize are the nearest values outside.
    EXPECT_FALSE(device->readPixel(-1, 0, c));
    EXPECT_FALSE(device->readPixel(0, kSize, c));
}

TEST_P(SdlRenderDeviceTest, LastFinishedFrameStaysReadableWhileTheNextIsDrawn) {
    device->beginFrame(kRed);
    device->endFrame();
    device->beginFrame(kGreen);
    draw(0, rectQuad(0, 0, 64, 64, kBlue));
    // Read between beginFrame and endFrame: the earlier red frame must still answer, and the new
    // one takes its place only when endFrame is called.
    EXPECT_TRUE(near(at(10, 10), kRed)) << str(at(10, 10));
    device->endFrame();
    EXPECT_TRUE(near(at(10, 10), kBlue)) << str(at(10, 10));
}

TEST_P(SdlRenderDeviceTest, SaveFrameWritesAPngWithTheSamePixels) {
    std::string path = temp.file("frame.png");
    EXPECT_FALSE(device->saveFrame(path));  // no frame yet
    device->beginFrame(kBlue);
    // Four different corner colours make a flipped picture or swapped colour channels show up as
    // mismatches.
    draw(0, quad({0, 0}, {64, 0}, {0, 64}, {64, 64}, kRed, kGreen, kBlue, kWhite));
    device->endFrame();
    ASSERT_TRUE(device->saveFrame(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // IMG_Load chooses the pixel format itself, so the picture is converted to a known byte order
    // first. The result is a new surface, which is why the loaded one can be freed at once.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_EQ(rgba->w, kSize);
    ASSERT_EQ(rgba->h, kSize);
    int mismatches = 0;
    for (int y = 0; y < kSize; ++y) {
        // Rows are stepped by pitch and not by width times four, because SDL may pad them.
        const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < kSize; ++x) {
            Color4B saved{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
            // Exact comparison is possible because PNG is lossless. Mismatches are counted so that
            // a broken picture gives one failure and not one per pixel.
            mismatches += saved == at(x, y) ? 0 : 1;
        }
    }
    SDL_FreeSurface(rgba);
    EXPECT_EQ(mismatches, 0);
}

TEST_P(SdlRenderDeviceTest, SaveFrameToAnUnwritablePathFailsWithALogLine) {
    // A frame is finished first, so that the failure below can only come from the path and not
    // from having nothing to save.
    device->beginFrame(kBlue);
    device->endFrame();
    LogCapture log;
    std::string path = temp.file("no/such/folder/frame.png");
    EXPECT_FALSE(device->saveFrame(path));
    EXPECT_EQ(log.count(path), 1);
}

TEST_P(SdlRenderDeviceTest, CallsOutsideAFrameAreHarmless) {
    device->drawTriangles(0, rectQuad(0, 0, 10, 10).vertices, {0, 1, 2});
    device->pushClip(rectTriangles(0, 0, 10, 10));
    device->popClip();
    // An endFrame without a beginFrame must not count as a finished frame, so reading a pixel
    // below still fails.
    device->endFrame();
    Color4B c;
    EXPECT_FALSE(device->readPixel(0, 0, c));
}

// Runs each parameterised test above once per device kind; the two creation tests are plain tests
// and run once.
INSTANTIATE_TEST_SUITE_P(Devices, SdlRenderDeviceTest, ::testing::ValuesIn(testedKinds()),
                         deviceName);

}  // namespace
}  // namespace mv::test
