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
    /// Largest accepted size of the decoded samples (a 16-bit PNG takes twice
    /// the bytes of an 8-bit one on its way to RGBA).
    static constexpr std::int64_t kMaxDecodedBytes = kMaxPixels * 4;
    /// Most scans a JPEG may have: a progressive picture needs about ten, and
    /// each scan is another pass of the decoder over the whole picture.
    static constexpr int kMaxJpegScans = 32;

    /// The declared size of PNG or JPEG bytes; nothing for anything else or
    /// a header cut short.
    static std::optional<ImageHeader> parse(std::string_view bytes);
    /// The declared size when it is within the limits (size, decoded bytes,
    /// JPEG scans, all counted before anything is decoded); otherwise
    /// nothing, and `fault` says why, naming `path` and the limit it breaks.
    static std::optional<ImageHeader> check(std::string_view bytes, const std::string& path,
                                            std::string& fault);

    int width = 0;
    int height = 0;
    /// Bytes of the decoded samples (all channels, at their bit depth).
    std::int64_t decodedBytes = 0;
    /// JPEG: the number of scans (start-of-scan markers); 0 for PNG.
    int scans = 0;
};

}  // namespace mv
