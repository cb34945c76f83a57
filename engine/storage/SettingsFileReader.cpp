/*
 * Loads a settings file and reduces its JSON to a flat map of bools and 32-bit integers. `read`
 * gets the bytes from `readWhole` and passes a copy to `parse`, where a SAX handler keeps or drops
 * top-level keys as the parser reports them. The parser gives up at a number too large for a
 * double, so `parse` rewrites that number as a marked string and starts again with a fresh
 * handler.
 */
#include "storage/SettingsFileReader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>
#include <utility>

#include "system/RegularFile.h"

namespace mv {
namespace {

using json = nlohmann::json;

const std::size_t kReadChunk = 64 * 1024;
const int kNumberOverflow = 406;  // the parser's id for a number past the range of a double
// Marks, inside a JSON string, a number the parser could not hold.
const char kOverflowMark = '\x01';

std::string errnoText() {
    return std::strerror(errno);
}

std::string outsideInt(const std::string& text) {
    return "holds " + text + ", outside the 32-bit integer range";
}

/// Collects the top-level keys of an object, each with its value or the
/// reason it cannot be stored. Nested values only count as "not storable".
class FlatSax {
  public:
    SettingsFileContent content;
    std::string topType;            // the JSON type of the whole document
    std::size_t errorPosition = 0;  // where parsing stopped
    std::string errorToken;         // the token it stopped at
    int errorId = 0;                // the parser's error id, 0 when none
    std::string currentKey;

    bool null() { return scalar("null"); }
    bool boolean(bool v) { return accept(SettingsValue{true, v ? 1 : 0}, "boolean"); }
    // The parser sends negative whole numbers here and the others to `number_unsigned`, so both
    // need a range check: -2147483649 is skipped here, 2147483648 there.
    bool number_integer(json::number_integer_t v) {
        if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max())
            return reject(outsideInt(std::to_string(v)), "number");
        return accept(SettingsValue{false, static_cast<int>(v)}, "number");
    }
    bool number_unsigned(json::number_unsigned_t v) {
        if (v > static_cast<json::number_unsigned_t>(std::numeric_limits<int32_t>::max()))
            return reject(outsideInt(std::to_string(v)), "number");
        return accept(SettingsValue{false, static_cast<int>(v)}, "number");
    }
    // Whole numbers too long for 64 bits arrive here as well as fractions, so the note quotes the
    // file's own text instead of the rounded double.
    bool number_float(json::number_float_t, const json::string_t& text) {
        return reject("holds " + text + ", not a bool or an integer", "number");
    }
    // The parser has already decoded the escape that `markOverflow` wrote, so the mark is one
    // character and the rest is the number as it stood in the file.
    bool string(json::string_t& s) {
        if (!s.empty() && s[0] == kOverflowMark)
            return reject("holds " + s.substr(1) + ", past the range of a number", "number");
        return scalar("string");
    }
    bool binary(json::binary_t&) { return scalar("binary"); }
    bool start_object(std::size_t) { return open("object"); }
    bool start_array(std::size_t) { return open("array"); }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool key(json::string_t& k) {
        if (_depth == 1)
            currentKey = k;
        return true;
    }
    bool parse_error(std::size_t position, const std::string& token,
                     const nlohmann::detail::exception& e) {
        errorPosition = position;
        errorToken = token;
        errorId = e.id;
        return false;
    }
    /// True while the parser stands at a value of the top-level object.
    bool atTopLevelValue() const { return _depth == 1; }

  private:
    bool scalar(const char* type) {
        return reject(std::string("holds a JSON ") + type + ", not a bool or an integer", type);
    }
    bool accept(SettingsValue value, const char* type) {
        if (_depth == 0) {
            topType = type;
        } else if (_depth == 1) {
            content.values[currentKey] = value;
        }
        return true;
    }
    // Returns true although the value is refused: false would stop the parser and lose the keys
    // that follow.
    bool reject(const std::string& problem, const char* type) {
        if (_depth == 0) {
            topType = type;
        } else if (_depth == 1) {
            content.values.erase(currentKey);  // a later duplicate wins, as in any JSON reader
            content.skipped.push_back("key \"" + currentKey + "\" " + problem + "; skipped");
        }
        return true;
    }
    bool open(const char* type) {
        if (_depth == 0) {
            topType = type;
        } else if (_depth == 1) {
            // Must come before the depth goes up, since `reject` records a note at depth 1 only.
            reject(std::string("holds a JSON ") + type + ", not a bool or an integer", type);
        }
        ++_depth;
        return true;
    }
    bool close() {
        --_depth;
        return true;
    }
    int _depth = 0;
};

SettingsFileContent broken(std::string problem) {
    SettingsFileContent content;
    content.status = SettingsFileContent::Status::Broken;
    content.problem = std::move(problem);
    return content;
}

// Puts a marked string in place of a number token the parser cannot hold, so
// that the next pass skips only that key. False when the token is not found.
bool markOverflow(std::string& text, std::size_t position, const std::string& token) {
    if (token.empty() || position > text.size())
        return false;
    // The parser stops just past the token, so the search runs backwards from there. In
    // {"a":1e999} the position is 10 and the token is found at 5.
    const std::size_t at = text.rfind(token, position);
    if (at == std::string::npos)
        return false;
    text.replace(at, token.size(), std::string("\"\\u0001") + token + "\"");
    return true;
}

}  // namespace

