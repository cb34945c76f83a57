#pragma once
// Turns the text of a layer's <data> element into raw GIDs.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace mv {

/// Decoder for the csv and base64 (plain, zlib, gzip) tile encodings.
class TmxDataDecoder {
  public:
    /// Decodes `text` into exactly `expectedTiles` raw GIDs (flip flags still set).
    /// On failure returns false and describes the fault in `error`.
    static bool decode(std::string_view text, std::string_view encoding,
                       std::string_view compression, std::size_t expectedTiles,
                       std::vector<std::uint32_t>& gids, std::string& error);

  private:
    static bool decodeCsv(std::string_view text, std::size_t expectedTiles,
                          std::vector<std::uint32_t>& gids, std::string& error);
    static bool decodeBase64(std::string_view text, std::vector<std::uint8_t>& bytes,
                             std::string& error);
    static bool inflate(const std::vector<std::uint8_t>& packed, bool gzip, std::size_t limit,
                        std::vector<std::uint8_t>& bytes, std::string& error);
    static bool bytesToGids(const std::vector<std::uint8_t>& bytes, std::size_t expectedTiles,
                            std::vector<std::uint32_t>& gids, std::string& error);
};

}  // namespace mv
