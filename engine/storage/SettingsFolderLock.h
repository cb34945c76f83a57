#pragma once
// One writer per data folder: the store holds an advisory lock on its folder
// for as long as it is open, so a second game on the same folder knows it
// must not write.

#include <string>

namespace mv {

/// An advisory lock (flock) on a folder, held until released or destroyed.
class SettingsFolderLock {
  public:
    /// What taking the lock found.
    enum class Outcome {
        Held,     ///< this store is the folder's one writer
        Taken,    ///< another process (or store) holds it
        Missing,  ///< the file system offers no lock; `fault` says why
    };

    SettingsFolderLock() = default;
    SettingsFolderLock(const SettingsFolderLock&) = delete;
    SettingsFolderLock& operator=(const SettingsFolderLock&) = delete;
    ~SettingsFolderLock();

    /// Tries to lock `folder` without waiting.
    Outcome take(const std::string& folder, std::string& fault);
    /// Lets the lock go (nothing when not held).
    void release();

  private:
    int _fd = -1;
};

}  // namespace mv
