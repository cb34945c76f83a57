/*
 * Passes each file operation to the POSIX function of the same name; results, short counts and
 * errno reach the caller unchanged, and a call interrupted by a signal is not repeated here.
 */
#include "storage/SettingsFileOps.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

namespace mv {

int SettingsFileOps::open(const std::string& path, int flags, mode_t mode) {
    // Without the leading :: the name would find this member, which would call itself.
    return ::open(path.c_str(), flags, mode);
}

ssize_t SettingsFileOps::read(int fd, void* data, std::size_t size) {
    return ::read(fd, data, size);
}

ssize_t SettingsFileOps::write(int fd, const void* data, std::size_t size) {
    return ::write(fd, data, size);
}

int SettingsFileOps::fsync(int fd) {
    return ::fsync(fd);
}

int SettingsFileOps::close(int fd) {
    return ::close(fd);
}

int SettingsFileOps::rename(const std::string& from, const std::string& to) {
    return ::rename(from.c_str(), to.c_str());
}

int SettingsFileOps::link(const std::string& from, const std::string& to) {
    return ::link(from.c_str(), to.c_str());
}

int SettingsFileOps::unlink(const std::string& path) {
    return ::unlink(path.c_str());
}

}  // namespace mv
