// The end of a render device: every texture it holds (its own, a text's,
// released ones a recording may still draw, frame targets, clip layers, the
// bands' copies) ends before its renderer, the renderer before its window or
// surface, and a window's start of SDL video last. A texture ended after its
// renderer shows in SDL's error (or as a double free); an end of video too
// many or too few shows in SDL_WasInit.

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "SdlTestSupport.h"
#include "sdl/SdlRenderDevice.h"

namespace mv::test {
namespace {

const char* const kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kSize = 48;
constexpr Color4B kRed{255, 0, 0, 255};

std::unique_ptr<SdlRenderDevice> deviceOf(DeviceKind kind) {
    std::string skip;
    auto device = makeDevice(kind, kSize, kSize, skip);
    if (!skip.empty()) {
        ADD_FAILURE() << "cannot make the device here: " << skip;
        return nullptr;
    }
    return device;
}

TextureId pixelTexture(SdlRenderDevice& device, Color4B colour) {
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 4 * 4; ++i) {
        rgba.insert(rgba.end(), {colour.r, colour.g, colour.b, colour.a});
    }
    return device.createTexture(4, 4, rgba.data());
}

void drawQuad(SdlRenderDevice& device, TextureId texture, float x0, float x1) {
    Quad q = rectQuad(x0, 0, x1, static_cast<float>(kSize));
    device.drawTriangles(texture, q.vertices, q.indices);
}

/// A frame that draws `texture` inside a clip, so the device makes a clip layer.
void clippedFrame(SdlRenderDevice& device, TextureId texture) {
    device.beginFrame({0, 0, 0, 255});
    const float s = static_cast<float>(kSize);
    device.pushClip({{0, 0}, {s, 0}, {0, s}, {s, 0}, {s, s}, {0, s}});
    drawQuad(device, texture, 0, s);
    device.popClip();
    device.endFrame();
}

/// Gives the device one of each thing it ends: textures made from pixels and
/// from text, frame targets, a clip layer, released textures still kept for
/// the recordings of the last frames, and textures made again by a reset.
void fillDevice(SdlRenderDevice& device) {
    const TextureId kept = pixelTexture(device, kRed);
    const TextureId early = pixelTexture(device, {0, 255, 0, 255});
    ASSERT_NE(kept, 0);
    ASSERT_NE(early, 0);
    if (std::filesystem::exists(kFont)) {
        EXPECT_NE(device.renderText(kFont, 12, "end", TextAlign::Left), 0);
    }
    clippedFrame(device, early);
    device.releaseTexture(early);
    device.resetTextures();
    clippedFrame(device, kept);
    const TextureId late = pixelTexture(device, {0, 0, 255, 255});
    device.beginFrame({0, 0, 0, 255});
    drawQuad(device, late, 0, 8);
    device.releaseTexture(late);  // drawn in the frame being made: kept past its end
    drawQuad(device, kept, 8, static_cast<float>(kSize));
    device.endFrame();
    Color4B pixel{};
    ASSERT_TRUE(device.readPixel(kSize - 1, kSize / 2, pixel));
    EXPECT_TRUE(near(pixel, kRed)) << int(pixel.r) << "," << int(pixel.g) << "," << int(pixel.b);
}

class SdlDeviceEnd : public ::testing::TestWithParam<DeviceKind> {};

TEST_P(SdlDeviceEnd, ADeviceFullOfTexturesEndsAndTheNextOneDraws) {
    const Uint32 videoBefore = SDL_WasInit(SDL_INIT_VIDEO);
    auto device = deviceOf(GetParam());
    ASSERT_NE(device, nullptr);
    fillDevice(*device);
    // SDL refuses an object it no longer knows ("Invalid texture") rather
    // than end it twice: a texture ended after its renderer says so here.
    SDL_ClearError();
    device.reset();
    EXPECT_STREQ(SDL_GetError(), "");
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), videoBefore) << "the device did not end its video";
    auto next = deviceOf(GetParam());
    ASSERT_NE(next, nullptr);
    fillDevice(*next);
}

INSTANTIATE_TEST_SUITE_P(Devices, SdlDeviceEnd, ::testing::ValuesIn(testedKinds()), deviceName);

#if MORVANTA_WINDOW_TESTS
// A headless device starts no video, so this is for windows only.
class SdlWindowEnd : public ::testing::TestWithParam<DeviceKind> {};

TEST_P(SdlWindowEnd, EachWindowEndsOnlyItsOwnStartOfVideo) {
    const Uint32 videoBefore = SDL_WasInit(SDL_INIT_VIDEO);
    auto first = deviceOf(GetParam());
    auto second = deviceOf(GetParam());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    fillDevice(*first);
    first.reset();
    EXPECT_NE(SDL_WasInit(SDL_INIT_VIDEO), 0u) << "the first window ended the second's video";
    fillDevice(*second);
    second.reset();
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), videoBefore);
}

INSTANTIATE_TEST_SUITE_P(Windows, SdlWindowEnd, ::testing::ValuesIn(testedKinds()), deviceName);
#endif

}  // namespace
}  // namespace mv::test
