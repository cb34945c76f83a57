#pragma once
// Which rectangles of a texture are wholly opaque. A quad that samples only
// opaque texels, at full vertex alpha, looks the same drawn without blending,
// and a renderer that rasterises on the CPU (llvmpipe) then neither reads
// the pixels below nor keeps what an opaque triangle covers. Plain C++: the
// table is built from ARGB8888 rows.

#include <cstdint>
#include <vector>

namespace mv {

/// A summed table of a texture's translucent texels, asked in constant time.
class TextureOpacity {
  public:
    /// Textures above this many texels only record whether they are opaque
    /// everywhere (the table would cost 4 bytes per texel).
    static constexpr int64_t kMaxTableTexels = int64_t{1} << 20;

    /// Nothing known: every rectangle counts as translucent.
    TextureOpacity() = default;
    /// From `height` rows of `width` ARGB8888 pixels, `pitch` bytes apart.
    static TextureOpacity fromArgb(const uint32_t* pixels, int width, int height, int pitch);

    /// True when every texel of [x0, x1) x [y0, y1) is opaque; the rectangle
    /// is clamped to the texture, and an empty one is not opaque.
    bool opaque(int x0, int y0, int x1, int y1) const;
    int width() const { return _width; }
    int height() const { return _height; }

  private:
    int64_t translucentIn(int x0, int y0, int x1, int y1) const;

    int _width = 0;
    int _height = 0;
    bool _allOpaque = false;
    std::vector<uint32_t> _sums;  // (width + 1) x (height + 1), empty without a table
};

}  // namespace mv
