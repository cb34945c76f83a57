// Window frames drawn straight into the back buffer: the same picture as
// off-screen frames, exact clips, and read-back in both modes, in a real X11
// window on each window renderer (the test Xvfb when no display is set).

#include <SDL_image.h>

#include "SdlTestSupport.h"
#include "sdl/GeometryPainter.h"
#include "sdl/SdlRenderDevice.h"

namespace mv::test {
namespace {

constexpr int kWidth = 96;
constexpr int kHeight = 64;
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kHalfYellow{255, 255, 0, 128};

using Picture = std::vector<Color4B>;

class SdlDirectFrameTest : public ::testing::TestWithParam<DeviceKind> {
  public:
    void SetUp() override {
        std::string skip;
        device = makeDevice(GetParam(), kWidth, kHeight, skip);
        if (!skip.empty()) {
            GTEST_SKIP() << skip;
        }
        ASSERT_NE(device, nullptr);
        checker = makeChecker(*device);
        ASSERT_NE(checker, 0u);
    }

    /// A device of the tested kind taking the given frame paths.
    std::unique_ptr<SdlRenderDevice> open(const FrameModes& modes) {
        std::string skip;
        auto made = makeDevice(GetParam(), kWidth, kHeight, skip, modes);
        EXPECT_TRUE(skip.empty()) << skip;
        return made;
    }

    /// A 4 x 4 checker texture, drawn magnified with linear filtering.
    static TextureId makeChecker(SdlRenderDevice& on) {
        std::vector<uint8_t> rgba;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                bool dark = (x + y) % 2 == 0;
                rgba.insert(rgba.end(), {static_cast<uint8_t>(dark ? 30 : 220),
                                         static_cast<uint8_t>(dark ? 60 : 200),
                                         static_cast<uint8_t>(dark ? 90 : 10), 255});
            }
        }
        return on.createTexture(4, 4, rgba.data());
    }

    void draw(TextureId texture, const Quad& q) {
        device->drawTriangles(texture, q.vertices, q.indices);
    }

    /// Gradient, a magnified texture, a turned quad and translucent colour.
    void scene() {
        draw(0, quad({0, 0}, {kWidth, 0}, {0, kHeight}, {kWidth, kHeight}, kRed, kGreen, kBlue,
                     kWhite));
        draw(checker, rectQuad(8.5f, 6.25f, 40.5f, 38.25f));
        draw(checker, quad({60, 4}, {88, 14}, {50, 32}, {78, 42}, kWhite, kWhite, kWhite, kWhite));
        draw(0, rectQuad(20, 20, 70, 50, kHalfYellow));
    }

    void clippedScene() {
        scene();
        device->pushClip(circleTriangles({48, 32}, 20, 40));
        draw(checker, rectQuad(20, 4, 76, 60, {255, 255, 255, 200}));
        device->pushClip(rectTriangles(30, 10, 60, 40));
        draw(0, rectQuad(0, 0, kWidth, kHeight, kHalfYellow));
        device->popClip();
        device->popClip();
        draw(0, rectQuad(70, 40, 90, 60, kHalfYellow));
    }

