// The tile data decoder on its own: base64 framing and csv layout details.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tilemap/TmxDataDecoder.h"

namespace {

using mv::TmxDataDecoder;

// The expected GIDs also supply the tile count handed to the decoder.
struct Good {
    const char* label;
    std::string text;
    const char* encoding;
    std::vector<std::uint32_t> gids;
};

TEST(TmxDataDecoderTest, AcceptedLayouts) {
    // Twelve base64 characters with one pad hold 8 bytes, that is two 4-byte tiles. One comma
    // after the last csv value is tolerated. 4294967295 is the largest 32-bit value and must come
    // back whole, with its flag bits.
    const Good cases[] = {
        {"two tiles, one pad", "AQAAAAIAAAA=", "base64", {1, 2}},
        {"line breaks inside", "\n  AQAA\r\n  AAIAAAA=\n", "base64", {1, 2}},
        {"csv across lines", "\n1,2,\n3,4\n", "csv", {1, 2, 3, 4}},
        {"csv spaces around commas", " 1 , 2 ,3, 4 ", "csv", {1, 2, 3, 4}},
        {"csv trailing comma", "1,2,3,4,", "csv", {1, 2, 3, 4}},
        {"csv keeps flip flags", "4294967295,0,0,1", "csv", {4294967295u, 0, 0, 1}},
    };
    for (const Good& c : cases) {
        std::vector<std::uint32_t> gids;
        std::string error;
        EXPECT_TRUE(TmxDataDecoder::decode(c.text, c.encoding, "", c.gids.size(), gids, error))
            << c.label << ": " << error;
        EXPECT_EQ(gids, c.gids) << c.label;
    }
}

TEST(TmxDataDecoderTest, RefusedLayouts) {
    struct Bad {
        const char* label;
        std::string text;
        const char* encoding;
        std::size_t expected;
    };
    // The counts are given so that the layout is at fault: dropping the space in "1,2 3,4" would
    // leave 1, 23 and 4, just the three tiles expected. The two padded groups hold 4 bytes each,
    // again the expected two tiles. A second comma at the end leaves an empty field.
    const Bad cases[] = {
        {"data after padding", "AQAAAA==AQAAAA==", "base64", 2},
        {"three pads", "AQAAA===", "base64", 1},
        {"csv two commas at the end", "1,2,3,4,,", "csv", 4},
        {"csv space inside a number", "1,2 3,4", "csv", 3},
        {"csv hex", "0x1", "csv", 1},
    };
    for (const Bad& c : cases) {
        std::vector<std::uint32_t> gids;
        std::string error;
        EXPECT_FALSE(TmxDataDecoder::decode(c.text, c.encoding, "", c.expected, gids, error))
            << c.label;
        // A refusal has to come with an error text, whatever its wording.
        EXPECT_FALSE(error.empty()) << c.label;
    }
}

}  // namespace