SettingsFileContent SettingsFileReader::parse(std::string text) {
    if (text.empty())
        return broken("the file is empty");
    // A pass rewrites at most one number, and the bound is inclusive so that a clean pass can
    // follow the last rewrite: 64 such numbers take 65 passes, while a 65th uses up the loop.
    for (int pass = 0; pass <= kMaxOverflowingValues; ++pass) {
        FlatSax sax;
        bool parsed = false;
        try {
            parsed = json::sax_parse(text, &sax);
        } catch (const std::exception& e) {
            return broken(std::string("not valid JSON (") + e.what() + ")");
        }
        // `markOverflow` changes the text, so it stands last, after the checks that allow a retry.
        // An overflow deeper than the top level gets none and breaks the file.
        if (!parsed && sax.errorId == kNumberOverflow && sax.atTopLevelValue() &&
            markOverflow(text, sax.errorPosition, sax.errorToken))
            continue;
        if (!parsed && sax.errorId == kNumberOverflow)
            return broken("number overflow at byte " + std::to_string(sax.errorPosition));
        if (!parsed)
            return broken("not valid JSON at byte " + std::to_string(sax.errorPosition));
        if (sax.topType != "object")
            return broken("holds a JSON " + sax.topType + ", not an object");
        sax.content.status = SettingsFileContent::Status::Usable;
        return std::move(sax.content);
    }
    return broken("more than " + std::to_string(kMaxOverflowingValues) +
                  " numbers past the range of a number");
}

bool SettingsFileReader::readWhole(SettingsFileOps& ops, const std::string& path, std::string& text,
                                   std::string& problem, bool& missing) {
    text.clear();
    missing = false;
    const int opened = ops.open(path, RegularFile::openFlags(RegularFile::Access::Read), 0);
    if (opened < 0) {
        missing = errno == ENOENT;
        problem = "cannot be opened (" + errnoText() + ")";
        return false;
    }
    // A pipe or a device in the file's place is refused before any read.
    std::string fault;
    RegularFile file = RegularFile::adopt(opened, path, RegularFile::Access::Read, fault);
    if (!file) {
        // Drops a leading path and its ": " because `SettingsRecovery` puts the path before the
        // problem itself; with path "s.json" the first 8 characters go.
        problem = fault.substr(fault.rfind(path + ": ", 0) == 0 ? path.size() + 2 : 0);
        return false;
    }
    const int fd = file.release();
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t n = ops.read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            // Built before the close, which may change errno.
            problem = "cannot be read (" + errnoText() + ")";
            ops.close(fd);
            return false;
        }
        if (n == 0)
            break;
        // Checked before appending, so `text` stays within the limit; exactly 1048576 bytes still
        // pass.
        if (text.size() + static_cast<std::size_t>(n) > kMaxFileBytes) {
            problem = "is larger than " + std::to_string(kMaxFileBytes) + " bytes";
            ops.close(fd);
            return false;
        }
        text.append(chunk, static_cast<std::size_t>(n));
    }
    ops.close(fd);
    return true;
}

SettingsFileContent SettingsFileReader::read(SettingsFileOps& ops, const std::string& path) {
    std::string text;
    std::string problem;
    bool missing = false;
    if (readWhole(ops, path, text, problem, missing)) {
        // `parse` works on its own copy and may rewrite numbers in it; `text` keeps the file's
        // bytes for the Broken case.
        SettingsFileContent content = parse(text);
        if (content.status == SettingsFileContent::Status::Broken)
            content.text = std::move(text);
        return content;
    }
    // The status starts as Missing, which fits a file that does not exist; other failures, an
    // oversized file among them, become Unreadable and carry no text.
    SettingsFileContent content;
    if (missing)
        return content;
    content.status = SettingsFileContent::Status::Unreadable;
    content.problem = problem;
    return content;
}

}  // namespace mv
