/*
 * Answers whether a rectangle of a texture is fully opaque without reading its texels again.
 * fromArgb counts the translucent texels once, into a table of running sums, and opaque reads four
 * entries of it. Where no table is kept and some texel is translucent, the answer is no.
 */
#include "sdl/TextureOpacity.h"

#include <algorithm>
#include <cstddef>

namespace mv {
namespace {

constexpr uint32_t kOpaqueAlpha = 0xff000000u;

const uint32_t* rowAt(const uint32_t* pixels, int pitch, int y) {
    // The pitch of 32-bit pixels is a whole number of them.
    return pixels + static_cast<ptrdiff_t>(y) * (pitch / static_cast<int>(sizeof(uint32_t)));
}

}  // namespace

TextureOpacity TextureOpacity::fromArgb(const uint32_t* pixels, int width, int height, int pitch) {
    TextureOpacity out;
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return out;
    }
    out._width = width;
    out._height = height;
    // Multiplied in 64 bits, since the product of two ints may not fit in one.
    bool table = int64_t{width} * height <= kMaxTableTexels;
    size_t stride = static_cast<size_t>(width) + 1;
    if (table) {
        out._sums.assign(stride * (static_cast<size_t>(height) + 1), 0);
    }
    uint64_t translucent = 0;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = rowAt(pixels, pitch, y);
        uint32_t inRow = 0;
        for (int x = 0; x < width; ++x) {
            inRow += (row[x] & kOpaqueAlpha) != kOpaqueAlpha ? 1 : 0;
            if (table) {
                // Row 0 and column 0 stay zero, so entry (x, y) counts the translucent texels left
                // of x and above y.
                size_t at = (static_cast<size_t>(y) + 1) * stride + static_cast<size_t>(x) + 1;
                out._sums[at] = out._sums[at - stride] + inRow;
            }
        }
        translucent += inRow;
    }
    out._allOpaque = translucent == 0;
    if (out._allOpaque) {
        out._sums.clear();  // every question has the same answer
    }
    return out;
}

int64_t TextureOpacity::translucentIn(int x0, int y0, int x1, int y1) const {
    size_t stride = static_cast<size_t>(_width) + 1;
    auto at = [&](int x, int y) {
        return int64_t{_sums[static_cast<size_t>(y) * stride + static_cast<size_t>(x)]};
    };
    // The corner taken away twice is added back. If only texel (1, 1) of a 2x2 image is
    // translucent, asking for it alone gives 1 - 0 - 0 + 0 = 1.
    return at(x1, y1) - at(x0, y1) - at(x1, y0) + at(x0, y0);
}

bool TextureOpacity::opaque(int x0, int y0, int x1, int y1) const {
    x0 = std::max(x0, 0);
    y0 = std::max(y0, 0);
    x1 = std::min(x1, _width);
    y1 = std::min(y1, _height);
    if (x0 >= x1 || y0 >= y1) {
        return false;
    }
    if (_allOpaque) {
        return true;
    }
    return !_sums.empty() && translucentIn(x0, y0, x1, y1) == 0;
}

}  // namespace mv