    /// One batch of an 8 x 4 atlas, opaque on the left, half translucent on
    /// the right: quads of opaque texels, of translucent ones, of opaque ones
    /// again and of opaque ones at vertex alpha 200, over the plain scene.
    void atlasScene() {
        scene();
        std::vector<uint8_t> rgba;
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 8; ++x) {
                auto shade = static_cast<uint8_t>(40 + 25 * x);
                rgba.insert(rgba.end(), {shade, static_cast<uint8_t>(200 - 30 * y), 120,
                                         static_cast<uint8_t>(x < 4 || (x + y) % 2 ? 255 : 100)});
            }
        }
        TextureId atlas = device->createTexture(8, 4, rgba.data());
        ASSERT_NE(atlas, 0u);
        Quad batch;
        batch.indices.clear();
        auto add = [&](float x0, float u0, float u1, Color4B c) {
            auto base = static_cast<int>(batch.vertices.size());
            Quad q = rectQuad(x0, 8, x0 + 20, 48, c);
            q.vertices[0].uv = q.vertices[2].uv = {u0, 0};
            q.vertices[1].uv = q.vertices[3].uv = {u1, 0};
            q.vertices[2].uv.y = q.vertices[3].uv.y = 1;
            batch.vertices.insert(batch.vertices.end(), q.vertices.begin(), q.vertices.end());
            for (int i : q.indices) {
                batch.indices.push_back(base + i);
            }
        };
        add(2, 0, 0.25f, kWhite);
        add(24, 0.5f, 1, kWhite);
        add(46, 0, 0.25f, kWhite);
        add(68, 0, 0.25f, {255, 255, 255, 200});
        // Opaque over the translucent quad at 24: it must stay drawn after it.
        add(34, 0, 0.25f, kWhite);
        draw(atlas, batch);
    }

    /// A backdrop too big for the bands to copy, shrunk into the window,
    /// under the plain scene.
    void backdropScene() {
        const int w = 1100, h = 1000;  // more texels than FrameBands copies
        std::vector<uint8_t> rgba;
        rgba.reserve(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                rgba.insert(rgba.end(), {static_cast<uint8_t>(x), static_cast<uint8_t>(y),
                                         static_cast<uint8_t>(x ^ y), 255});
            }
        }
        TextureId backdrop = device->createTexture(w, h, rgba.data());
        ASSERT_NE(backdrop, 0u);
        draw(backdrop, rectQuad(0, 0, kWidth, kHeight));
        scene();
    }

    Picture read() {
        Picture out;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                Color4B c{1, 2, 3, 4};
                EXPECT_TRUE(device->readPixel(x, y, c)) << x << "," << y;
                out.push_back(c);
            }
        }
        return out;
    }

    /// Pixels that differ; alpha is compared too unless `colourOnly`.
    static int differences(const Picture& a, const Picture& b, bool colourOnly = false) {
        int wrong = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
            bool same = a[i].r == b[i].r && a[i].g == b[i].g && a[i].b == b[i].b &&
                        (colourOnly || a[i].a == b[i].a);
            if (!same && wrong < 5) {
                ADD_FAILURE() << "pixel " << i % kWidth << "," << i / kWidth << ": " << str(a[i])
                              << " vs " << str(b[i]);
            }
            wrong += same ? 0 : 1;
        }
        return wrong +
               static_cast<int>(a.size() > b.size() ? a.size() - b.size() : b.size() - a.size());
    }

    /// Draws one frame of `content` on a second device of the same kind made
    /// with `modes` (its own window and checker texture) and reads it back.
    Picture drawnWith(const FrameModes& modes, void (SdlDirectFrameTest::*content)(),
                      bool expectDirect) {
        auto other = open(modes);
        if (other == nullptr) {
            ADD_FAILURE() << "no second device";
            return {};
        }
        TextureId otherChecker = makeChecker(*other);
        std::swap(device, other);
        std::swap(checker, otherChecker);
        device->beginFrame(kBlue);
        (this->*content)();
        device->endFrame();
        EXPECT_EQ(device->frameReport().direct, expectDirect);
        lastReport = device->frameReport();
        Picture out = read();
        std::swap(device, other);
        std::swap(checker, otherChecker);
        return out;
    }

    /// The frame of `content` drawn off-screen on a device keeping its frames.
    Picture offScreen(void (SdlDirectFrameTest::*content)()) {
        FrameModes kept;
        kept.keepFrames = true;
        return drawnWith(kept, content, false);
    }

    std::unique_ptr<SdlRenderDevice> device;
    TextureId checker = 0;
    FrameReport lastReport;  // of the frame drawnWith drew
};

TEST_P(SdlDirectFrameTest, WindowFramesGoStraightToTheWindowUnlessKeptOrHeadless) {
    device->beginFrame(kBlue);
    scene();
    device->endFrame();
    EXPECT_TRUE(device->frameReport().direct);
    offScreen(&SdlDirectFrameTest::scene);  // expects the kept frame not direct

    auto headless = SdlRenderDevice::createHeadless(kWidth, kHeight);
    ASSERT_NE(headless, nullptr);
    headless->beginFrame(kBlue);
    headless->endFrame();
    EXPECT_FALSE(headless->frameReport().direct);
}

