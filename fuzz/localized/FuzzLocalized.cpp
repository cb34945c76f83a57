/*
 * Treats arbitrary bytes as a language file and holds LocalizedTextParser against a simple model
 * built here. The whole-file parse must yield the same pairs as cutting the content at line feeds
 * and handing each piece to parseLine, and isValidUtf8 must agree with a decoder that judges code
 * point values. The pairs from the first parse then drive the checks on single pairs and on
 * lookups by key.
 */
#include "FuzzLocalized.h"

#include <map>
#include <string>
#include <string_view>

#include "common/FuzzCheck.h"
#include "platform/LocalizedTextParser.h"
#include "platform/Utf8.h"

namespace {

// A second, independent UTF-8 check: decode each sequence in full and reject
// overlong forms, surrogates and values past U+10FFFF by the decoded value.
bool referenceUtf8(std::string_view text) {
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t length = 0;
        char32_t value = 0;
        char32_t smallest = 0;
        if (lead < 0x80) {
            length = 1;
            value = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            length = 2;
            value = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            value = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            value = lead & 0x07;
            smallest = 0x10000;
        } else {
            return false;
        }
        // Comparing with the bytes left refuses a sequence cut off by the end of the text before
        // text[i + k] could read past it.
        if (text.size() - i < length) {
            return false;
        }
        for (size_t k = 1; k < length; ++k) {
            const auto c = static_cast<unsigned char>(text[i + k]);
            if ((c & 0xC0) != 0x80) {
                return false;
            }
            value = (value << 6) | (c & 0x3F);
        }
        // The bytes C0 80 decode to 0, below the 0x80 a two-byte form must reach, so they count as
        // overlong; ED A0 80 decodes to 0xD800, a surrogate.
        if (value < smallest || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

// What a file should yield, rebuilt line by line from parseLine.
LocalizedTextParser::Result lineByLine(std::string_view content, std::string_view key) {
    LocalizedTextParser::Result result;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        // A last line without a line feed runs to the end of the content; start then becomes size
        // + 1, which ends the loop.
        end = end == std::string_view::npos ? content.size() : end;
        if (auto pair = LocalizedTextParser::parseLine(content.substr(start, end - start))) {
            // A repeated key has two outcomes: the answer is overwritten, so the last line wins,
            // while emplace keeps the first text. If the requested key has text 1 and later 2,
            // answer is 2 and texts holds 1.
            if (pair->first == key) {
                result.answer = pair->second;
            }
            result.texts.emplace(pair->first, pair->second);
        }
        start = end + 1;
    }
    return result;
}

void checkPair(std::string_view content, const std::string& key, const std::string& text) {
    fuzzCheck(key.find('\n') == std::string::npos, "a key holds a line feed");
    fuzzCheck(key.empty() || (key.front() != '"' && key.back() != '"'),
              "a key keeps a double quote at an end");
    fuzzCheck(text.empty() || (text.front() != '"' && text.back() != '"'),
              "a text keeps a double quote at an end");
    fuzzCheck(content.find(key) != std::string_view::npos, "a key is not part of the file");
    fuzzCheck(text.size() < content.size(), "a text is longer than its file");
    fuzzCheck(isValidUtf8(key) == referenceUtf8(key), "UTF-8 checks disagree on a key");
    fuzzCheck(isValidUtf8(text) == referenceUtf8(text), "UTF-8 checks disagree on a text");
}

void checkLookup(std::string_view content, const std::string& key,
                 const std::map<std::string, std::string>& texts) {
    // The pairs passed in come from a parse that asked for "close", so comparing them with this
    // parse shows that the key affects only the answer.
    const LocalizedTextParser::Result parsed = LocalizedTextParser::parse(content, key);
    const LocalizedTextParser::Result expected = lineByLine(content, key);
    fuzzCheck(parsed.texts == texts, "the pairs depend on the requested key");
    fuzzCheck(parsed.answer == expected.answer, "the answer is not the last line of the key");
    fuzzCheck(texts.count(key) != 0 || parsed.answer.empty(), "an answer for a missing key");
}

}  // namespace

int fuzzLocalized(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    fuzzCheck(isValidUtf8(content) == referenceUtf8(content), "UTF-8 checks disagree on a file");
    const LocalizedTextParser::Result parsed = LocalizedTextParser::parse(content, "close");
    fuzzCheck(parsed.texts == lineByLine(content, "close").texts,
              "parse and parseLine disagree on the pairs");
    for (const auto& [key, text] : parsed.texts) {
        checkPair(content, key, text);
    }
    // An empty map has no first or last element to read. Trying just the two ends of the key order
    // bounds the cost at two lookups however many pairs there are; with one pair both use the same
    // key.
    if (!parsed.texts.empty()) {
        checkLookup(content, parsed.texts.begin()->first, parsed.texts);
        checkLookup(content, parsed.texts.rbegin()->first, parsed.texts);
    }
    return 0;
}
