/*
 * Stands in for a graphics device without drawing: a texture is just an id with a size, and a draw
 * call only adds to a triangle count. Sizes come from an image file's header, from the caller, or
 * from an estimate for text. All three ways end in add, which hands out the id that textureSize
 * and releaseTexture later take.
 */
#include "NullRenderDevice.h"

#include <fstream>
#include <iterator>

namespace mv {

namespace {
// Width and height from a PNG's IHDR chunk; (0, 0) for anything else.
Size pngSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // 24 bytes reach exactly to the end of the height: 8 of signature, 4 of chunk length, 4 of
    // chunk type, then 4 each for width and height. A shorter file fails the read.
    unsigned char header[24] = {};
    if (!in.read(reinterpret_cast<char*>(header), sizeof header))
        return {};
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    for (int i = 0; i < 8; ++i)
        if (header[i] != signature[i])
            return {};
    // Joins four bytes, highest first: 00 00 02 80 gives 640. Widening before the shift keeps a
    // top byte of 0x80 or more from overflowing a signed int.
    auto be32 = [&](int at) {
        return (uint32_t{header[at]} << 24) | (uint32_t{header[at + 1]} << 16) |
               (uint32_t{header[at + 2]} << 8) | uint32_t{header[at + 3]};
    };
    return Size(static_cast<float>(be32(16)), static_cast<float>(be32(20)));
}
// Width and height from a JPEG's start-of-frame marker; (0, 0) for anything else.
Size jpegSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto byte = [&](size_t i) { return static_cast<unsigned char>(data[i]); };
    if (data.size() < 4 || byte(0) != 0xFF || byte(1) != 0xD8)
        return {};
    size_t i = 2;
    // The furthest byte read below is i + 8, so this bound keeps a cut-off file from being read
    // past its end.
    while (i + 9 < data.size()) {
        if (byte(i) != 0xFF)
            return {};
        unsigned char marker = byte(i + 1);
        size_t length = (size_t{byte(i + 2)} << 8) | byte(i + 3);
        // C4, C8 and CC lie in the same range but do not start a frame, so their bytes must not be
        // taken for a size.
        bool startOfFrame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (startOfFrame) {
            // The frame stores its height before its width, after one byte of sample precision at
            // i + 4.
            float h = static_cast<float>((size_t{byte(i + 5)} << 8) | byte(i + 6));
            float w = static_cast<float>((size_t{byte(i + 7)} << 8) | byte(i + 8));
            return Size(w, h);
        }
        // The length counts its own two bytes but not the marker's two. From i = 2 a length of 16
        // leads to 20. Even a length of 0 moves on, so the loop ends.
        i += 2 + length;
    }
    return {};
}
}  // namespace

TextureId NullRenderDevice::add(Size size) {
    TextureId id = _next++;
    _sizes[id] = size;
    return id;
}

TextureId NullRenderDevice::loadTexture(const std::string& fullPath) {
    Size s = pngSize(fullPath);
    // A zero width means the file was not read as a PNG, so JPEG is tried next; if that fails too,
    // the id is 0 and nothing is recorded.
    if (s.width <= 0)
        s = jpegSize(fullPath);
    if (s.width <= 0 || s.height <= 0)
        return 0;
    return add(s);
}

TextureId NullRenderDevice::createTexture(int width, int height, const uint8_t*) {
    return add(Size(static_cast<float>(width), static_cast<float>(height)));
}

TextureId NullRenderDevice::renderText(const std::string&, float pointSize, const std::string& utf8,
                                       TextAlign) {
    // A rough measure: 0.6 em per byte on the longest line, 1.2 em per line.
    size_t lines = 1, longest = 0, current = 0;
    // Counts bytes, so a two-byte UTF-8 letter weighs double. "Hi\nyou" at 20 points has a longest
    // line of 3 and 2 lines, giving 36 by 48. Empty text is 0 wide but still one line high.
    for (char c : utf8) {
        if (c == '\n') {
            ++lines;
            current = 0;
        } else {
            longest = std::max(longest, ++current);
        }
    }
    return add(Size(static_cast<float>(longest) * pointSize * 0.6f,
                    static_cast<float>(lines) * pointSize * 1.2f));
}

void NullRenderDevice::releaseTexture(TextureId id) {
    _sizes.erase(id);
}

// An unknown or released id gives a default Size instead of an error.
Size NullRenderDevice::textureSize(TextureId id) const {
    auto it = _sizes.find(id);
    return it == _sizes.end() ? Size() : it->second;
}

void NullRenderDevice::drawTriangles(TextureId, const std::vector<Vertex>&,
                                     const std::vector<int>& indices) {
    _frameTriangles += indices.size() / 3;
}

}  // namespace mv