// Opaque runs drawn without blending give the very pixels of blending them,
// alpha included, and on the GL renderer they are drawn that way.
TEST_P(SdlDirectFrameTest, OpaqueRunsUnblendedGiveTheBlendedPicture) {
    FrameModes blended;
    blended.unblendOpaque = false;
    Picture reference = drawnWith(blended, &SdlDirectFrameTest::atlasScene, true);
    device->beginFrame(kBlue);
    atlasScene();
    device->endFrame();
    ASSERT_TRUE(device->frameReport().direct);
    // The gradient, the checker upright and turned, and the three opaque atlas
    // quads; the software renderer copies its quads and blends them all.
    EXPECT_EQ(device->frameReport().unblendedTriangles, device->isSoftware() ? 0 : 12);
    EXPECT_EQ(differences(read(), reference), 0);
}

// On the software renderer a direct frame is drawn when it ends, by one
// thread per band of rows: the window holds the one-thread picture and each
// copy is counted once. A frame with a clip is drawn on one thread as it
// comes; the GL renderers always draw as they go.
TEST_P(SdlDirectFrameTest, BandsOfRowsGiveTheOneThreadPicture) {
    FrameModes one;
    one.softwareBands = 1;
    one.readBeforePresent = true;
    FrameModes three = one;
    three.softwareBands = 3;
    Picture reference = drawnWith(one, &SdlDirectFrameTest::atlasScene, true);
    const FrameReport alone = lastReport;
    EXPECT_EQ(alone.bands, 1);
    Picture banded = drawnWith(three, &SdlDirectFrameTest::atlasScene, true);
    EXPECT_EQ(lastReport.bands, device->isSoftware() ? 3 : 1);
    EXPECT_EQ(lastReport.copiedQuads, alone.copiedQuads);
    // SDL blends a scaled copy across a band edge with its unscaled blender,
    // which rounds translucent texels up to two levels apart (FrameBands).
    ASSERT_EQ(banded.size(), reference.size());
    int most = 0;
    for (size_t i = 0; i < banded.size(); ++i) {
        for (auto channel : {&Color4B::r, &Color4B::g, &Color4B::b}) {
            most = std::max(most, std::abs(banded[i].*channel - reference[i].*channel));
        }
    }
    EXPECT_LE(most, 2);

    // A picture the bands do not copy: its frame is drawn on one thread, as
    // planned, so nothing is logged.
    LogCapture log;
    Picture backdropAlone = drawnWith(one, &SdlDirectFrameTest::backdropScene, true);
    Picture backdrop = drawnWith(three, &SdlDirectFrameTest::backdropScene, true);
    EXPECT_EQ(lastReport.bands, 1);
    EXPECT_EQ(differences(backdrop, backdropAlone), 0);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front();

    Picture clippedAlone = drawnWith(one, &SdlDirectFrameTest::clippedScene, false);
    Picture clipped = drawnWith(three, &SdlDirectFrameTest::clippedScene, false);
    EXPECT_EQ(lastReport.bands, 1);
    EXPECT_EQ(differences(clipped, clippedAlone), 0);
}

TEST_P(SdlDirectFrameTest, BackBufferOfADirectFrameEqualsTheOffScreenFrame) {
    Picture reference = offScreen(&SdlDirectFrameTest::scene);
    FrameModes reading;
    reading.readBeforePresent = true;
    Picture backBuffer = drawnWith(reading, &SdlDirectFrameTest::scene, true);
    // The window's back buffer may have no alpha channel; its colours must match.
    EXPECT_EQ(differences(backBuffer, reference, true), 0);
}

