#pragma once
// The size a picture file declares in its header, read before anything is
// decoded, and the limits on what a picture may cost.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mv {

/// Width and height from the header of a PNG or JPEG file.
class ImageHeader {
  public:
    /// Largest accepted width or height, in pixels.
    static constexpr int kMaxSide = 8192;
    /// Largest accepted number of pixels (64 MiB once decoded to RGBA).
    static constexpr std::int64_t kMaxPixels = std::int64_t{4096} * 4096;

    /// The declared size of PNG or JPEG bytes; nothing for anything else or
    /// a header cut short.
    static std::optional<ImageHeader> parse(std::string_view bytes);
    /// The declared size when it is within the limits; otherwise nothing, and
    /// `fault` says why, naming `path` and the limit it breaks.
    static std::optional<ImageHeader> check(std::string_view bytes, const std::string& path,
                                            std::string& fault);

    int width = 0;
    int height = 0;
};

}  // namespace mv
