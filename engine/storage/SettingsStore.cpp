#include "storage/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "storage/SettingsFileReader.h"
#include "system/Log.h"

namespace mv {
namespace {

const char* const kTag = "settings";
const char* const kFileName = "settings.json";
const char* const kTempSuffix = ".tmp";
const char* const kBackupSuffix = ".bak";
const char* const kBackupTempSuffix = ".bak.tmp";
const mode_t kFileMode = 0600;
const int kJsonIndent = 4;

const char* const kBrokenSuffix = ".broken-";
const int kMaxBrokenCopies = 1000;  // settings.json.broken-1 to -1000

std::string baseName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string errnoText() {
    return std::strerror(errno);
}

bool pathExists(const std::string& path) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(path, error);
    // A path that cannot be examined is treated as taken: nothing is renamed onto it.
    return error ? error != std::errc::no_such_file_or_directory
                 : status.type() != std::filesystem::file_type::not_found;
}

std::string backupNote(const std::string& backupPath, const SettingsFileContent& backup) {
    if (backup.status == SettingsFileContent::Status::Missing) {
        return "no backup " + baseName(backupPath);
    }
    return "the backup " + baseName(backupPath) + " is unusable too (" + backup.problem + ")";
}

}  // namespace

SettingsStore& SettingsStore::shared() {
    static SettingsStore store;
    return store;
}

SettingsStore::SettingsStore() : SettingsStore(std::make_shared<SettingsFileOps>()) {}

SettingsStore::SettingsStore(std::shared_ptr<SettingsFileOps> ops) : _ops(std::move(ops)) {}

SettingsStore::~SettingsStore() = default;

bool SettingsStore::open(const std::string& dataFolder) {
    if (_open) {
        close();
    }
    _values.clear();
    _dirty = false;
    _mainFileIsGood = false;
    _writeRefused = false;
    _writeFailed = false;
    _warnedInMemory = false;
    std::error_code error;
    std::filesystem::create_directories(dataFolder, error);
    if (error || !std::filesystem::is_directory(dataFolder, error)) {
        Log::error(kTag, dataFolder + ": cannot create the settings folder (" +
                             (error ? error.message() : std::string("not a folder")) +
                             "); settings are kept in memory only");
        return false;
    }
    _folder = dataFolder;
    _open = true;
    removeStaleFile(path(kTempSuffix));
    removeStaleFile(path(kBackupTempSuffix));
    load();
    return true;
}

void SettingsStore::close() {
    if (_open && _dirty) {
        flush();
    }
    _open = false;
    _folder.clear();
    _values.clear();
    _dirty = false;
    _mainFileIsGood = false;
}

bool SettingsStore::isOpen() const {
    return _open;
}

std::string SettingsStore::filePath() const {
    return _open ? path("") : std::string();
}

bool SettingsStore::getBool(const std::string& key) const {
    return getInt(key) != 0;
}

int SettingsStore::getInt(const std::string& key) const {
    auto it = _values.find(key);
    return it == _values.end() ? 0 : it->second.value;
}

void SettingsStore::setBool(const std::string& key, bool value) {
    _values[key] = Entry{true, value ? 1 : 0};
    _dirty = true;
    notify(SettingsEvent::Kind::SetBool, key, value ? 1 : 0);
}

void SettingsStore::setInt(const std::string& key, int value) {
    _values[key] = Entry{false, value};
    _dirty = true;
    notify(SettingsEvent::Kind::SetInt, key, value);
}

bool SettingsStore::has(const std::string& key) const {
    return _values.count(key) != 0;
}

void SettingsStore::clear() {
    _values.clear();
    _dirty = true;
    notify(SettingsEvent::Kind::Clear, "", 0);
}

bool SettingsStore::flush() {
    const bool ok = writeToDisk();
    notify(SettingsEvent::Kind::Flush, "", ok ? 1 : 0);
    return ok;
}

void SettingsStore::setObserver(Observer observer) {
    _observer = std::move(observer);
}

void SettingsStore::setFileOpsForTesting(std::shared_ptr<SettingsFileOps> ops) {
    _ops = std::move(ops);
}

void SettingsStore::notify(SettingsEvent::Kind kind, const std::string& key, int value) {
    if (_observer) {
        _observer(SettingsEvent{kind, key, value});
    }
}

std::string SettingsStore::path(const std::string& suffix) const {
    return (std::filesystem::path(_folder) / kFileName).string() + suffix;
}