TEST_P(SdlDirectFrameTest, ReadingADirectFrameBackGivesTheOffScreenFrame) {
    Picture reference = offScreen(&SdlDirectFrameTest::scene);
    device->beginFrame(kBlue);
    scene();
    device->endFrame();
    ASSERT_TRUE(device->frameReport().direct);
    EXPECT_EQ(differences(read(), reference), 0);
}

TEST_P(SdlDirectFrameTest, TheLastFrameStaysReadableWhileTheNextIsDrawn) {
    Picture reference = offScreen(&SdlDirectFrameTest::scene);
    device->beginFrame(kBlue);
    scene();
    device->endFrame();
    device->beginFrame(kRed);
    draw(0, rectQuad(0, 0, 10, 10, kGreen));
    Picture during = read();
    draw(checker, rectQuad(10, 10, 30, 30));
    device->endFrame();
    EXPECT_EQ(differences(during, reference), 0);
    // The frame drawn after the read is whole too.
    Color4B c;
    ASSERT_TRUE(device->readPixel(5, 5, c));
    EXPECT_EQ(c, kGreen) << str(c);
    ASSERT_TRUE(device->readPixel(50, 50, c));
    EXPECT_EQ(c, kRed) << str(c);
}

TEST_P(SdlDirectFrameTest, TextureReleasedAfterADirectFrameStillReadsBack) {
    Picture reference = offScreen(&SdlDirectFrameTest::scene);
    device->beginFrame(kBlue);
    scene();
    device->endFrame();
    device->releaseTexture(checker);
    checker = 0;
    EXPECT_EQ(differences(read(), reference), 0);
    // Later frames no longer draw it.
    device->beginFrame(kBlue);
    device->endFrame();
    device->beginFrame(kBlue);
    device->endFrame();
    Color4B c;
    ASSERT_TRUE(device->readPixel(20, 20, c));
    EXPECT_EQ(c, kBlue) << str(c);
}

TEST_P(SdlDirectFrameTest, ClippedFrameIsExactlyTheOffScreenClippedFrame) {
    Picture reference = offScreen(&SdlDirectFrameTest::clippedScene);
    device->beginFrame(kBlue);
    clippedScene();
    device->endFrame();
    // The first clip moved the frame off-screen.
    EXPECT_FALSE(device->frameReport().direct);
    Picture clipped = read();
    EXPECT_EQ(differences(clipped, reference), 0);
    // Outside the clips the picture is the unclipped scene's, pixel for pixel.
    Picture plain = offScreen(&SdlDirectFrameTest::scene);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            float dx = static_cast<float>(x) + 0.5f - 48, dy = static_cast<float>(y) + 0.5f - 32;
            bool nearCircle = dx * dx + dy * dy < 22 * 22;
            bool nearCorner = x >= 70 && x < 90 && y >= 40 && y < 60;
            size_t i = static_cast<size_t>(y * kWidth + x);
            if (!nearCircle && !nearCorner && !(clipped[i] == plain[i])) {
                ++wrong;
            }
        }
    }
    EXPECT_EQ(wrong, 0);
    // The next frame without clips goes straight to the window again.
    device->beginFrame(kBlue);
    scene();
    device->endFrame();
    EXPECT_TRUE(device->frameReport().direct);
}

TEST_P(SdlDirectFrameTest, SaveFrameWorksWithKeptAndDirectFrames) {
    TempFolder dir;
    std::unique_ptr<SdlRenderDevice> direct = std::move(device);
    FrameModes kept;
    kept.keepFrames = true;
    for (bool keep : {true, false}) {
        device = keep ? open(kept) : std::move(direct);
        ASSERT_NE(device, nullptr);
        checker = makeChecker(*device);
        device->beginFrame(kBlue);
        scene();
        device->endFrame();
        EXPECT_EQ(device->frameReport().direct, !keep);
        Picture shown = read();
        std::string path = dir.file(keep ? "kept.png" : "direct.png");
        ASSERT_TRUE(device->saveFrame(path));
        SDL_Surface* loaded = IMG_Load(path.c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(argb, nullptr);
        ASSERT_EQ(argb->w, kWidth);
        ASSERT_EQ(argb->h, kHeight);
        Picture saved;
        for (int y = 0; y < kHeight; ++y) {
            const auto* row = reinterpret_cast<const uint32_t*>(
                static_cast<uint8_t*>(argb->pixels) + y * argb->pitch);
            for (int x = 0; x < kWidth; ++x) {
                uint32_t p = row[x];
                saved.push_back({static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8),
                                 static_cast<uint8_t>(p), static_cast<uint8_t>(p >> 24)});
            }
        }
        SDL_FreeSurface(argb);
        EXPECT_EQ(differences(saved, shown), 0) << (keep ? "kept" : "direct");
    }
}

