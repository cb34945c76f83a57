#include "system/ImageHeader.h"

#include <cstddef>
#include <limits>

namespace mv {
namespace {

unsigned byteAt(std::string_view bytes, std::size_t at) {
    // Where char is signed, a byte such as 0x89 would otherwise widen to a huge value and spoil
    // the shifts and comparisons.
    return static_cast<unsigned char>(bytes[at]);
}

unsigned bigEndian16(std::string_view bytes, std::size_t at) {
    return (byteAt(bytes, at) << 8) | byteAt(bytes, at + 1);
}

// The bytes 00 00 04 00 give 0x0400, that is 1024.
std::uint32_t bigEndian32(std::string_view bytes, std::size_t at) {
    return (std::uint32_t{bigEndian16(bytes, at)} << 16) | bigEndian16(bytes, at + 2);
}

// Bytes per pixel once decoded: channels of the colour type times the bit
// depth in bytes, at least the 4 of RGBA that a picture becomes.
std::int64_t pngSampleBytes(std::string_view bytes) {
    constexpr std::size_t kBitDepth = 24;
    constexpr std::size_t kColourType = 25;
    if (bytes.size() <= kColourType) {
        return 4;
    }
    const unsigned depth = byteAt(bytes, kBitDepth);
    const unsigned type = byteAt(bytes, kColourType);
    const std::int64_t channels = type == 2 ? 3 : type == 4 ? 2 : type == 6 ? 4 : 1;
    const std::int64_t sampleBytes = depth > 8 ? 2 : 1;
    return channels * sampleBytes > 4 ? channels * sampleBytes : 4;
}

// Pixels times bytes per pixel, or the largest value when that does not fit: a
// PNG may declare sides up to 2^31 - 1, so the product can pass 2^63.
std::int64_t decodedSize(std::int64_t pixels, std::int64_t perPixel) {
    constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
    return pixels > kMost / perPixel ? kMost : pixels * perPixel;
}

// The IHDR chunk comes first: signature, chunk length, "IHDR", width, height.
std::optional<ImageHeader> parsePng(std::string_view bytes) {
    constexpr std::string_view kSignature("\x89PNG\r\n\x1a\n", 8);
    constexpr std::size_t kHeaderEnd = 24;
    if (bytes.size() < kHeaderEnd || bytes.substr(0, 8) != kSignature ||
        bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    const std::uint32_t width = bigEndian32(bytes, 16);
    const std::uint32_t height = bigEndian32(bytes, 20);
    // PNG sizes are at most 2^31 - 1; larger values are no PNG.
    if (width > 0x7fffffffu || height > 0x7fffffffu) {
        return std::nullopt;
    }
    ImageHeader header{static_cast<int>(width), static_cast<int>(height)};
    header.decodedBytes = decodedSize(std::int64_t{width} * height, pngSampleBytes(bytes));
    return header;
}

bool isStartOfFrame(unsigned marker) {
    // SOF0 to SOF15, less DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

bool standsAlone(unsigned marker) {
    // These markers carry no length field; reading one would make the walk lose its place.
    return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD8);
}

// Counts the start-of-scan markers from `at` on, stepping over each
// segment and over the entropy-coded data after each scan (where 0xFF is
// followed by a stuffed 0x00 or a restart marker). Stops at the end of the
// picture, at the end of the bytes, or past the limit.
int countScans(std::string_view bytes, std::size_t at) {
    int scans = 0;
    while (at + 1 < bytes.size() && scans <= ImageHeader::kMaxJpegScans) {
        if (byteAt(bytes, at) != 0xFF) {
            ++at;  // entropy-coded data
            continue;
        }
        const unsigned marker = byteAt(bytes, at + 1);
        if (marker == 0xD9) {
            break;  // end of picture
        }
        if (marker == 0x00 || marker == 0xFF || standsAlone(marker)) {
            at += marker == 0xFF ? 1 : 2;
            continue;
        }
        if (at + 4 > bytes.size()) {
            break;
        }
        scans += marker == 0xDA ? 1 : 0;
        at += 2 + bigEndian16(bytes, at + 2);
    }
    return scans;
}

// Walks the marker segments up to the first start of frame, which holds the size.
std::optional<ImageHeader> parseJpeg(std::string_view bytes) {
    if (bytes.size() < 4 || byteAt(bytes, 0) != 0xFF || byteAt(bytes, 1) != 0xD8) {
        return std::nullopt;
    }
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (byteAt(bytes, at) != 0xFF) {
            return std::nullopt;
        }
        const unsigned marker = byteAt(bytes, at + 1);
        if (marker == 0xFF) {
            at += 1;  // a fill byte
            continue;
        }
        if (standsAlone(marker)) {
            at += 2;
            continue;
        }
        const std::size_t length = bigEndian16(bytes, at + 2);
        if (length < 2 || marker == 0xDA) {
            return std::nullopt;  // a broken segment, or the image data before any frame
        }
        if (isStartOfFrame(marker)) {
            if (at + 10 > bytes.size()) {
                return std::nullopt;
            }
            ImageHeader header{static_cast<int>(bigEndian16(bytes, at + 7)),
                               static_cast<int>(bigEndian16(bytes, at + 5))};
            header.decodedBytes =
                std::int64_t{header.width} * header.height * byteAt(bytes, at + 9);
            header.scans = countScans(bytes, at);
            return header;
        }
        at += 2 + length;
    }
    return std::nullopt;
}

}  // namespace

std::optional<ImageHeader> ImageHeader::parse(std::string_view bytes) {
    if (auto png = parsePng(bytes)) {
        return png;
    }
    return parseJpeg(bytes);
}

std::optional<ImageHeader> ImageHeader::check(std::string_view bytes, const std::string& path,
                                              std::string& fault) {
    const auto header = parse(bytes);
    if (!header) {
        fault = path + ": is not a PNG or JPEG picture, or its header is cut short";
        return std::nullopt;
    }
    const std::string size = std::to_string(header->width) + " x " + std::to_string(header->height);
    if (header->width < 1 || header->height < 1) {
        fault = path + ": declares " + size + " pixels, a picture needs at least one";
        return std::nullopt;
    }
    if (header->width > kMaxSide || header->height > kMaxSide) {
        fault = path + ": declares " + size + " pixels, more than the " + std::to_string(kMaxSide) +
                " a side may have";
        return std::nullopt;
    }
    if (std::int64_t{header->width} * header->height > kMaxPixels) {
        fault = path + ": declares " + size + " pixels, more than the " +
                std::to_string(kMaxPixels) + " a picture may have";
        return std::nullopt;
    }
    if (header->decodedBytes > kMaxDecodedBytes) {
        fault = path + ": would take " + std::to_string(header->decodedBytes >> 20) +
                " MiB decoded, more than the " + std::to_string(kMaxDecodedBytes >> 20) +
                " MiB a picture may take";
        return std::nullopt;
    }
    if (header->scans > kMaxJpegScans) {
        fault = path + ": has more than " + std::to_string(kMaxJpegScans) +
                " scans, more than a picture needs (each is another pass of the decoder)";
        return std::nullopt;
    }
    return header;
}

}  // namespace mv
