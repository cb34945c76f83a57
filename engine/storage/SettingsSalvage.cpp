#include "storage/SettingsSalvage.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <optional>

namespace mv {
namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The length of the valid UTF-8 sequence at `at`, 0 when it is not one.
std::size_t utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    std::size_t length = lead < 0x80   ? 1
                         : lead < 0xC2 ? 0
                         : lead < 0xE0 ? 2
                         : lead < 0xF0 ? 3
                         : lead < 0xF5 ? 4
                                       : 0;
    if (length == 0 || at + length > text.size()) {
        return 0;
    }
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) {
            return 0;
        }
    }
    const unsigned second = length > 1 ? byte(at + 1) : 0;
    const bool overlong = (lead == 0xE0 && second < 0xA0) || (lead == 0xF0 && second < 0x90);
    const bool surrogate = lead == 0xED && second >= 0xA0;
    const bool tooLarge = lead == 0xF4 && second >= 0x90;
    return overlong || surrogate || tooLarge ? 0 : length;
}

void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

/// Walks the text once, member by member.
class Reader {
  public:
    explicit Reader(std::string_view text) : _text(text) {}

    SalvagedSettings read() {
        skipByteOrderMark();
        skipSpace();
        if (atEnd() || _text[_at] != '{') {
            _result.dropped += atEnd() ? 0 : 1;
            return _result;
        }
        ++_at;
        readMembers();
        return _result;
    }

  private:
    bool atEnd() const { return _at >= _text.size(); }
    char peek() const { return _text[_at]; }

    void skipByteOrderMark() {
        if (_text.substr(0, 3) == "\xEF\xBB\xBF") {
            _at = 3;
        }
    }
    void skipSpace() {
        while (!atEnd() && isSpace(peek())) {
            ++_at;
        }
    }

    void readMembers() {
        for (;;) {
            skipSpace();
            if (atEnd()) {
                return;  // cut short: what was read whole is kept
            }
            if (peek() == '}') {
                ++_at;
                skipSpace();
                _result.complete = _result.dropped == 0 && atEnd();
                return;
            }
            if (peek() == ',') {
                ++_at;  // a stray or doubled comma drops nothing
                continue;
            }
            if (peek() != '"' || !readMember()) {
                ++_result.dropped;
                skipToNextMember();
            }
        }
    }

    // One "key": value member; false when it cannot be read (the caller then
    // skips to the next member).
    bool readMember() {
        std::optional<std::string> key = readString();
        skipSpace();
        if (atEnd() || peek() != ':') {
            return false;
        }
        ++_at;
        skipSpace();
        if (atEnd()) {
            return false;
        }
        std::optional<SettingsValue> value;
        bool whole = false;
        const char c = peek();
        if (c == 't' || c == 'f' || c == 'n') {
            whole = readLiteral(value);
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            whole = readNumber(value);
        } else if (c == '"') {
            whole = readString().has_value();
        } else if (c == '[' || c == '{') {
            whole = skipNested();
        }
        skipSpace();
        if (!whole || (!atEnd() && peek() != ',' && peek() != '}')) {
            return false;  // a bad value, or something that is no JSON after it
        }
        if (!key) {
            ++_result.dropped;  // a bad byte in the key: only this member goes
            return true;
        }
        store(*key, value);
        return true;
    }

    void store(const std::string& key, const std::optional<SettingsValue>& value) {
        if (value) {
            _result.values[key] = *value;
        } else {
            _result.values.erase(key);  // a later value that cannot be stored wins, as in JSON
        }
    }

    bool readLiteral(std::optional<SettingsValue>& value) {
        for (const auto& [word, result] :
             {std::pair{std::string_view("true"), 1}, std::pair{std::string_view("false"), 0},
              std::pair{std::string_view("null"), -1}}) {
            if (_text.substr(_at, word.size()) == word) {
                _at += word.size();
                if (result >= 0) {
                    value = SettingsValue{true, result};
                }
                return true;
            }
        }
        return false;
    }

    // A JSON number; taken only when it is a 32-bit integer and something
    // that may follow a number comes after it (not the end of the text).
    bool readNumber(std::optional<SettingsValue>& value) {
        const std::size_t start = _at;
        if (peek() == '-') {
            ++_at;
        }
        const std::size_t digits = _at;
        if (!digitRun() || (_text[digits] == '0' && _at - digits > 1)) {
            return false;
        }
        const std::size_t integerEnd = _at;
        if (!atEnd() && peek() == '.') {
            ++_at;
            if (!digitRun()) {
                return false;
            }
        }
        if (!atEnd() && (peek() == 'e' || peek() == 'E')) {
            ++_at;
            if (!atEnd() && (peek() == '+' || peek() == '-')) {
                ++_at;
            }
            if (!digitRun()) {
                return false;
            }
        }
        if (atEnd()) {
            return false;  // the cut may have taken digits
        }
        std::int64_t number = 0;
        const char* end = _text.data() + integerEnd;
        const auto [stop, error] = std::from_chars(_text.data() + start, end, number);
        if (_at == integerEnd && error == std::errc() && stop == end &&
            number >= std::numeric_limits<std::int32_t>::min() &&
            number <= std::numeric_limits<std::int32_t>::max()) {
            value = SettingsValue{false, static_cast<int>(number)};
        }
        return true;
    }

