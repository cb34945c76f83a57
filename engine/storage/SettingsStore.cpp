#include "storage/SettingsStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>
#include <vector>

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

/// What reading one settings file gave.
struct FileContent {
    enum class Status { Missing, Usable, Broken } status = Status::Missing;
    nlohmann::json values = nlohmann::json::object();  // only keys of a valid type
    std::string problem;                               // why the file is broken
    std::vector<std::string> skipped;                  // one note per dropped key
};

std::string baseName(const std::string& path) {
    return std::filesystem::path(path).filename().string();
}

std::string errnoText() {
    return std::strerror(errno);
}

// Why a value cannot be stored, or empty when it can.
std::string valueProblem(const nlohmann::json& value) {
    if (value.is_boolean()) {
        return "";
    }
    if (value.is_number_unsigned()) {
        if (value.get<uint64_t>() <= uint64_t{std::numeric_limits<int32_t>::max()}) {
            return "";
        }
        return "holds " + value.dump() + ", outside the 32-bit integer range";
    }
    if (value.is_number_integer()) {
        const int64_t v = value.get<int64_t>();
        if (v >= std::numeric_limits<int32_t>::min() && v <= std::numeric_limits<int32_t>::max()) {
            return "";
        }
        return "holds " + value.dump() + ", outside the 32-bit integer range";
    }
    if (value.is_number_float()) {
        return "holds " + value.dump() + ", not a bool or an integer";
    }
    return std::string("holds a JSON ") + value.type_name() + ", not a bool or an integer";
}

FileContent broken(std::string problem) {
    FileContent content;
    content.status = FileContent::Status::Broken;
    content.problem = std::move(problem);
    return content;
}

FileContent readSettingsFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return {};
    }
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in.good() && !in.eof()) {
        return broken("cannot be read");
    }
    if (text.empty()) {
        return broken("the file is empty");
    }
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        return broken("not valid JSON at byte " + std::to_string(e.byte));
    } catch (const nlohmann::json::exception& e) {
        // A number past the range of a double is an out_of_range error, not a parse_error.
        return broken(std::string("not valid JSON (") + e.what() + ")");
    }
    if (!document.is_object()) {
        return broken(std::string("holds a JSON ") + document.type_name() + ", not an object");
    }
    FileContent content;
    content.status = FileContent::Status::Usable;
    for (const auto& [key, value] : document.items()) {
        std::string problem = valueProblem(value);
        if (problem.empty()) {
            content.values[key] = value;
        } else {
            content.skipped.push_back("key \"" + key + "\" " + problem + "; skipped");
        }
    }
    return content;
}

// The content to use when the main file is missing or broken: the backup when
// it is usable, else nothing. Logs one line unless this is a fresh install.
FileContent recoverFromBackup(const std::string& mainPath, const std::string& backupPath,
                              const FileContent& main) {
    const bool mainMissing = main.status == FileContent::Status::Missing;
    const std::string problem = mainMissing ? std::string("missing") : main.problem;
    FileContent backup = readSettingsFile(backupPath);
    if (backup.status == FileContent::Status::Usable) {
        Log::warn(kTag, mainPath + ": " + problem + "; recovered the last good copy " +
                            baseName(backupPath));
    } else if (backup.status == FileContent::Status::Broken) {
        Log::error(kTag, mainPath + ": " + problem + "; the backup " + baseName(backupPath) +
                             " is unusable too (" + backup.problem +
                             "); starting with empty settings");
    } else if (!mainMissing) {
        Log::error(kTag, mainPath + ": " + problem + "; no backup " + baseName(backupPath) +
                             "; starting with empty settings");
    }
    return backup;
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
    FileContent content = readSettingsFile(mainPath);
    _mainFileIsGood = content.status == FileContent::Status::Usable;
    if (!_mainFileIsGood) {
        source = path(kBackupSuffix);
        content = recoverFromBackup(mainPath, source, content);
    }
    if (content.status != FileContent::Status::Usable) {
        return;
    }
    for (const std::string& note : content.skipped) {
        Log::warn(kTag, source + ": " + note);
    }
    for (const auto& [key, value] : content.values.items()) {
        _values[key] = value.is_boolean() ? Entry{true, value.get<bool>() ? 1 : 0}
                                          : Entry{false, value.get<int>()};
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
    if (!_open) {
        if (!_warnedInMemory) {
            Log::warn(kTag, "no settings folder is open; settings are kept in memory only");
            _warnedInMemory = true;
        }
        return false;
    }
    const std::string mainPath = path("");
    const std::string tempPath = path(kTempSuffix);
    std::string problem;
    if (!writeWholeFile(tempPath, serialize(), problem)) {
        _ops->unlink(tempPath);
        Log::error(kTag, mainPath + ": cannot write " + baseName(tempPath) + " (" + problem +
                             "); the last saved file is kept, changes stay in memory");
        return false;
    }
    if (_mainFileIsGood) {
        backUpMainFile();
    }
    if (_ops->rename(tempPath, mainPath) != 0) {
        problem = errnoText();
        _ops->unlink(tempPath);
        Log::error(kTag, mainPath + ": cannot replace it with " + baseName(tempPath) + " (" +
                             problem + "); the last saved file is kept, changes stay in memory");
        return false;
    }
    _mainFileIsGood = true;
    if (!syncFolder(problem)) {
        Log::error(kTag, _folder + ": cannot sync the settings folder (" + problem +
                             "); the new file may not survive a power loss");
        return false;
    }
    _dirty = false;
    return true;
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
        std::ifstream in(mainPath, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        made = in.good() || in.eof() ? writeWholeFile(backupTemp, text, problem) : false;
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
