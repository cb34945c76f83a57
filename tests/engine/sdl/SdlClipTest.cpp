// Exact, nested clipping of the SDL render device.

#include "SdlTestSupport.h"
#include "sdl/SdlRenderDevice.h"

namespace mv::test {
namespace {

constexpr Color4B kYellow{255, 255, 0, 255};

class SdlClipTest : public DeviceTest {
  protected:
    void fill(Color4B c, float x0 = 0, float y0 = 0, float x1 = kSize, float y1 = kSize) {
        Quad q = rectQuad(x0, y0, x1, y1, c);
        // Texture 0 means no texture: the quad shows its plain vertex colours.
        device->drawTriangles(0, q.vertices, q.indices);
    }

    /// A four-colour gradient over the whole output: every pixel differs.
    void gradient() {
        Quad q = quad({0, 0}, {kSize, 0}, {0, kSize}, {kSize, kSize}, kRed, kGreen, kBlue,
                      {255, 255, 255, 255});
        device->drawTriangles(0, q.vertices, q.indices);
    }
};

TEST_P(SdlClipTest, CircleClipShowsContentOnlyInsideThePolygon) {
    device->beginFrame(kBlue);
    device->pushClip(circleTriangles({32, 32}, 20, 32));
    fill(kRed);
    device->popClip();
    device->endFrame();
    // Judged at pixel centres against radius 20: (20, 20) is 11.5 off on both axes, a distance of
    // 16.3, so inside; (48, 48) is 16.5 off on both, 23.3, so outside.
    struct Case {
        int x, y;
        bool inside;
    };
    // (48, 48) and (16, 47) lie in the circle's bounding box but outside it.
    for (Case c : {Case{32, 32, true}, Case{50, 32, true}, Case{32, 13, true}, Case{20, 20, true},
                   Case{48, 48, false}, Case{16, 47, false}, Case{14, 14, false}, Case{2, 2, false},
                   Case{32, 53, false}}) {
        EXPECT_TRUE(near(at(c.x, c.y), c.inside ? kRed : kBlue))
            << c.x << "," << c.y << " " << str(at(c.x, c.y));
    }
}

TEST_P(SdlClipTest, ClippedPixelsAreExactlyTheUnclippedOnes) {
    device->beginFrame(kBlue);
    gradient();
    device->endFrame();
    std::vector<Color4B> reference;
    // Stored row by row, so pixel (x, y) is found again at y * kSize + x. The comparison below
    // relies on this order.
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            reference.push_back(at(x, y));
        }
    }
    // Two triangles sharing a diagonal: no pixel on it may be lost or shifted.
    device->beginFrame(kBlue);
    device->pushClip(rectTriangles(10, 10, 30, 30));
    gradient();
    device->popClip();
    device->endFrame();
    int wrongInside = 0, wrongOutside = 0;
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            // Half-open on both axes: pixel centres from 10.5 to 29.5 lie in the clip, which makes
            // 20 x 20 = 400 pixels.
            bool inside = x >= 10 && x < 30 && y >= 10 && y < 30;
            Color4B c = at(x, y);
            if (inside) {
                Color4B want = reference[static_cast<size_t>(y * kSize + x)];
                // Tested before the count goes up, so at most eight pixels are printed while all
                // the wrong ones are counted.
                if (!(c == want) && wrongInside < 8) {
                    ADD_FAILURE() << x << "," << y << " " << str(c) << " want " << str(want);
                }
                wrongInside += c == want ? 0 : 1;
            } else {
                // Compared exactly, without a tolerance, so even a faint fringe along the clip's
                // edge counts as wrong.
                wrongOutside += c == kBlue ? 0 : 1;
            }
        }
    }
    EXPECT_EQ(wrongInside, 0);
    EXPECT_EQ(wrongOutside, 0);
}

