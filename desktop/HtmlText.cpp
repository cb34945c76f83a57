/*
 * Reduces an HTML page to a title and a list of plain paragraphs. read() cuts the source into text
 * and tags and feeds them in order to a BlockReader, which gathers text until a block tag ends it.
 * Entities are decoded only then, on the finished block, so an escaped "&lt;" can never be taken
 * for the start of a tag. This is a light scan and not a full parser: no tree is built, and tags
 * need not be balanced.
 */
#include "HtmlText.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>
#include <utility>

namespace morvanta::desktop {
namespace {

// Elements whose start or end ends a block of text.
constexpr std::array<std::string_view, 14> kBlockTags{"p",  "h1", "h2",  "h3", "h4", "h5", "h6",
                                                      "li", "br", "div", "tr", "ul", "ol", "title"};
// Elements whose content is never text to read.
constexpr std::array<std::string_view, 3> kHiddenTags{"script", "style", "head"};

constexpr std::array<std::pair<std::string_view, std::string_view>, 7> kNamedEntities{{
    {"amp", "&"},
    {"lt", "<"},
    {"gt", ">"},
    {"quot", "\""},
    {"apos", "'"},
    {"nbsp", " "},
    {"shy", ""},
}};

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

/// The UTF-8 bytes of a code point (U+FFFD for one that is no character).
std::string utf8(unsigned long cp) {
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        cp = 0xFFFD;
    }
    // Each further byte carries six bits, and the first byte tells the length. U+20AC takes the
    // three-byte branch and gives E2 82 AC.
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

/// The text an entity name (between '&' and ';') stands for; nothing when unknown.
bool entityText(std::string_view name, std::string& out) {
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        const std::string digits(name.substr(hex ? 2 : 1));
        const char* allowed = hex ? "0123456789abcdefABCDEF" : "0123456789";
        // These checks keep std::stoul() from throwing: there is at least one digit, and seven hex
        // digits are at most 0xFFFFFFF, which fits any unsigned long. They also keep out the signs
        // and blanks that stoul() would accept.
        if (digits.empty() || digits.size() > 7 ||
            digits.find_first_not_of(allowed) != std::string::npos) {
            return false;
        }
        out = utf8(std::stoul(digits, nullptr, hex ? 16 : 10));
        return true;
    }
    for (const auto& [entity, text] : kNamedEntities) {
        if (name == entity) {
            out = text;
            return true;
        }
    }
    return false;
}

/// White space folded to single blanks, none at either end.
std::string folded(const std::string& text) {
    std::string out;
    bool blank = false;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            // A blank is only remembered here and written before the next visible character, so
            // leading and trailing ones vanish: "  a \n b " becomes "a b".
            blank = !out.empty();
            continue;
        }
        if (blank) {
            out += ' ';
            blank = false;
        }
        out += c;
    }
    return out;
}

/// The name of the tag `tag` (between '<' and '>'), lower case, without '/'.
std::string tagName(std::string_view tag) {
    // Skipping the slash gives a closing tag the same name as its opening one: "/P" and "p
    // class=x" both yield "p", and "br/" yields "br".
    size_t start = tag.find_first_not_of("/ ");
    if (start == std::string_view::npos) {
        return "";
    }
    const size_t end = tag.find_first_of(" \t\r\n/>", start);
    return lower(tag.substr(start, end == std::string_view::npos ? end : end - start));
}

template <size_t N>
bool isOneOf(const std::string& name, const std::array<std::string_view, N>& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

/// Collects the blocks of a page as they end.
class BlockReader {
  public:
    void text(std::string_view piece) {
        // A title usually sits inside the hidden head, so its text is let through in spite of the
        // depth.
        if (_hiddenDepth == 0 || _inTitle) {
            _block += piece;
        }
    }
    void tag(std::string_view tag) {
        const std::string name = tagName(tag);
        const bool closing = !tag.empty() && tag.front() == '/';
        if (isOneOf(name, kHiddenTags)) {
            // The clamp keeps a stray closing tag from driving the depth below zero, which would
            // make text() drop what follows.
            _hiddenDepth = std::max(0, _hiddenDepth + (closing ? -1 : 1));
        }
        if (!isOneOf(name, kBlockTags)) {
            return;
        }
        // The gathered text belongs to the previous block tag, so it must be filed before
        // _blockTag changes. An inline tag such as "b" has already returned above and leaves the
        // block whole: "Hel<b>lo</b>" reads "Hello".
        endBlock();
        _inTitle = name == "title" && !closing;
        _blockTag = closing ? "" : name;
    }
    HtmlText::Page finish() {
        // Files the text after the last block tag, which no further tag would end.
        endBlock();
        if (_page.title.empty()) {
            _page.title = _documentTitle;
        }
        return std::move(_page);
    }

  private:
    void endBlock() {
        std::string text = folded(HtmlText::decodeEntities(_block));
        _block.clear();
        if (text.empty()) {
            return;
        }
        if (_blockTag == "title") {
            _documentTitle = std::move(text);
        } else if (_blockTag == "h1" && _page.title.empty()) {
            // Only the first h1 becomes the title; a later one falls through to the paragraphs.
            // The text of a title element waits in _documentTitle and is used only if no h1 was
            // found.
            _page.title = std::move(text);
        } else if (_hiddenDepth == 0) {
            _page.paragraphs.push_back(std::move(text));
        }
    }

    HtmlText::Page _page;
    std::string _block;
    std::string _blockTag;
    std::string _documentTitle;
    int _hiddenDepth = 0;
    bool _inTitle = false;
};

}  // namespace

std::string HtmlText::decodeEntities(const std::string& text) {
    std::string out;
    size_t i = 0;
    while (i < text.size()) {
        const size_t amp = text.find('&', i);
        out.append(text, i, amp == std::string::npos ? std::string::npos : amp - i);
        if (amp == std::string::npos) {
            break;
        }
        const size_t semi = text.find(';', amp);
        std::string replaced;
        // Ten leaves room for a name of nine characters, enough for "#x" and the seven digits
        // entityText() allows.
        if (semi != std::string::npos && semi - amp <= 10 &&
            entityText(std::string_view(text).substr(amp + 1, semi - amp - 1), replaced)) {
            out += replaced;
            i = semi + 1;
        } else {
            // Only the '&' is passed over, so an entity soon after it is still found: in "a & b
            // &lt; c" the first '&' stays as it is and "&lt;" becomes "<". Replaced text is not
            // scanned again, so "&amp;lt;" ends as "&lt;".
            out += '&';
            i = amp + 1;
        }
    }
    return out;
}

HtmlText::Page HtmlText::read(const std::string& html) {
    BlockReader reader;
    size_t i = 0;
    while (i < html.size()) {
        const size_t open = html.find('<', i);
        reader.text(std::string_view(html).substr(i, open == std::string::npos ? open : open - i));
        if (open == std::string::npos) {
            break;
        }
        // Comments are tested before tags because they may hold a '>' of their own. One that is
        // never closed swallows the rest of the page.
        if (html.compare(open, 4, "<!--") == 0) {
            const size_t end = html.find("-->", open + 4);
            i = end == std::string::npos ? html.size() : end + 3;
            continue;
        }
        const size_t close = html.find('>', open);
        if (close == std::string::npos) {
            break;  // a tag cut off at the end: nothing readable follows
        }
        reader.tag(std::string_view(html).substr(open + 1, close - open - 1));
        i = close + 1;
    }
    return reader.finish();
}

}  // namespace morvanta::desktop
