/*
 * Turns the text of a tile layer into 32-bit tile values. Csv text is parsed straight into values,
 * while base64 text becomes bytes, is inflated if compressed, and is then joined four bytes at a
 * time. Each step stops at its first fault with a message and returns false, which decode passes
 * on. Both routes end by comparing the number of tiles with the expected one, which also caps how
 * far compressed data may inflate. After a failure the output may hold partial results, so it is
 * meaningful only when decode returns true.
 */
#include "tilemap/TmxDataDecoder.h"

#include <zlib.h>

#include <array>
#include <limits>

namespace mv {

namespace {

constexpr std::size_t kBytesPerTile = 4;

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string tileCountMessage(std::size_t found, std::size_t expected) {
    return "data has " + std::to_string(found) + " tiles, expected " + std::to_string(expected);
}

// Maps a base64 character to its 6-bit value; -1 for anything else.
int base64Value(char c) {
    if (c >= 'A' && c <= 'Z')
        return c - 'A';
    if (c >= 'a' && c <= 'z')
        return c - 'a' + 26;
    if (c >= '0' && c <= '9')
        return c - '0' + 52;
    if (c == '+')
        return 62;
    if (c == '/')
        return 63;
    return -1;
}

}  // namespace

// The encoding and compression names are checked before any text is decoded, so an unsupported
// format is reported as such and not as damaged data. An empty compression name means plain bytes.
bool TmxDataDecoder::decode(std::string_view text, std::string_view encoding,
                            std::string_view compression, std::size_t expectedTiles,
                            std::vector<std::uint32_t>& gids, std::string& error) {
    if (encoding == "csv") {
        if (!compression.empty()) {
            error = "csv data cannot be compressed";
            return false;
        }
        return decodeCsv(text, expectedTiles, gids, error);
    }
    if (encoding != "base64") {
        error = "unknown data encoding \"" + std::string(encoding) + "\"";
        return false;
    }
    if (compression == "zstd") {
        error = "zstd compression is not supported; save the map with zlib, gzip or csv";
        return false;
    }
    if (!compression.empty() && compression != "zlib" && compression != "gzip") {
        error = "unknown data compression \"" + std::string(compression) + "\"";
        return false;
    }
    std::vector<std::uint8_t> bytes;
    if (!decodeBase64(text, bytes, error)) {
        return false;
    }
    if (!compression.empty()) {
        // The bytes move to a second vector because inflate overwrites its output, and input and
        // output must not share storage.
        std::vector<std::uint8_t> packed = std::move(bytes);
        if (!inflate(packed, compression == "gzip", expectedTiles * kBytesPerTile, bytes, error)) {
            return false;
        }
    }
    return bytesToGids(bytes, expectedTiles, gids, error);
}

bool TmxDataDecoder::decodeCsv(std::string_view text, std::size_t expectedTiles,
                               std::vector<std::uint32_t>& gids, std::string& error) {
    gids.clear();
    gids.reserve(expectedTiles);
    std::size_t count = 0;
    std::size_t pos = 0;
    const auto skipSpace = [&] {
        while (pos < text.size() && isSpace(text[pos]))
            ++pos;
    };
    skipSpace();
    while (pos < text.size()) {
        std::uint64_t value = 0;
        const std::size_t start = pos;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            value = value * 10 + static_cast<std::uint64_t>(text[pos] - '0');
            // Testing after each digit keeps the 64-bit value below 43 billion, so it cannot wrap
            // however long the number is. 4294967295 passes and 4294967296 is refused.
            if (value > std::numeric_limits<std::uint32_t>::max()) {
                error = "csv value at tile " + std::to_string(count) + " is too large";
                return false;
            }
            ++pos;
        }
        skipSpace();
        // Space was skipped before start was set, so pos equals start only when no digit was read,
        // as with "-5" or an empty field between two commas. The second test refuses "12 34",
        // where a comma is missing.
        if (pos == start || (pos < text.size() && text[pos] != ',')) {
            // At most 16 characters are quoted, which keeps the message short even if the rest of
            // the data is one long run.
            const std::size_t end = std::min(text.size(), start + 16);
            error = "bad csv value at tile " + std::to_string(count) + ": \"" +
                    std::string(text.substr(start, end - start)) + "\"";
            return false;
        }
        // Keep counting past the end so the message can say how long the data was.
        if (count < expectedTiles) {
            gids.push_back(static_cast<std::uint32_t>(value));
        }
        ++count;
        if (pos < text.size()) {
            ++pos;  // the comma; a single trailing comma is tolerated
            skipSpace();
        }
    }
    // Empty text arrives here with a count of 0, so it passes only when no tiles are expected.
    if (count != expectedTiles) {
        error = tileCountMessage(count, expectedTiles);
        return false;
    }
    return true;
}

