#pragma once
// Reads one settings file through the store's file operations and parses it
// key by key: a key whose value cannot be stored is dropped with a note, the
// others are kept.

#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "storage/SettingsFileOps.h"

namespace mv {

/// One stored value: a bool (0 or 1) or a 32-bit integer.
struct SettingsValue {
    bool isBool = false;
    int value = 0;
};

/// What reading one settings file gave.
struct SettingsFileContent {
    /// Missing: no such file. Usable: parsed (some keys may be skipped).
    /// Broken: read but not a settings object. Unreadable: the read failed.
    enum class Status { Missing, Usable, Broken, Unreadable } status = Status::Missing;
    /// The keys of a valid type (Usable only).
    std::map<std::string, SettingsValue> values;
    /// Why the file is broken or unreadable.
    std::string problem;
    /// One note per dropped key.
    std::vector<std::string> skipped;
    /// The bytes of a Broken file, for the lenient reader.
    std::string text;
};

/// Reading and parsing of settings files; never throws.
class SettingsFileReader {
  public:
    /// The largest settings file read; a larger one is broken.
    static constexpr std::size_t kMaxFileBytes = 1 << 20;
    /// Values past the range of a number that one file may hold and still be read.
    static constexpr int kMaxOverflowingValues = 64;

    /// Reads and parses the file at `path` through `ops`.
    static SettingsFileContent read(SettingsFileOps& ops, const std::string& path);
    /// Parses the text of a settings file (never Missing or Unreadable).
    static SettingsFileContent parse(std::string text);
    /// The whole content of a file: false with `problem` set when it cannot
    /// be opened or read, or is larger than kMaxFileBytes; `missing` tells
    /// that it does not exist.
    static bool readWhole(SettingsFileOps& ops, const std::string& path, std::string& text,
                          std::string& problem, bool& missing);
};

}  // namespace mv
