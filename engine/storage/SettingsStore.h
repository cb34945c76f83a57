#pragma once
// The game's one persistent key-value store: bools and 32-bit integers by key,
// kept in "settings.json" in the app's data folder.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "storage/SettingsFileOps.h"
#include "storage/SettingsFileReader.h"
#include "storage/SettingsFolderLock.h"

namespace mv {

/// One change seen by the store's observer (tests use it to check that every
/// write is followed by a flush).
struct SettingsEvent {
    /// What happened.
    enum class Kind { SetBool, SetInt, Flush, Clear } kind;
    /// The key written; empty for Flush and Clear.
    std::string key;
    /// The value written (bools as 0/1); for Flush 1 when it succeeded, else 0.
    int value;
};

/// Persistent settings. Values live in memory and are written to disk by
/// flush(): the new file is written beside the old one under a unique name,
/// synced and renamed over it, and the last good file is kept as "settings.json.bak", so that a
/// crash at any moment leaves a complete old or new file. A key never
/// written reads false or 0.
class SettingsStore {
  public:
    /// Receives every set, flush and clear.
    using Observer = std::function<void(const SettingsEvent&)>;

    /// The process-wide store of the game.
    static SettingsStore& shared();

    /// A store writing through the real file system.
    SettingsStore();
    /// A store writing through `ops` (tests pass failing operations).
    explicit SettingsStore(std::shared_ptr<SettingsFileOps> ops);
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;
    ~SettingsStore();

    /// Loads dataFolder/settings.json, creating the folder when missing, and
    /// takes an advisory lock on the folder for the session. When another
    /// game holds that lock, this store says so in one line, reads the files
    /// as they are and never writes (every flush returns false).
    /// A key that cannot be stored is skipped with a log line. A main file
    /// that cannot be read or parsed is moved aside to
    /// "settings.json.broken-<n>" (always, also when the backup is good), and
    /// so is a damaged backup needed in its place ("settings.json.bak.broken-<n>");
    /// every key still readable in them is kept, the newer file's keys over
    /// the older's, and the result is flushed once. One log line says which
    /// file was used, which was set aside and whether newer values were
    /// dropped. When a damaged file cannot be moved aside, the store never
    /// writes and keeps its values in memory. Returns false only when the
    /// folder cannot be made; the store then keeps its values in memory.
    bool open(const std::string& dataFolder);
    /// Flushes unsaved changes, then forgets the folder and all values.
    void close();
    /// True while the store is backed by a data folder.
    bool isOpen() const;
    /// True when another game holds the data folder: nothing is written.
    bool isReadOnly() const;
    /// The full path of the settings file; empty while not open.
    std::string filePath() const;

    /// The value of a key: false when never written, value != 0 for an int key.
    bool getBool(const std::string& key) const;
    /// The value of a key: 0 when never written, 0 or 1 for a bool key.
    int getInt(const std::string& key) const;
    /// Sets a bool key in memory (flush() makes it durable).
    void setBool(const std::string& key, bool value);
    /// Sets an integer key in memory (flush() makes it durable).
    void setInt(const std::string& key, int value);
    /// True when the key has been written.
    bool has(const std::string& key) const;
    /// Forgets every key, like clearing the app's data; the next flush writes
    /// an empty object.
    void clear();

    /// Writes all values durably and atomically. False on failure; the values
    /// stay in memory and the last good file is untouched. A run of failures
    /// is logged once, at its first flush.
    bool flush();

    /// Installs the observer (empty removes it).
    void setObserver(Observer observer);
    /// Replaces the file operations used for writing (tests only).
    void setFileOpsForTesting(std::shared_ptr<SettingsFileOps> ops);

  private:
    /// A stored value and whether it was written as a bool.
    struct Entry {
        bool isBool = false;
        int value = 0;
    };

    void notify(SettingsEvent::Kind kind, const std::string& key, int value);
    void takeFolderLock();
    void removeStaleFiles();
    void load();
    bool writeToDisk();
    bool replaceMainFile(std::string& problem);
    void reportWriteFailure(const std::string& problem);
    int createUniqueFile(const std::string& target, std::string& tempPath, std::string& problem);
    bool writeNewFile(const std::string& target, const std::string& data, std::string& tempPath,
                      std::string& problem);
    void backUpMainFile();
    bool syncFolder(std::string& problem);
    std::string serialize() const;
    std::string path(const std::string& suffix) const;

    std::shared_ptr<SettingsFileOps> _ops;
    std::string _folder;
    bool _open = false;
    bool _mainFileIsGood = false;  // the file on disk parsed, so it may become the backup
    bool _dirty = false;
    bool _warnedInMemory = false;
    bool _writeRefused = false;  // an unreadable file could not be moved aside: never write
    bool _writeFailed = false;   // the last flush failed and was logged
    bool _readOnly = false;      // another game holds the folder's lock: never write
    SettingsFolderLock _lock;
    std::map<std::string, Entry> _values;
    Observer _observer;
};

}  // namespace mv
