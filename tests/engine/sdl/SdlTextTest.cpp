// Text rendering of the SDL render device with a Debian TTF font.

#include <algorithm>
#include <filesystem>

#include "SdlTestSupport.h"
#include "sdl/SdlRenderDevice.h"

namespace mv::test {
namespace {

// Checks how the render device turns strings into textures: their size, line stacking, alignment,
// and the results for empty text and a missing font. Each test gets a fresh off-screen device from
// the fixture and asks it for a texture. Tests about size read only the texture's dimensions,
// while those about ink also draw it through inkOf and study the pixels read back.
const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kWidth = 160;
constexpr int kHeight = 96;

class SdlTextTest : public ::testing::Test {
  protected:
    // The font check comes first because GTEST_SKIP returns from SetUp, leaving the device null
    // and the test body unrun.
    void SetUp() override {
        if (!std::filesystem::exists(kFont)) {
            GTEST_SKIP() << "font " << kFont << " is not installed (fonts-dejavu-core)";
        }
        device = SdlRenderDevice::createHeadless(kWidth, kHeight);
        ASSERT_NE(device, nullptr);
    }

    /// Draws the text texture at the top left on black and returns the ink
    /// (red channel) of each pixel of the text's box, row by row.
    std::vector<int> inkOf(TextureId tex) {
        Size s = device->textureSize(tex);
        // An opaque black background and a white quad leave antialiased edges grey, so one channel
        // is enough to measure ink.
        device->beginFrame({0, 0, 0, 255});
        Quad q = rectQuad(0, 0, s.width, s.height);
        device->drawTriangles(tex, q.vertices, q.indices);
        device->endFrame();
        std::vector<int> ink;
        // The text's box has to fit in the kWidth x kHeight output, since every one of its pixels
        // is read back.
        for (int y = 0; y < static_cast<int>(s.height); ++y) {
            for (int x = 0; x < static_cast<int>(s.width); ++x) {
                Color4B c;
                EXPECT_TRUE(device->readPixel(x, y, c));
                EXPECT_TRUE(c.r == c.g && c.g == c.b) << "text must be white " << str(c);
                ink.push_back(c.r);
            }
        }
        return ink;
    }

    std::unique_ptr<SdlRenderDevice> device;
};

TEST_F(SdlTextTest, RendersWhiteInkOfTheTextsSize) {
    TextureId tex = device->renderText(kFont, 24, "Hi", TextAlign::Left);
    ASSERT_NE(tex, 0u);
    Size s = device->textureSize(tex);
    EXPECT_GT(s.width, 10);
    EXPECT_GE(s.height, 20);
    std::vector<int> ink = inkOf(tex);
    // Counts nearly full-white pixels: more than 20 shows that glyphs were drawn, and fewer than
    // the whole box rules out a solid block.
    long inked = std::count_if(ink.begin(), ink.end(), [](int v) { return v > 200; });
    EXPECT_GT(inked, 20);
    EXPECT_LT(inked, static_cast<long>(ink.size()));
}

TEST_F(SdlTextTest, LinesStackAndTheWidestSetsTheWidth) {
    Size one = device->textureSize(device->renderText(kFont, 16, "WWW", TextAlign::Left));
    Size two = device->textureSize(device->renderText(kFont, 16, "WWW\ni", TextAlign::Left));
    Size three = device->textureSize(device->renderText(kFont, 16, "i\n\nWWW", TextAlign::Left));
    EXPECT_EQ(two.width, one.width);
    EXPECT_GT(two.height, one.height * 1.6f);
    // The blank middle line must take up height: with equal line heights the ratio is 3 / 2 = 1.5,
    // but dropping it would give 1.
    EXPECT_GT(three.height, two.height * 1.3f);
    EXPECT_EQ(three.width, one.width);
}

TEST_F(SdlTextTest, BiggerPointSizeGivesBiggerText) {
    Size small = device->textureSize(device->renderText(kFont, 12, "Morvanta", TextAlign::Left));
    Size big = device->textureSize(device->renderText(kFont, 24, "Morvanta", TextAlign::Left));
    EXPECT_GT(big.width, small.width * 1.6f);
    EXPECT_GT(big.height, small.height * 1.6f);
}

TEST_F(SdlTextTest, ShortLineIsPlacedByTheAlignment) {
    struct Case {
        TextAlign align;
        float minCentre, maxCentre;  // where the short line's ink centre lies, 0..1 of the width
    };
    for (Case c : {Case{TextAlign::Left, 0.0f, 0.25f}, Case{TextAlign::Center, 0.4f, 0.6f},
                   Case{TextAlign::Right, 0.75f, 1.0f}}) {
        TextureId tex = device->renderText(kFont, 16, "WWWW\ni", c.align);
        Size s = device->textureSize(tex);
        int w = static_cast<int>(s.width), h = static_cast<int>(s.height);
        std::vector<int> ink = inkOf(tex);
        double sum = 0, weight = 0;
        // Starting two rows below the middle keeps the wide first line's ink out; a height of 38
        // starts at row 21.
        for (int y = h / 2 + 2; y < h; ++y) {  // rows of the second line only
            for (int x = 0; x < w; ++x) {
                // The index matches the row-by-row order in which inkOf fills the vector.
                sum += x * ink[static_cast<size_t>(y * w + x)];
                weight += ink[static_cast<size_t>(y * w + x)];
            }
        }
        // Without ink the division below would be 0 / 0.
        ASSERT_GT(weight, 0) << static_cast<int>(c.align);
        // The ink-weighted mean column as a share of the width: even ink on columns 2 to 4 of 60
        // gives 3 / 60 = 0.05, within the Left range.
        double centre = sum / weight / w;
        EXPECT_GE(centre, c.minCentre) << static_cast<int>(c.align);
        EXPECT_LE(centre, c.maxCentre) << static_cast<int>(c.align);
    }
}

TEST_F(SdlTextTest, EmptyTextHasNoWidthButALineOfHeight) {
    TextureId tex = device->renderText(kFont, 16, "", TextAlign::Center);
    ASSERT_NE(tex, 0u);
    EXPECT_EQ(device->textureSize(tex).width, 0);
    EXPECT_GT(device->textureSize(tex).height, 10);
}

TEST_F(SdlTextTest, MissingFontGivesZeroAndOneLogLine) {
    LogCapture log;
    std::string missing = "/no/such/font.ttf";
    EXPECT_EQ(device->renderText(missing, 16, "a", TextAlign::Left), 0u);
    // A different text with the same font path must fail too, yet add no second log line.
    EXPECT_EQ(device->renderText(missing, 16, "b", TextAlign::Left), 0u);
    EXPECT_EQ(log.count(missing), 1);
}

}  // namespace
}  // namespace mv::test
