/*
 * Works out the settings to start with from a main file and its backup. A usable main file settles
 * it and the backup is not read; otherwise the values come from the backup alone or from a merge
 * of what both files still yield. Damaged files are renamed out of the way, and the outcome is
 * told in one line of text. A failed rename sets `writeRefused`, which makes `run` withdraw the
 * flush that either path asked for.
 */
#include "storage/SettingsRecovery.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <utility>

#include "storage/SettingsSalvage.h"

namespace mv {
namespace {

using Status = SettingsFileContent::Status;

const char* const kBrokenSuffix = ".broken-";

std::string baseName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

bool pathExists(const std::string& path) {
    std::error_code error;
    // Looks at a link itself, so a dangling one counts as taken. A missing path may come back as
    // an error or as `not_found`, and both mean free.
    const auto status = std::filesystem::symlink_status(path, error);
    // A path that cannot be examined is treated as taken: nothing is renamed onto it.
    return error ? error != std::errc::no_such_file_or_directory
                 : status.type() != std::filesystem::file_type::not_found;
}

std::string keysText(std::size_t count) {
    return count == 0 ? "no key of it could be read"
                      : "kept its " + std::to_string(count) +
                            (count == 1 ? " readable key" : " readable keys");
}

// Modification time in nanoseconds; 0 when it cannot be read.
long long modified(const std::string& path) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        return 0;
    }
    // Nanoseconds keep two files written within one second in order; a file that cannot be
    // examined counts as the oldest.
    return static_cast<long long>(status.st_mtim.tv_sec) * 1000000000LL + status.st_mtim.tv_nsec;
}

}  // namespace

SettingsRecovery::SettingsRecovery(SettingsFileOps& ops, std::string mainPath,
                                   std::string backupPath, bool readOnly)
    : _ops(ops),
      _mainPath(std::move(mainPath)),
      _backupPath(std::move(backupPath)),
      _readOnly(readOnly) {}

RecoveredSettings SettingsRecovery::run() {
    SettingsFileContent main = SettingsFileReader::read(_ops, _mainPath);
    if (main.status == Status::Usable) {
        RecoveredSettings result;
        result.values = std::move(main.values);
        result.skipped = std::move(main.skipped);
        result.source = _mainPath;
        result.mainIsGood = true;
        return result;
    }
    const SettingsFileContent backup = SettingsFileReader::read(_ops, _backupPath);
    RecoveredSettings result =
        main.status == Status::Missing ? fromBackupOnly(backup) : fromDamagedMain(main, backup);
    // A fresh install has no line and stays silent.
    if (!result.line.empty() && result.values.empty()) {
        result.line += "; starting with empty settings";
    }
    // Stands after both paths because they set `flush` themselves.
    if (result.writeRefused) {
        result.line +=
            result.values.empty() ? ", kept in memory only" : "; settings are kept in memory only";
        result.flush = false;
    }
    return result;
}

// `whole` marks a strictly parsed file, even one with skipped keys. A Broken file gives what the
// salvage finds in its text, and an Unreadable or Missing one gives an empty piece.
SettingsRecovery::Piece SettingsRecovery::piece(const SettingsFileContent& content) {
    Piece got;
    if (content.status == Status::Usable) {
        got.values = content.values;
        got.whole = true;
    } else if (content.status == Status::Broken) {
        SalvagedSettings salvaged = SettingsSalvage::read(content.text);
        got.values = std::move(salvaged.values);
    }
    return got;
}

// The main file is missing: the backup is the only copy. A good one is
// used as it is; a damaged one gives what it can and is moved aside, so that
// no flush ever writes over it.
RecoveredSettings SettingsRecovery::fromBackupOnly(const SettingsFileContent& backup) {
    RecoveredSettings result;
    if (backup.status == Status::Missing) {
        return result;  // a fresh install
    }
    const Piece got = piece(backup);
    result.values = got.values;
    result.source = _backupPath;
    if (backup.status == Status::Usable) {
        result.skipped = backup.skipped;
        result.line =
            _mainPath + ": missing; recovered the last good copy " + baseName(_backupPath);
    } else {
        result.line = _mainPath + ": missing; " + damagedBackup(backup, got, result);
        result.lineIsError = true;
    }
    result.flush = true;
    return result;
}

