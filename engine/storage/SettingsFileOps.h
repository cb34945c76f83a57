#pragma once
// The few POSIX file calls through which the settings store reads and writes
// its file, so that tests can make them fail (full disk, read-only folder, I/O
// error).

#include <sys/types.h>

#include <cstddef>
#include <string>

namespace mv {

/// File operations used by SettingsStore to read and write. Each forwards to the POSIX
/// call of the same name and, like it, returns -1 and sets errno on failure.
/// Tests derive from it and override the calls they want to fail.
class SettingsFileOps {
  public:
    virtual ~SettingsFileOps() = default;
    /// open(2).
    virtual int open(const std::string& path, int flags, mode_t mode);
    /// read(2); may read less than asked, 0 at the end.
    virtual ssize_t read(int fd, void* data, std::size_t size);
    /// write(2); may write less than asked.
    virtual ssize_t write(int fd, const void* data, std::size_t size);
    /// fsync(2).
    virtual int fsync(int fd);
    /// close(2).
    virtual int close(int fd);
    /// rename(2): atomically replaces `to`.
    virtual int rename(const std::string& from, const std::string& to);
    /// link(2): a second name for the same file.
    virtual int link(const std::string& from, const std::string& to);
    /// unlink(2).
    virtual int unlink(const std::string& path);
};

}  // namespace mv