void SettingsStore::removeStaleFile(const std::string& stalePath) {
    std::error_code error;
    if (!std::filesystem::exists(stalePath, error)) {
        return;
    }
    // Left by a write that was interrupted; the main file is still complete.
    if (_ops->unlink(stalePath) == 0) {
        Log::info(kTag, stalePath + ": removed the unfinished file of an interrupted write");
    } else {
        Log::warn(kTag, stalePath + ": cannot remove an unfinished file (" + errnoText() + ")");
    }
}

void SettingsStore::load() {
    const std::string mainPath = path("");
    std::string source = mainPath;
    SettingsFileContent content = SettingsFileReader::read(*_ops, mainPath);
    _mainFileIsGood = content.status == SettingsFileContent::Status::Usable;
    if (!_mainFileIsGood) {
        source = path(kBackupSuffix);
        content = recoverMainFile(content);
    }
    if (content.status != SettingsFileContent::Status::Usable) {
        return;
    }
    for (const std::string& note : content.skipped) {
        Log::warn(kTag, source + ": " + note);
    }
    for (const auto& [key, value] : content.values) {
        _values[key] = Entry{value.isBool, value.value};
    }
}

// The content to use when the main file is missing or unusable: the backup
// when it is usable, else nothing. A main file that cannot be read is moved
// aside, never overwritten, and so is one that cannot be parsed when there is
// no good backup; when that fails too the store writes nothing at all. Logs
// one line unless this is a fresh install.
SettingsFileContent SettingsStore::recoverMainFile(const SettingsFileContent& main) {
    if (main.status == SettingsFileContent::Status::Missing) {
        return recoverMissingMainFile();
    }
    const std::string mainPath = path("");
    const std::string backupPath = path(kBackupSuffix);
    SettingsFileContent backup = SettingsFileReader::read(*_ops, backupPath);
    const bool backupGood = backup.status == SettingsFileContent::Status::Usable;
    std::string moved;
    if (main.status == SettingsFileContent::Status::Unreadable || !backupGood) {
        std::string problem;
        const std::string aside = moveAside(mainPath, problem);
        moved = aside.empty() ? "; cannot move it aside (" + problem + ")"
                              : "; moved it aside to " + aside;
        _writeRefused = aside.empty() && !backupGood;
    }
    if (backupGood) {
        Log::warn(kTag, mainPath + ": " + main.problem + moved + "; recovered the last good copy " +
                            baseName(backupPath));
        return backup;
    }
    // The one line a store that will not write gives: flushes stay silent.
    _warnedInMemory = _writeRefused;
    Log::error(kTag, mainPath + ": " + main.problem + "; " + backupNote(backupPath, backup) +
                         moved +
                         (_writeRefused ? "; starting with empty settings, kept in memory only"
                                        : "; starting with empty settings"));
    return {};
}

// The backup when the main file is missing and the backup is usable, else
// nothing; a fresh install (no backup either) logs nothing.
SettingsFileContent SettingsStore::recoverMissingMainFile() {
    const std::string mainPath = path("");
    const std::string backupPath = path(kBackupSuffix);
    SettingsFileContent backup = SettingsFileReader::read(*_ops, backupPath);
    if (backup.status == SettingsFileContent::Status::Usable) {
        Log::warn(kTag,
                  mainPath + ": missing; recovered the last good copy " + baseName(backupPath));
        return backup;
    }
    if (backup.status != SettingsFileContent::Status::Missing) {
        Log::error(kTag, mainPath + ": missing; " + backupNote(backupPath, backup) +
                             "; starting with empty settings");
    }
    return {};
}

// Renames an unusable file to the first free "<name>.broken-<n>"; returns the
// new path, or empty with `problem` set.
std::string SettingsStore::moveAside(const std::string& filePath, std::string& problem) {
    for (int n = 1; n <= kMaxBrokenCopies; ++n) {
        const std::string target = filePath + kBrokenSuffix + std::to_string(n);
        if (pathExists(target)) {
            continue;
        }
        if (_ops->rename(filePath, target) == 0) {
            return target;
        }
        problem = errnoText();
        return "";
    }
    problem = "every name up to " + baseName(filePath) + kBrokenSuffix +
              std::to_string(kMaxBrokenCopies) + " is taken";
    return "";
}

