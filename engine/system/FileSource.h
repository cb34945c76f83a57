#pragma once
// Where the game's files are read from: the file system on the desktop, SDL's file
// access on a phone (which reads the APK's assets). FileUtils asks the installed
// source for every look-up and every whole-file read.

#include <cstddef>
#include <optional>
#include <string>

namespace mv {

/// One way of reading files by path.
class FileSource {
  public:
    /// What a path names.
    enum class Entry { Missing, File, Blocked };

    virtual ~FileSource() = default;
    /// Whether `path` names a readable file, nothing, or something in a file's place
    /// that is none (then `fault` says what, naming the path).
    virtual Entry examine(const std::string& path, std::string& fault) = 0;
    /// The whole content of `path`, at most `limit` bytes; nothing, with `fault`
    /// naming the path and the reason, when it cannot be read or is larger.
    virtual std::optional<std::string> read(const std::string& path, std::size_t limit,
                                            std::string& fault) = 0;
};

/// The file system: regular files only, opened without blocking on pipes or devices.
class DiskFileSource : public FileSource {
  public:
    Entry examine(const std::string& path, std::string& fault) override;
    std::optional<std::string> read(const std::string& path, std::size_t limit,
                                    std::string& fault) override;
};

}  // namespace mv
