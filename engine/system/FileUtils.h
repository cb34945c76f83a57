#pragma once
// File access for assets and data: search paths, full paths, whole-file reads.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "system/FileSource.h"

namespace mv {

/// Process-wide file utilities. A relative name is looked up in each search
/// path in order (an extra folder given by the host comes before the built-in
/// assets); absolute names are used as they are. The first search path that
/// holds an entry of that name decides: an entry that is not a readable
/// regular file there (a folder, a symbolic link that leads nowhere or in a
/// loop) is a fault of that name, not a reason to look further.
class FileUtils {
  public:
    /// Largest file that `readFile` reads into memory.
    static constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

    /// Installs where files are read from (null: the file system, the default);
    /// returns the old source. Every look-up and whole-file read goes through it.
    static std::unique_ptr<FileSource> setFileSource(std::unique_ptr<FileSource> source);
    /// The installed source.
    static FileSource& fileSource();
    /// Replaces the search paths (folders, tried in order).
    static void setSearchPaths(std::vector<std::string> folders);
    /// Puts a folder in front of the current search paths.
    static void addSearchPathFront(const std::string& folder);
    /// The current search paths.
    static const std::vector<std::string>& searchPaths();
    /// The full path of the first existing file for `name`; empty when none exists.
    static std::string fullPathForFilename(const std::string& name);
    /// The same; when there is no file, `fault` says why ("<path>: is a folder,
    /// not a file", "<name>: not found in the asset folders", ...).
    static std::string fullPathForFilename(const std::string& name, std::string& fault);
    /// True when `name` resolves to an existing regular file.
    static bool isFileExist(const std::string& name);
    /// The whole content of a file (name or full path); empty when unreadable.
    static std::string getStringFromFile(const std::string& name);
    /// The whole content of a file, or nothing when it cannot be read. Every
    /// read of a whole file goes through here: no read error escapes as an
    /// exception. When given, `fault` receives the reason, naming the file.
    static std::optional<std::string> readFile(const std::string& name,
                                               std::string* fault = nullptr);
};

}  // namespace mv
