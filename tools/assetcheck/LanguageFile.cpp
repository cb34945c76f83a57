/*
 * Turns the content of a language file into a map of texts, and UTF-8 bytes into code points.
 * parse() cuts the content into lines and keeps what parseLine() accepts, while decodeUtf8() works
 * on its own and rejects the whole text at the first bad byte. No state is kept between calls.
 */
#include "LanguageFile.h"

#include <sstream>

namespace morvanta::tools {

namespace {

// Bytes that follow a lead byte; -1 when the byte cannot start a character.
int continuationBytes(unsigned char lead) {
    if (lead < 0x80) {
        return 0;
    }
    // 0x80 to 0xBF only continue a character, and 0xC0 and 0xC1 could only start overlong forms.
    if (lead < 0xC2) {
        return -1;
    }
    if (lead < 0xE0) {
        return 1;
    }
    if (lead < 0xF0) {
        return 2;
    }
    // A lead byte above 0xF4 would give a value past U+10FFFF.
    return lead <= 0xF4 ? 3 : -1;
}

}  // namespace

std::string LanguageFile::trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<std::pair<std::string, std::string>> LanguageFile::parseLine(
    const std::string& line) {
    // The first "=" splits the line, so a later one stays in the text. Comment marks are looked
    // for in the whole line, quoted text included.
    const auto eq = line.find('=');
    if (line.empty() || eq == std::string::npos || line.find("/*") != std::string::npos ||
        line.find("//") != std::string::npos) {
        return std::nullopt;
    }
    // The character just before "=" is dropped, as the game does.
    std::string key = trim(eq == 0 ? line : line.substr(0, eq - 1));
    std::string text = trim(line.substr(eq + 1));
    // A string of nothing but quotes ends up empty: the search gives npos, the first erase removes
    // everything, and npos + 1 wraps to 0 in the second.
    key.erase(0, key.find_first_not_of('"'));
    key.erase(key.find_last_not_of('"') + 1);
    text.erase(0, text.find_first_not_of('"'));
    // Semicolons go before the closing quote because they stand outside it: Play"; becomes Play"
    // and then Play.
    text.erase(text.find_last_not_of(';') + 1);
    text.erase(text.find_last_not_of('"') + 1);
    // A backslash followed by the letter n becomes one real line break, and the search resumes
    // just after it.
    for (auto at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        text.replace(at, 2, "\n");
    }
    return std::pair{key, text};
}

std::map<std::string, std::string> LanguageFile::parse(const std::string& content) {
    std::map<std::string, std::string> texts;
    std::istringstream lines(content);
    for (std::string line; std::getline(lines, line);) {
        if (auto pair = parseLine(line)) {
            // emplace() leaves an existing key alone, so the first of two lines with the same key
            // wins.
            texts.emplace(std::move(*pair));
        }
    }
    return texts;
}

std::optional<std::u32string> LanguageFile::decodeUtf8(const std::string& text) {
    std::u32string out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int extra = continuationBytes(lead);
        // The last byte of the character must still lie inside the text, so one cut off at the end
        // is refused before it is read.
        if (extra < 0 || i + static_cast<std::size_t>(extra) >= text.size()) {
            return std::nullopt;
        }
        // The mask keeps the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
        // three further bytes. For C3 A9 the lead gives 3, and 3 << 6 | 0x29 is U+00E9.
        char32_t code = extra == 0 ? lead : lead & (0x3Fu >> extra);
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0u) != 0x80u) {
                return std::nullopt;
            }
            code = (code << 6) | (next & 0x3Fu);
        }
        // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
        constexpr char32_t kMinimum[] = {0, 0x80, 0x800, 0x10000};
        // E0 80 80 passes the byte tests but decodes to 0, below the 0x800 a three-byte form must
        // reach.
        if (code < kMinimum[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            return std::nullopt;
        }
        out.push_back(code);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}

}  // namespace morvanta::tools
