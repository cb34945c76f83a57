#include "storage/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <system_error>
#include <utility>

#include "storage/SettingsFileReader.h"
#include "storage/SettingsRecovery.h"
#include "system/Log.h"

namespace mv {
namespace {

const char* const kTag = "settings";
const char* const kFileName = "settings.json";
const char* const kTempSuffix = ".tmp";
const char* const kBackupSuffix = ".bak";
const char* const kUniqueTempSuffix = ".tmp-";
const int kUniqueNameLetters = 6;
const int kUniqueNameAttempts = 100;
const mode_t kFileMode = 0600;
const int kJsonIndent = 4;

std::string baseName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string errnoText() {
    return std::strerror(errno);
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
    _readOnly = false;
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
    takeFolderLock();
    if (!_readOnly) {
        removeStaleFiles();
    }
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
    _readOnly = false;
    _lock.release();
}

bool SettingsStore::isReadOnly() const {
    return _readOnly;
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

// Takes the folder's lock for the session; without it the store only reads.
void SettingsStore::takeFolderLock() {
    std::string fault;
    switch (_lock.take(_folder, fault)) {
        case SettingsFolderLock::Outcome::Held:
            return;
        case SettingsFolderLock::Outcome::Taken:
            _readOnly = true;
            Log::warn(kTag, _folder +
                                ": another game is using this data folder; this one reads the "
                                "settings but saves nothing");
            return;
        case SettingsFolderLock::Outcome::Missing:
            Log::warn(kTag, _folder + ": cannot lock the data folder (" + fault +
                                "); a second game on it would not be noticed");
            return;
    }
}

// Unfinished files of an interrupted write: only the folder's one writer
// clears them (another game's may be in use). Anything but a file under such
// a name (a stray folder) is left alone: no write ever uses a fixed name.
void SettingsStore::removeStaleFiles() {
    namespace fs = std::filesystem;
    const std::string mainName = kFileName;
    const std::string backupName = mainName + kBackupSuffix;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(_folder, error)) {
        const std::string name = entry.path().filename().string();
        const bool temporary = name == mainName + kTempSuffix || name == backupName + kTempSuffix ||
                               name.rfind(mainName + kUniqueTempSuffix, 0) == 0 ||
                               name.rfind(backupName + kUniqueTempSuffix, 0) == 0;
        std::error_code kind;
        if (!temporary || !entry.is_regular_file(kind) || entry.is_symlink(kind)) {
            continue;
        }
        if (_ops->unlink(entry.path().string()) == 0) {
            Log::info(kTag, entry.path().string() +
                                ": removed the unfinished file of an interrupted write");
        } else {
            Log::warn(kTag, entry.path().string() + ": cannot remove an unfinished file (" +
                                errnoText() + ")");
        }
    }
}

void SettingsStore::load() {
    SettingsRecovery recovery(*_ops, path(""), path(kBackupSuffix), _readOnly);
    RecoveredSettings recovered = recovery.run();
    _mainFileIsGood = recovered.mainIsGood;
    _writeRefused = recovered.writeRefused;
    if (!recovered.line.empty()) {
        // The one line a store that will not write gives: flushes stay silent.
        _warnedInMemory = _writeRefused;
        if (recovered.lineIsError) {
            Log::error(kTag, recovered.line);
        } else {
            Log::warn(kTag, recovered.line);
        }
    }
    for (const std::string& note : recovered.skipped) {
        Log::warn(kTag, recovered.source + ": " + note);
    }
    for (const auto& [key, value] : recovered.values) {
        _values[key] = Entry{value.isBool, value.value};
    }
    // What was recovered reaches the disk once, before the game writes anything.
    if (recovered.flush && !_readOnly) {
        _dirty = true;
        flush();
    }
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
    if (_readOnly) {
        return false;  // said once at open: another game writes this folder
    }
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
    std::string tempPath;
    if (!writeNewFile(mainPath, serialize(), tempPath, problem)) {
        if (!tempPath.empty()) {
            _ops->unlink(tempPath);
        }
        problem = "cannot write " +
                  (tempPath.empty() ? std::string("a temporary file") : baseName(tempPath)) + " (" +
                  problem + ")";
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

// A file of a unique name beside `target` ("<target>.tmp-XXXXXX", made with
// O_EXCL like mkstemp does), so that no stray file, folder or link and no
// other writer can share it. Returns the descriptor; `tempPath` names it.
int SettingsStore::createUniqueFile(const std::string& target, std::string& tempPath,
                                    std::string& problem) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937_64 random{std::random_device{}() ^ static_cast<std::uint64_t>(::getpid())};
    for (int attempt = 0; attempt < kUniqueNameAttempts; ++attempt) {
        std::string name = target + kUniqueTempSuffix;
        for (int i = 0; i < kUniqueNameLetters; ++i) {
            name += kLetters[random() % (sizeof kLetters - 1)];
        }
        const int fd =
            _ops->open(name, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kFileMode);
        if (fd >= 0) {
            tempPath = name;
            return fd;
        }
        if (errno != EEXIST) {
            problem = errnoText();
            return -1;
        }
    }
    problem = "no free temporary name beside " + baseName(target);
    return -1;
}

bool SettingsStore::writeNewFile(const std::string& target, const std::string& data,
                                 std::string& tempPath, std::string& problem) {
    tempPath.clear();
    const int fd = createUniqueFile(target, tempPath, problem);
    if (fd < 0) {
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
    const std::string backupPath = path(kBackupSuffix);
    std::string backupTemp;
    std::string problem;
    // A second name for the main file, made under a unique name first.
    int fd = createUniqueFile(backupPath, backupTemp, problem);
    bool made = fd >= 0;
    if (made) {
        _ops->close(fd);
        _ops->unlink(backupTemp);
        made = _ops->link(mainPath, backupTemp) == 0;
        problem = made ? std::string() : errnoText();
    }
    if (!made) {
        // File systems without hard links get a copy instead.
        std::string text;
        bool missing = false;
        made = SettingsFileReader::readWhole(*_ops, mainPath, text, problem, missing) &&
               writeNewFile(backupPath, text, backupTemp, problem);
    }
    if (made && _ops->rename(backupTemp, backupPath) == 0) {
        return;
    }
    if (made) {
        problem = errnoText();
    }
    if (!backupTemp.empty()) {
        _ops->unlink(backupTemp);
    }
    Log::warn(kTag, mainPath + ": cannot refresh the backup " + baseName(backupPath) + " (" +
                        problem + "); the older backup is kept");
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
