#pragma once
// How a piece of a bad argument or script line is echoed in an error message.

#include <cstddef>
#include <string>

namespace morvanta::desktop {

/// Most characters of a bad argument that an error message repeats.
constexpr std::size_t kMaxShownCharacters = 200;

/// `text` as an error message shows it: control characters as '?', and a text
/// longer than kMaxShownCharacters cut there (never inside a UTF-8 sequence)
/// with "..." and its full length after it.
inline std::string shownText(const std::string& text) {
    std::size_t end = text.size();
    if (end > kMaxShownCharacters) {
        end = kMaxShownCharacters;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            --end;
        }
    }
    std::string shown = text.substr(0, end);
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            c = '?';
        }
    }
    if (end < text.size()) {
        shown += "... (" + std::to_string(text.size()) + " characters)";
    }
    return shown;
}

}  // namespace morvanta::desktop