// A translucent overlay scaled over a large window (the blood overlay over a
// level) would have SDL make a picture of the whole overlay in every band at
// once: such a frame is drawn on one thread, a smaller scaled copy is not,
// and both give the one-thread picture.
class SdlBandedOverlayTest : public ::testing::Test {
  protected:
    static constexpr int kW = 640, kH = 480;  // 307200 pixels: above the banded limit
    static_assert(kW * kH > GeometryPainter::kMaxBandedTemporary);

    /// The threads that drew a frame of a 16 x 12 overlay stretched from the
    /// window's corner to (right, bottom), and every 5th pixel of every 7th row.
    static std::pair<int, Picture> overlaid(int bands, float right, float bottom) {
        FrameModes modes;
        modes.softwareBands = bands;
        modes.readBeforePresent = true;
        std::unique_ptr<SdlRenderDevice> device =
            openTestWindow(RendererKind::Software, kW, kH, modes);
        if (device == nullptr) {
            return {};
        }
        std::vector<uint8_t> rgba;
        for (int i = 0; i < 16 * 12; ++i) {
            rgba.insert(rgba.end(), {static_cast<uint8_t>(i * 7), 40, 90,
                                     static_cast<uint8_t>(i % 3 ? 255 : 60)});
        }
        TextureId overlay = device->createTexture(16, 12, rgba.data());
        EXPECT_NE(overlay, 0u);
        device->beginFrame({20, 120, 40, 255});
        Quad q = rectQuad(0, 0, right, bottom, {255, 255, 255, 140});
        device->drawTriangles(overlay, q.vertices, q.indices);
        device->endFrame();
        Picture shown;
        for (int y = 0; y < kH; y += 7) {
            for (int x = 0; x < kW; x += 5) {
                Color4B p;
                EXPECT_TRUE(device->readPixel(x, y, p));
                shown.push_back(p);
            }
        }
        return {device->frameReport().bands, shown};
    }
};

TEST_F(SdlBandedOverlayTest, LargeScaledCopiesKeepAFrameOnOneThread) {
    struct Case {
        float right, bottom;
        int bands;
    };
    for (Case c : {Case{kW, kH, 1}, Case{400, 300, 3}}) {
        SCOPED_TRACE(testing::Message() << c.right << " x " << c.bottom);
        auto [oneBands, one] = overlaid(1, c.right, c.bottom);
        auto [threeBands, three] = overlaid(3, c.right, c.bottom);
        EXPECT_EQ(oneBands, 1);
        EXPECT_EQ(threeBands, c.bands);
        ASSERT_EQ(one.size(), three.size());
        ASSERT_FALSE(one.empty());
        int most = 0;  // see FrameBands: copies across band edges round by up to 2
        for (size_t i = 0; i < one.size(); ++i) {
            for (auto channel : {&Color4B::r, &Color4B::g, &Color4B::b}) {
                most = std::max(most, std::abs(one[i].*channel - three[i].*channel));
            }
        }
        EXPECT_LE(most, c.bands == 1 ? 0 : 2);
    }
}

// Both window renderers draw straight into the window: OpenGL into its back
// buffer, SDL's software renderer into the window surface.
INSTANTIATE_TEST_SUITE_P(Renderers, SdlDirectFrameTest,
                         ::testing::Values(DeviceKind::X11Window, DeviceKind::X11Software),
                         deviceName);

}  // namespace
}  // namespace mv::test
