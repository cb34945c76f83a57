#pragma once
// Parser of the language files: one `"key" = "text";` pair per line.

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

/// Turns the content of a language file into key/text pairs.
class LocalizedTextParser {
  public:
    /// Everything one parse of a file yields.
    struct Result {
        /// Every key of the file with the text of its first line.
        std::map<std::string, std::string> texts;
        /// The text of the last line whose key is the requested key (empty when none).
        std::string answer;
    };

    /// Parses a whole file and notes the text of `requestedKey`.
    static Result parse(std::string_view content, std::string_view requestedKey);

    /// Parses one line (without its line feed); nothing when the line is skipped.
    static std::optional<std::pair<std::string, std::string>> parseLine(std::string_view line);

  private:
    static bool isSkipped(std::string_view line);
    static std::string_view trimBlanks(std::string_view text);
    static std::string_view stripLeading(std::string_view text, char c);
    static std::string_view stripTrailing(std::string_view text, char c);
    static std::string expandLineBreaks(std::string_view text);
};
