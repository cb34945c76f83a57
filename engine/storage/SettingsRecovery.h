#pragma once
// What the store loads at open when its main file is missing or damaged:
// every key that can still be read, from the main file and its backup, the
// newer file's keys over the older's. Nothing the store cannot use is lost:
// a damaged file is moved aside, byte for byte, before anything is written.

#include <map>
#include <string>
#include <vector>

#include "storage/SettingsFileOps.h"
#include "storage/SettingsFileReader.h"

namespace mv {

/// The outcome of reading the settings files at open.
struct RecoveredSettings {
    /// The values to start with.
    std::map<std::string, SettingsValue> values;
    /// Notes on keys skipped in a good file (one log line each).
    std::vector<std::string> skipped;
    /// The file the values came from, for those notes.
    std::string source;
    /// The one line that says what was used, what was set aside and what
    /// was dropped; empty when the main file was good or nothing was there.
    std::string line;
    /// The line is an error (no good copy was found) rather than a warning.
    bool lineIsError = false;
    /// The main file on disk is good: a flush may make it the backup.
    bool mainIsGood = false;
    /// A damaged file could not be moved aside: the store must never write.
    bool writeRefused = false;
    /// Something was recovered: the store writes the result once.
    bool flush = false;
};

/// Reads the main file and, when needed, the backup.
class SettingsRecovery {
  public:
    /// Names "<file>.broken-1" up to this are tried when moving a file aside.
    static constexpr int kMaxBrokenCopies = 1000;

    /// `readOnly`: another game writes the folder; nothing is moved or written.
    SettingsRecovery(SettingsFileOps& ops, std::string mainPath, std::string backupPath,
                     bool readOnly);

    RecoveredSettings run();

  private:
    /// The keys one file gave and whether that is all it held.
    struct Piece {
        std::map<std::string, SettingsValue> values;
        bool whole = false;
    };

    RecoveredSettings fromBackupOnly(const SettingsFileContent& backup);
    RecoveredSettings fromDamagedMain(const SettingsFileContent& main,
                                      const SettingsFileContent& backup);
    static Piece piece(const SettingsFileContent& content);
    std::string setAside(const std::string& path, RecoveredSettings& result);
    std::string damagedBackup(const SettingsFileContent& backup, const Piece& got,
                              RecoveredSettings& result);
    bool mainIsNewer() const;

    SettingsFileOps& _ops;
    std::string _mainPath;
    std::string _backupPath;
    bool _readOnly;
};

}  // namespace mv
