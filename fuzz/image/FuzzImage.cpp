// Fuzz entry: arbitrary bytes as a picture's header. The size, the decoded
// bytes and the JPEG's scans are read without reading past the bytes, and the
// limit check agrees with them.

#include "FuzzImage.h"

#include <cstdint>
#include <string>
#include <string_view>

#include "common/FuzzCheck.h"
#include "system/ImageHeader.h"

int fuzzImage(const std::uint8_t* data, std::size_t size) {
    // A copy of exactly `size` bytes, so that reading past them is an ASan report.
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string_view view(bytes);
    const auto header = mv::ImageHeader::parse(view);
    std::string fault;
    const auto checked = mv::ImageHeader::check(view, "fuzz.png", fault);
    if (!header) {
        fuzzCheck(!checked && !fault.empty(), "bytes without a size passed the check");
        return 0;
    }
    fuzzCheck(header->width >= 0 && header->height >= 0, "a negative size");
    const bool within =
        header->width >= 1 && header->height >= 1 && header->width <= mv::ImageHeader::kMaxSide &&
        header->height <= mv::ImageHeader::kMaxSide &&
        std::int64_t{header->width} * header->height <= mv::ImageHeader::kMaxPixels &&
        header->decodedBytes <= mv::ImageHeader::kMaxDecodedBytes &&
        header->scans <= mv::ImageHeader::kMaxJpegScans;
    fuzzCheck(header->decodedBytes >= 0 && header->scans >= 0, "a negative cost");
    fuzzCheck(checked.has_value() == within, "the check disagrees with the limits");
    fuzzCheck(checked.has_value() == fault.empty(), "a refusal without a reason");
    fuzzCheck(fault.empty() || fault.rfind("fuzz.png: ", 0) == 0, "a refusal that names no file");
    if (checked) {
        fuzzCheck(checked->width == header->width && checked->height == header->height,
                  "the check changed the size");
    }
    return 0;
}
