/*
 * Cuts a language file into lines, turns each usable line into a key and a text, and collects them
 * in a map while watching for one requested key. The trimming helpers only narrow views into the
 * caller's content, so no text is copied until the cleaned pair becomes owned strings. The content
 * must therefore stay alive for the whole parse.
 */
#include "platform/LocalizedTextParser.h"

namespace {

constexpr std::string_view kBlanks = " \t";

}  // namespace

LocalizedTextParser::Result LocalizedTextParser::parse(std::string_view content,
                                                       std::string_view requestedKey) {
    Result result;
    size_t start = 0;
    while (start < content.size()) {
        size_t end = content.find('\n', start);
        if (end == std::string_view::npos) {
            // A last line without a line feed runs to the end; start then becomes size + 1, which
            // ends the loop.
            end = content.size();
        }
        if (auto pair = parseLine(content.substr(start, end - start))) {
            if (pair->first == requestedKey) {
                // The last matching line answers this lookup, the first one fills the cache.
                result.answer = pair->second;
            }
            // emplace keeps the text of a key already present; the move must follow the copy into
            // answer above.
            result.texts.emplace(std::move(pair->first), std::move(pair->second));
        }
        start = end + 1;
    }
    return result;
}

std::optional<std::pair<std::string, std::string>> LocalizedTextParser::parseLine(
    std::string_view line) {
    if (isSkipped(line)) {
        return std::nullopt;
    }
    const size_t equals = line.find('=');
    // The character just before "=" is always dropped; a leading "=" keeps the whole line.
    std::string_view key = equals == 0 ? line : line.substr(0, equals - 1);
    std::string_view text = line.substr(equals + 1);

    key = trimBlanks(key);
    key = stripTrailing(stripLeading(key, '"'), '"');

    text = trimBlanks(text);
    // The semicolon goes before the closing quote because it stands outside it: "Go"; becomes Go";
    // then Go" then Go, while "Go;" keeps its inner semicolon.
    text = stripTrailing(stripTrailing(stripLeading(text, '"'), ';'), '"');
    return std::make_pair(std::string(key), expandLineBreaks(text));
}

bool LocalizedTextParser::isSkipped(std::string_view line) {
    // The last test also guarantees parseLine an equals sign, so its find cannot fail.
    return line.empty() || line.find("/*") != std::string_view::npos ||
           line.find("//") != std::string_view::npos || line.find('=') == std::string_view::npos;
}

std::string_view LocalizedTextParser::trimBlanks(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::string_view LocalizedTextParser::stripLeading(std::string_view text, char c) {
    while (!text.empty() && text.front() == c) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view LocalizedTextParser::stripTrailing(std::string_view text, char c) {
    while (!text.empty() && text.back() == c) {
        text.remove_suffix(1);
    }
    return text;
}

std::string LocalizedTextParser::expandLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}
