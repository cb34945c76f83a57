/*
 * Wraps paragraphs greedily into lines of limited width and scales labels down into a box. For one
 * wrap call a single Measure is shared: piecesOf cuts each paragraph into words, or parts of
 * words, and wrap joins them while the joined line still fits. Both steps measure through the same
 * cache, so a string already measured is not rendered again.
 */
#include "core/nodes/TextFit.h"

#include <algorithm>
#include <map>

#include "core/nodes/Label.h"

namespace mv {
namespace {

/// Widths of pieces of text in one font and size, each rendered once.
class Measure {
  public:
    Measure(const std::string& font, float size)
        : _label(Label::createWithTTF("", font, size, TextAlign::Left)) {}

    float width(const std::string& text) {
        if (text.empty() || _label == nullptr) {
            return 0;
        }
        // The insert happens only for a string not seen before, so the label is rendered once per
        // distinct string and repeats cost a map lookup.
        auto [at, added] = _widths.try_emplace(text, 0.0f);
        if (added) {
            _label->setString(text);
            at->second = _label->getContentSize().width;
        }
        return at->second;
    }

  private:
    Label* _label;  // autoreleased
    std::map<std::string, float> _widths;
};

/// The UTF-8 characters of `word`.
std::vector<std::string> charactersOf(const std::string& word) {
    std::vector<std::string> characters;
    for (size_t i = 0; i < word.size();) {
        size_t next = i + 1;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so E4 B8 AD stays together as one
        // three-byte piece.
        while (next < word.size() && (static_cast<unsigned char>(word[next]) & 0xC0) == 0x80) {
            ++next;
        }
        characters.push_back(word.substr(i, next - i));
        i = next;
    }
    return characters;
}

/// The words of `text` (split at blanks); a word wider than `width` comes in
/// pieces of whole characters that fit.
std::vector<std::string> piecesOf(const std::string& text, float width, Measure& measure) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start < text.size()) {
        // Without a further blank, find returns npos and min turns it into the text's length;
        // start then passes the end and the loop stops.
        const size_t end = std::min(text.find(' ', start), text.size());
        const std::string word = text.substr(start, end - start);
        start = end + 1;
        if (word.empty()) {
            continue;
        }
        if (measure.width(word) <= width) {
            pieces.push_back(word);
            continue;
        }
        std::string piece;
        for (const std::string& character : charactersOf(word)) {
            // An empty piece takes its first character unmeasured, so a character wider than the
            // limit still gets a line of its own and no empty piece is pushed.
            if (!piece.empty() && measure.width(piece + character) > width) {
                pieces.push_back(piece);
                piece.clear();
            }
            piece += character;
        }
        pieces.push_back(piece);
    }
    return pieces;
}

}  // namespace

void TextFit::shrinkInto(Label* label, float width, float height) {
    if (label == nullptr) {
        return;
    }
    const Size size = label->getContentSize();
    float scale = 1.0f;
    // The smaller ratio wins: a 200 by 50 label in a 100 by 40 box gives 0.5 and 0.8, so it is
    // scaled by 0.5.
    if (size.width > width && size.width > 0) {
        scale = std::min(scale, width / size.width);
    }
    if (size.height > height && size.height > 0) {
        scale = std::min(scale, height / size.height);
    }
    label->setScale(scale);
}

std::string TextFit::wrap(const std::vector<std::string>& paragraphs, const std::string& font,
                          float size, float width) {
    Measure measure(font, size);
    std::string out;
    for (const std::string& paragraph : paragraphs) {
        if (!out.empty()) {
            out += "\n\n";
        }
        std::string line;
        for (const std::string& piece : piecesOf(paragraph, width, measure)) {
            // The joined line is measured as a whole, so the blank's width counts too.
            const std::string longer = line.empty() ? piece : line + " " + piece;
            if (!line.empty() && measure.width(longer) > width) {
                out += line + "\n";
                line = piece;
            } else {
                line = longer;
            }
        }
        out += line;
    }
    return out;
}

}  // namespace mv