    // Steps over digits; false when there is none.
    bool digitRun() {
        const std::size_t first = _at;
        while (!atEnd() && peek() >= '0' && peek() <= '9') {
            ++_at;
        }
        return _at > first;
    }

    // A string from its opening quote; its decoded text, or nothing when it
    // holds a bad byte, a control character or a bad escape. Either way it
    // stops after the closing quote; false-y at the end of the text.
    std::optional<std::string> readString() {
        ++_at;
        std::string out;
        bool good = true;
        while (!atEnd()) {
            const char c = peek();
            if (c == '"') {
                ++_at;
                return good ? std::optional<std::string>(out) : std::nullopt;
            }
            if (c == '\\') {
                good = readEscape(out) && good;
                continue;
            }
            if (static_cast<unsigned char>(c) < 0x20) {
                good = false;
                ++_at;
                continue;
            }
            const std::size_t length = utf8Length(_text, _at);
            if (length == 0) {
                good = false;
                ++_at;
                continue;
            }
            out.append(_text.substr(_at, length));
            _at += length;
        }
        _at = _text.size();
        return std::nullopt;  // the end came first
    }

    bool readEscape(std::string& out) {
        ++_at;
        if (atEnd()) {
            return false;
        }
        const char c = peek();
        ++_at;
        switch (c) {
            case '"':
                out += '"';
                return true;
            case '\\':
                out += '\\';
                return true;
            case '/':
                out += '/';
                return true;
            case 'b':
                out += '\b';
                return true;
            case 'f':
                out += '\f';
                return true;
            case 'n':
                out += '\n';
                return true;
            case 'r':
                out += '\r';
                return true;
            case 't':
                out += '\t';
                return true;
            case 'u':
                return readUnicodeEscape(out);
            default:
                return false;
        }
    }

    std::optional<std::uint32_t> hex4() {
        if (_at + 4 > _text.size()) {
            _at = _text.size();
            return std::nullopt;
        }
        std::uint32_t code = 0;
        const auto [end, error] =
            std::from_chars(_text.data() + _at, _text.data() + _at + 4, code, 16);
        if (error != std::errc() || end != _text.data() + _at + 4) {
            return std::nullopt;
        }
        _at += 4;
        return code;
    }

    bool readUnicodeEscape(std::string& out) {
        const std::optional<std::uint32_t> high = hex4();
        if (!high || (*high >= 0xDC00 && *high <= 0xDFFF)) {
            return false;
        }
        if (*high < 0xD800 || *high > 0xDBFF) {
            appendUtf8(out, *high);
            return true;
        }
        if (_text.substr(_at, 2) != "\\u") {
            return false;
        }
        _at += 2;
        const std::optional<std::uint32_t> low = hex4();
        if (!low || *low < 0xDC00 || *low > 0xDFFF) {
            return false;
        }
        appendUtf8(out, 0x10000 + ((*high - 0xD800) << 10) + (*low - 0xDC00));
        return true;
    }

    // An array or object value, skipped with a counter (no recursion);
    // false when the end of the text comes before its close.
    bool skipNested() {
        std::size_t depth = 0;
        while (!atEnd()) {
            const char c = peek();
            if (c == '"') {
                readString();
                continue;
            }
            ++_at;
            if (c == '[' || c == '{') {
                ++depth;
            } else if ((c == ']' || c == '}') && --depth == 0) {
                return true;
            }
        }
        return false;
    }

    // After a member that cannot be read: on to the next comma or the close
    // of the object, stepping over strings and nested values.
    void skipToNextMember() {
        while (!atEnd()) {
            const char c = peek();
            if (c == ',' || c == '}') {
                return;
            }
            if (c == '"') {
                readString();
            } else if (c == '[' || c == '{') {
                skipNested();
            } else {
                ++_at;
            }
        }
    }

    std::string_view _text;
    std::size_t _at = 0;
    SalvagedSettings _result;
};

}  // namespace

SalvagedSettings SettingsSalvage::read(std::string_view text) {
    return Reader(text).read();
}

}  // namespace mv
