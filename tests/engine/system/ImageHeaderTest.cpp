// The size a picture declares, read from its header before any decoding, and
// the limits on it.

#include "system/ImageHeader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Appends the lowest bytes of the value, most significant first, the order PNG and JPEG both use.
// For 736 (0x02E0) in two bytes the shift is 8, then 0, giving 0x02 and 0xE0. Higher bits that do
// not fit are dropped.
std::string bigEndian(uint32_t value, int bytes) {
    std::string out;
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out += static_cast<char>((value >> shift) & 0xff);
    return out;
}

std::string png(uint32_t width, uint32_t height, char bitDepth = 8, char colourType = 6) {
    return std::string("\x89PNG\r\n\x1a\n", 8) + bigEndian(13, 4) + "IHDR" + bigEndian(width, 4) +
           bigEndian(height, 4) + bitDepth + colourType + std::string("\0\0\0", 3);
}

// SOI, an APP0 segment, a comment, then a baseline or progressive frame header.
std::string jpeg(unsigned width, unsigned height, unsigned frameMarker = 0xC0) {
    std::string bytes("\xFF\xD8", 2);
    bytes += std::string("\xFF\xE0", 2) + bigEndian(16, 2) + std::string(14, 'J');
    bytes += std::string("\xFF\xFE", 2) + bigEndian(5, 2) + "abc";
    bytes += std::string("\xFF", 1) + static_cast<char>(frameMarker) + bigEndian(17, 2) + '\x08' +
             bigEndian(height, 2) + bigEndian(width, 2) + '\x03' + std::string(11, '\x01');
    return bytes;
}

// A progressive JPEG of `scans` scans: each a start-of-scan segment and a
// little entropy-coded data holding a stuffed 0xFF and a restart marker
// (neither starts a scan), then the end of the picture.
std::string progressive(unsigned width, unsigned height, int scans) {
    std::string bytes = jpeg(width, height, 0xC2);
    const std::string scan = std::string("\xFF\xDA", 2) + bigEndian(8, 2) +
                             std::string("\x01\x01\x00\x00\x3F\x00", 6) +
                             std::string("\x12\xFF\x00\x34\xFF\xD0\x56", 7);
    for (int i = 0; i < scans; ++i)
        bytes += scan;
    return bytes + std::string("\xFF\xD9", 2);
}

TEST(ImageHeaderTest, ReadsTheDeclaredSizeOfPngAndJpeg) {
    // No case is square, so swapped sides would be noticed.
    const struct {
        const char* label;
        std::string bytes;
        int width;
        int height;
    } cases[] = {
        {"png", png(736, 184), 736, 184},
        {"baseline jpeg", jpeg(1920, 1080), 1920, 1080},
        {"progressive jpeg", jpeg(64, 48, 0xC2), 64, 48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto header = mv::ImageHeader::parse(c.bytes);
        ASSERT_TRUE(header.has_value());
        EXPECT_EQ(header->width, c.width);
        EXPECT_EQ(header->height, c.height);
    }
}

TEST(ImageHeaderTest, NoSizeForOtherOrCutShortBytes) {
    const std::string full = jpeg(10, 10);
    // The PNG is cut to 20 bytes, just after its width; the JPEG loses 14, so it ends after its
    // height. The last two have a scan before any frame header and a segment length of 0, less
    // than the length field itself.
    for (const std::string& bytes :
         {std::string(), std::string("not a picture"), png(10, 10).substr(0, 20),
          full.substr(0, full.size() - 14), std::string("BM\0\0\0\0", 6),
          std::string("\xFF\xD8\xFF\xDA\0\x02", 6), std::string("\xFF\xD8\xFF\xE0\0\x00", 6)}) {
        EXPECT_FALSE(mv::ImageHeader::parse(bytes).has_value()) << bytes.size();
    }
}

TEST(ImageHeaderTest, SizesBeyondTheLimitsAreRefusedNamingFileAndLimit) {
    const struct {
        std::string bytes;
        const char* fault;  // empty: accepted
    } cases[] = {
        {png(4096, 4096), ""},
        {png(8192, 2048), ""},
        {png(20000, 20000), "pic.png: declares 20000 x 20000 pixels, more than the 8192 a side"},
        {png(8193, 1), "more than the 8192 a side may have"},
        {png(8192, 4097), "pic.png: declares 8192 x 4097 pixels, more than the 16777216 a picture"},
        {jpeg(65535, 65535), "declares 65535 x 65535 pixels"},
        {png(0, 10), "a picture needs at least one"},
        {png(0x80000000u, 1), "is not a PNG or JPEG picture"},
        // The decoder's work, counted before it starts.
        {png(4096, 4096, 16, 6), "pic.png: would take 128 MiB decoded, more than the 64 MiB"},
        {png(2048, 2048, 16, 6), ""},
        {png(4096, 4096, 16, 2), "would take 96 MiB decoded"},
        {progressive(4096, 4096, 10), ""},
        {progressive(64, 64, mv::ImageHeader::kMaxJpegScans), ""},
        {progressive(64, 64, mv::ImageHeader::kMaxJpegScans + 1),
         "pic.png: has more than 32 scans, more than a picture needs"},
        {progressive(4096, 4096, 20000), "has more than 32 scans"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        std::string fault;
        const auto header = mv::ImageHeader::check(c.bytes, "pic.png", fault);
        EXPECT_EQ(header.has_value(), std::string(c.fault).empty());
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
}

// The largest sides a PNG may declare, at 8 bytes a pixel, take more bytes than
// 64 bits count: the cost saturates instead of overflowing (undefined, and in
// practice a negative cost).
TEST(ImageHeaderTest, TheDecodedSizeOfTheLargestPngSaturates) {
    for (char colourType : {char{6}, char{2}, char{0}}) {
        const auto header = mv::ImageHeader::parse(png(0x7fffffffu, 0x7fffffffu, 16, colourType));
        ASSERT_TRUE(header.has_value());
        EXPECT_GT(header->decodedBytes, mv::ImageHeader::kMaxDecodedBytes);
    }
}

}  // namespace
