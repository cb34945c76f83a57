#pragma once
// The texts of one language file, parsed the way the game parses them.

#include <map>
#include <optional>
#include <string>

namespace morvanta::tools {

/// Key and text pairs of a language file.
class LanguageFile {
  public:
    /// Parses a file's content: one `"key" = "text";` per line, comment lines skipped.
    static std::map<std::string, std::string> parse(const std::string& content);
    /// The code points of UTF-8 text; nothing when the text is not valid UTF-8.
    static std::optional<std::u32string> decodeUtf8(const std::string& text);

  private:
    static std::string trim(const std::string& text);
    static std::optional<std::pair<std::string, std::string>> parseLine(const std::string& line);
};

}  // namespace morvanta::tools