TEST_P(SdlClipTest, NestedClipsIntersectAndOuterOneResumesAfterInnerPop) {
    device->beginFrame(kBlue);
    device->pushClip(rectTriangles(0, 0, 40, 64));
    fill(kGreen);
    // The inner clip reaches past the outer one, but only the overlap, x from 20 to 40, may turn
    // red. At (50, 32) the inner clip alone would let red through, so blue there proves the
    // intersection.
    device->pushClip(rectTriangles(20, 0, 64, 64));
    fill(kRed);
    device->popClip();
    fill(kWhite, 0, 0, 64, 8);  // in the outer clip again
    device->popClip();
    fill(kYellow, 56, 56, 64, 64);  // unclipped
    device->endFrame();
    struct Case {
        int x, y;
        Color4B expected;
    };
    for (Case c :
         {Case{10, 32, kGreen}, Case{30, 32, kRed}, Case{50, 32, kBlue}, Case{10, 4, kWhite},
          Case{30, 4, kWhite}, Case{50, 4, kBlue}, Case{60, 60, kYellow}}) {
        EXPECT_TRUE(near(at(c.x, c.y), c.expected))
            << c.x << "," << c.y << " " << str(at(c.x, c.y));
    }
}

TEST_P(SdlClipTest, TranslucentContentInAClipBlendsLikeUnclipped) {
    device->beginFrame(kWhite);
    device->pushClip(rectTriangles(0, 0, 64, 64));
    fill({0, 0, 0, 128});
    device->popClip();
    device->endFrame();
    // Black at alpha 128 over white leaves 255 * 127 / 255 = 127. Blending it twice would give
    // about 63, far outside the tolerance of 4.
    EXPECT_TRUE(near(at(32, 32), {127, 127, 127, 255}, 4)) << str(at(32, 32));
}

TEST_P(SdlClipTest, DisjointClipsAtTheSameDepthDoNotLeak) {
    device->beginFrame(kBlue);
    device->pushClip(rectTriangles(0, 0, 20, 20));
    fill(kRed);
    device->popClip();
    // Opened at the same depth as the clip just closed. If the first shape were still in force,
    // green would show at (10, 10) too.
    device->pushClip(rectTriangles(40, 40, 60, 60));
    fill(kGreen);
    device->popClip();
    device->endFrame();
    EXPECT_TRUE(near(at(10, 10), kRed));
    EXPECT_TRUE(near(at(50, 50), kGreen));
    EXPECT_TRUE(near(at(50, 10), kBlue));
    EXPECT_TRUE(near(at(10, 50), kBlue));
}

TEST_P(SdlClipTest, EmptyClipHidesEverythingInside) {
    device->beginFrame(kBlue);
    // A clip without triangles has no inside, so nothing passes; it must not be taken for "no
    // clip".
    device->pushClip({});
    fill(kRed);
    device->popClip();
    device->endFrame();
    EXPECT_TRUE(near(at(32, 32), kBlue));
}

TEST_P(SdlClipTest, ClipPartlyOffScreenStillClips) {
    device->beginFrame(kBlue);
    // Centred on the output's corner, so three quarters of the circle lie off screen. (5, 5) is
    // about 7.8 from the centre and inside radius 30; (28, 28) is about 40 away and outside.
    device->pushClip(circleTriangles({0, 0}, 30, 32));
    fill(kRed);
    device->popClip();
    device->endFrame();
    EXPECT_TRUE(near(at(5, 5), kRed));
    EXPECT_TRUE(near(at(28, 28), kBlue));
}

TEST_P(SdlClipTest, UnbalancedClipsAreClosedAndLoggedOnce) {
    LogCapture log;
    for (int frame = 0; frame < 2; ++frame) {
        device->beginFrame(kBlue);
        // The surplus pop must leave the clip state intact, since the push right after it still
        // has to limit the red to its 10 x 10 corner.
        device->popClip();  // nothing open
        device->pushClip(rectTriangles(0, 0, 10, 10));
        fill(kRed);
        device->endFrame();  // clip still open
    }
    EXPECT_TRUE(near(at(5, 5), kRed));
    EXPECT_TRUE(near(at(30, 30), kBlue));
    // Two kinds of mistake in two frames make four occurrences but two lines, as each kind is
    // reported once and not once per frame.
    EXPECT_EQ(log.lines().size(), 2u);
}

// Every test above runs once for each kind of device in the list, named after that kind.
INSTANTIATE_TEST_SUITE_P(Devices, SdlClipTest, ::testing::ValuesIn(testedKinds()), deviceName);

}  // namespace
}  // namespace mv::test