// The main file is damaged: its readable keys and the backup's are merged,
// the newer file's over the older's, and the damaged files are moved aside.
RecoveredSettings SettingsRecovery::fromDamagedMain(const SettingsFileContent& main,
                                                    const SettingsFileContent& backup) {
    RecoveredSettings result;
    // Once the main file is renamed its time would read as 0 and the backup would pass for the
    // newer file.
    const bool mainNewer = backup.status == Status::Missing || mainIsNewer();  // before any move
    const Piece fromMain = piece(main);
    const Piece fromBackup = piece(backup);
    // `setAside` renames the file while the line is being built and may set `writeRefused` in
    // `result`.
    result.line = _mainPath + ": " + main.problem + "; " + setAside(_mainPath, result) + "; " +
                  keysText(fromMain.values.size());
    if (backup.status == Status::Usable) {
        result.line += "; recovered the last good copy " + baseName(_backupPath);
    } else if (backup.status == Status::Missing) {
        result.line += "; no backup " + baseName(_backupPath);
    } else {
        result.line += "; " + damagedBackup(backup, fromBackup, result);
    }
    const Piece& newer = mainNewer ? fromMain : fromBackup;
    const Piece& older = mainNewer ? fromBackup : fromMain;
    // Older values go in first and newer ones replace them: older {a:1, b:2} and newer {b:5} give
    // {a:1, b:5}.
    result.values = older.values;
    for (const auto& [key, value] : newer.values) {
        result.values[key] = value;
    }
    if (!fromMain.values.empty() && !fromBackup.values.empty()) {
        result.line += mainNewer ? ", under the newer keys of " + baseName(_mainPath)
                                 : ", which is newer, over the keys of " + baseName(_mainPath);
    }
    // A newer file that was not whole may have lost keys. If it gave {a:1} and the older one holds
    // {a:0, b:2}, b comes from the older file and the line ends with "for older ones"; with {a:0}
    // alone nothing is filled in.
    if (!newer.whole && !older.values.empty()) {
        bool olderFillsIn = false;
        for (const auto& entry : older.values) {
            olderFillsIn = olderFillsIn || newer.values.count(entry.first) == 0;
        }
        result.line += "; values of the newer file that could not be read were dropped";
        result.line += olderFillsIn ? " for older ones" : "";
    }
    result.lineIsError = backup.status != Status::Usable;
    result.source = _mainPath;
    result.flush = true;
    return result;
}

std::string SettingsRecovery::damagedBackup(const SettingsFileContent& backup, const Piece& got,
                                            RecoveredSettings& result) {
    return "the backup " + baseName(_backupPath) + " is unusable too (" + backup.problem + "); " +
           setAside(_backupPath, result) + "; " + keysText(got.values.size());
}

// Renames a damaged file to the first free "<name>.broken-<n>"; says what
// happened. When it cannot be moved the store must not write at all.
std::string SettingsRecovery::setAside(const std::string& path, RecoveredSettings& result) {
    if (_readOnly) {
        return "left it as it is (another game writes this folder)";
    }
    std::string problem;
    for (int n = 1; n <= kMaxBrokenCopies && problem.empty(); ++n) {
        const std::string target = path + kBrokenSuffix + std::to_string(n);
        // A rename would replace an existing target, so names in use are passed over and earlier
        // damaged copies survive: with .broken-1 present the file becomes .broken-2.
        if (pathExists(target)) {
            continue;
        }
        if (_ops.rename(path, target) == 0) {
            return "moved it aside to " + target;
        }
        // Ends the search: the loop runs on only while `problem` is empty.
        problem = std::strerror(errno);
    }
    // Still empty here means that no rename was tried, because the names were all in use.
    if (problem.empty()) {
        problem = "every name up to " + baseName(path) + kBrokenSuffix +
                  std::to_string(kMaxBrokenCopies) + " is taken";
    }
    result.writeRefused = true;
    return "cannot move it aside (" + problem + ")";
}

bool SettingsRecovery::mainIsNewer() const {
    // A tie goes to the main file, also when neither time can be read and both are 0.
    return modified(_mainPath) >= modified(_backupPath);
}

}  // namespace mv
