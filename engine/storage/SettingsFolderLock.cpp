#include "storage/SettingsFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mv {

SettingsFolderLock::~SettingsFolderLock() {
    release();
}

SettingsFolderLock::Outcome SettingsFolderLock::take(const std::string& folder,
                                                     std::string& fault) {
    release();
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        fault = std::strerror(errno);
        return Outcome::Missing;
    }
    // A lock belongs to this open folder: a second store, even in this
    // process, opens its own and finds it taken.
    int result = 0;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result == 0) {
        _fd = fd;
        return Outcome::Held;
    }
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) {
        return Outcome::Taken;
    }
    fault = std::strerror(error);
    return Outcome::Missing;
}

void SettingsFolderLock::release() {
    if (_fd >= 0) {
        ::close(_fd);  // closing the folder lets the lock go
        _fd = -1;
    }
}

}  // namespace mv
