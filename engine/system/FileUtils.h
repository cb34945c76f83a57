#pragma once
// File access for assets and data: search paths, full paths, whole-file reads.

#include <optional>
#include <string>
#include <vector>

namespace mv {

/// Process-wide file utilities. A relative name is looked up in each search
/// path in order (an extra folder given by the host comes before the built-in
/// assets); absolute names are used as they are.
class FileUtils {
  public:
    /// Replaces the search paths (folders, tried in order).
    static void setSearchPaths(std::vector<std::string> folders);
    /// Puts a folder in front of the current search paths.
    static void addSearchPathFront(const std::string& folder);
    /// The current search paths.
    static const std::vector<std::string>& searchPaths();
    /// The full path of the first existing file for `name`; empty when none exists.
    static std::string fullPathForFilename(const std::string& name);
    /// True when `name` resolves to an existing regular file.
    static bool isFileExist(const std::string& name);
    /// The whole content of a file (name or full path); empty when unreadable.
    static std::string getStringFromFile(const std::string& name);
    /// The whole content of a file, or nothing when it cannot be read.
    static std::optional<std::string> readFile(const std::string& name);
};

}  // namespace mv