std::string SettingsStore::serialize() const {
    nlohmann::json document = nlohmann::json::object();  // keys come out sorted
    for (const auto& [key, entry] : _values) {
        if (entry.isBool) {
            document[key] = entry.value != 0;
        } else {
            document[key] = entry.value;
        }
    }
    return document.dump(kJsonIndent) + "\n";
}

bool SettingsStore::writeToDisk() {
    if (!_open || _writeRefused) {
        if (!_warnedInMemory) {
            Log::warn(kTag, _open ? path("") + ": left untouched; settings are kept in memory only"
                                  : std::string("no settings folder is open; settings are kept "
                                                "in memory only"));
            _warnedInMemory = true;
        }
        return false;
    }
    std::string problem;
    if (!replaceMainFile(problem)) {
        reportWriteFailure(problem);
        return false;
    }
    _writeFailed = false;
    if (!syncFolder(problem)) {
        Log::error(kTag, _folder + ": cannot sync the settings folder (" + problem +
                             "); the new file may not survive a power loss");
        return false;
    }
    _dirty = false;
    return true;
}

// Writes the values to the temporary file and renames it over the main file,
// refreshing the backup first. False with `problem` set; the last saved file
// is then unchanged.
bool SettingsStore::replaceMainFile(std::string& problem) {
    const std::string mainPath = path("");
    const std::string tempPath = path(kTempSuffix);
    if (!writeWholeFile(tempPath, serialize(), problem)) {
        _ops->unlink(tempPath);
        problem = "cannot write " + baseName(tempPath) + " (" + problem + ")";
        return false;
    }
    if (_mainFileIsGood) {
        backUpMainFile();
    }
    if (_ops->rename(tempPath, mainPath) != 0) {
        problem = "cannot replace it with " + baseName(tempPath) + " (" + errnoText() + ")";
        _ops->unlink(tempPath);
        return false;
    }
    _mainFileIsGood = true;
    return true;
}

// One line for a run of failed flushes: a store that cannot be written says
// so once, not at every change; a later success starts a new run.
void SettingsStore::reportWriteFailure(const std::string& problem) {
    if (_writeFailed) {
        return;
    }
    _writeFailed = true;
    const char* onDisk =
        _mainFileIsGood ? "the last saved file is kept" : "no saved file is there to keep";
    Log::error(kTag, path("") + ": " + problem + "; " + onDisk + ", changes stay in memory");
}

bool SettingsStore::writeWholeFile(const std::string& filePath, const std::string& data,
                                   std::string& problem) {
    const int fd = _ops->open(filePath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
    if (fd < 0) {
        problem = errnoText();
        return false;
    }
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = _ops->write(fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            problem = n < 0 ? errnoText() : std::string("nothing was written");
            _ops->close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    if (_ops->fsync(fd) != 0) {
        problem = errnoText();
        _ops->close(fd);
        return false;
    }
    if (_ops->close(fd) != 0) {
        problem = errnoText();
        return false;
    }
    return true;
}

// The old file becomes the backup before the new one replaces it. The backup
// is first made under a temporary name and renamed, so that at every instant
// both the main file and the backup are complete.
void SettingsStore::backUpMainFile() {
    const std::string mainPath = path("");
    const std::string backupTemp = path(kBackupTempSuffix);
    _ops->unlink(backupTemp);
    bool made = _ops->link(mainPath, backupTemp) == 0;
    std::string problem = made ? std::string() : errnoText();
    if (!made) {
        // File systems without hard links get a copy instead.
        std::string text;
        bool missing = false;
        made = SettingsFileReader::readWhole(*_ops, mainPath, text, problem, missing) &&
               writeWholeFile(backupTemp, text, problem);
    }
    if (made && _ops->rename(backupTemp, path(kBackupSuffix)) == 0) {
        return;
    }
    if (made) {
        problem = errnoText();
    }
    _ops->unlink(backupTemp);
    Log::warn(kTag, mainPath + ": cannot refresh the backup " + baseName(path(kBackupSuffix)) +
                        " (" + problem + "); the older backup is kept");
}

bool SettingsStore::syncFolder(std::string& problem) {
    const int fd = _ops->open(_folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd < 0) {
        problem = errnoText();
        return false;
    }
    // Some file systems cannot sync a folder (EINVAL); the rename is all they offer.
    const bool ok = _ops->fsync(fd) == 0 || errno == EINVAL;
    if (!ok) {
        problem = errnoText();
    }
    _ops->close(fd);
    return ok;
}

}  // namespace mv