bool TmxDataDecoder::decodeBase64(std::string_view text, std::vector<std::uint8_t>& bytes,
                                  std::string& error) {
    bytes.clear();
    bytes.reserve(text.size() / 4 * 3);
    std::array<int, 4> quad{};
    std::size_t filled = 0;
    std::size_t padding = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (isSpace(c)) {
            continue;
        }
        const int value = base64Value(c);
        // Padding may only close the last group; nothing but '=' may follow it.
        const bool padOk = c == '=' && filled >= 2;
        if ((value < 0 && !padOk) || (value >= 0 && padding > 0)) {
            error = "bad base64 data at character " + std::to_string(i);
            return false;
        }
        if (c == '=') {
            ++padding;
        }
        // A padding character fills its place with zero bits, so the group can be assembled like a
        // full one.
        quad[filled++] = value < 0 ? 0 : value;
        if (filled < 4) {
            continue;
        }
        // Four 6-bit values form 24 bits, read out as three bytes from the top. "TWFu" gives 19,
        // 22, 5 and 46, which become the bytes 77, 97 and 110.
        const std::uint32_t bits = (static_cast<std::uint32_t>(quad[0]) << 18) |
                                   (static_cast<std::uint32_t>(quad[1]) << 12) |
                                   (static_cast<std::uint32_t>(quad[2]) << 6) |
                                   static_cast<std::uint32_t>(quad[3]);
        // One '=' leaves two bytes and two leave one. Since '=' is accepted only from the third
        // place on, a group cannot hold more than two.
        const std::size_t keep = 3 - padding;
        for (std::size_t k = 0; k < keep; ++k) {
            bytes.push_back(static_cast<std::uint8_t>(bits >> (16 - 8 * k)));
        }
        filled = 0;
        if (padding > 0) {
            padding = 3;  // marks the data as closed: any further character is bad
        }
    }
    if (filled != 0) {
        error = "bad base64 data: its length is not a multiple of four";
        return false;
    }
    return true;
}

bool TmxDataDecoder::inflate(const std::vector<std::uint8_t>& packed, bool gzip, std::size_t limit,
                             std::vector<std::uint8_t>& bytes, std::string& error) {
    const char* const kind = gzip ? "gzip" : "zlib";
    // zlib counts its input in uInt, which can be narrower than size_t; a larger size would be cut
    // short by the cast below.
    if (packed.size() > std::numeric_limits<uInt>::max()) {
        error = std::string(kind) + " data is too large";
        return false;
    }
    z_stream stream{};
    // Adding 16 to the window bits tells zlib to expect a gzip wrapper instead of a zlib one.
    if (inflateInit2(&stream, gzip ? MAX_WBITS + 16 : MAX_WBITS) != Z_OK) {
        error = std::string("cannot start the ") + kind + " decoder";
        return false;
    }
    // One spare byte shows a stream that would inflate past the declared size.
    bytes.assign(limit + 1, 0);
    stream.next_in = const_cast<Bytef*>(packed.data());
    stream.avail_in = static_cast<uInt>(packed.size());
    stream.next_out = bytes.data();
    stream.avail_out = static_cast<uInt>(bytes.size());
    // The whole input and all the output space are supplied at once, so a complete stream that
    // fits ends in this single call with Z_STREAM_END.
    const int result = ::inflate(&stream, Z_FINISH);
    const std::size_t produced = stream.total_out;
    // The message is copied while the stream is still open, before inflateEnd releases its state.
    const std::string detail = stream.msg != nullptr ? std::string(" (") + stream.msg + ")" : "";
    inflateEnd(&stream);
    // This test comes before the result check because a stream that runs out of room also fails to
    // reach Z_STREAM_END, and would otherwise be reported as broken or truncated.
    if (produced > limit) {
        error = std::string(kind) + " data inflates past the declared " + std::to_string(limit) +
                " bytes";
        return false;
    }
    if (result != Z_STREAM_END) {
        error = std::string("broken or truncated ") + kind + " data" + detail;
        return false;
    }
    // Drops the spare byte and any unused tail. Output shorter than the limit is accepted here and
    // reported by bytesToGids as a wrong size or tile count.
    bytes.resize(produced);
    return true;
}

bool TmxDataDecoder::bytesToGids(const std::vector<std::uint8_t>& bytes, std::size_t expectedTiles,
                                 std::vector<std::uint32_t>& gids, std::string& error) {
    // The division below would hide a remainder: 10 bytes would pass as 2 tiles.
    if (bytes.size() % kBytesPerTile != 0) {
        error = "data has " + std::to_string(bytes.size()) +
                " bytes, which is not a whole number of 4-byte tiles";
        return false;
    }
    const std::size_t count = bytes.size() / kBytesPerTile;
    if (count != expectedTiles) {
        error = tileCountMessage(count, expectedTiles);
        return false;
    }
    gids.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint8_t* p = &bytes[i * kBytesPerTile];
        // The low byte comes first whatever the byte order of the machine: 1, 2, 0, 0 gives 513.
        // Each byte is widened before its shift so that the top one does not run into the sign bit
        // of an int.
        gids[i] = static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
                  (static_cast<std::uint32_t>(p[2]) << 16) |
                  (static_cast<std::uint32_t>(p[3]) << 24);
    }
    return true;
}

}  // namespace mv
