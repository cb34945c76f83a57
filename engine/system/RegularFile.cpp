/*
 * Opens a path without waiting on it, checks through the descriptor that a regular file stands
 * there, and only then lets it be read or written. open() gets its flags from openFlags() and
 * passes the descriptor to adopt(), which does the check, restores blocking mode and empties a
 * file opened for Write. The object owns the descriptor from then on, and failures are told
 * through the caller's fault string. readWhole() chains open() and readRest(); temporary files
 * skip adopt(), as they are newly created.
 */
#include "system/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace mv {
namespace {

const std::size_t kReadChunk = 64 * 1024;

std::string errnoText(int error) {
    return std::strerror(error);
}

// What stands at a path that is not a regular file, for the refusal line.
std::string kindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "is a folder, not a file";
    }
    if (S_ISFIFO(mode)) {
        return "is a pipe, not a regular file";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "is a device, not a regular file";
    }
    if (S_ISSOCK(mode)) {
        return "is a socket, not a regular file";
    }
    return "is not a regular file";
}

}  // namespace

int RegularFile::openFlags(Access access, Links links) {
    // O_NONBLOCK keeps the open of a pipe from waiting for its other end, and O_NOCTTY keeps a
    // terminal from becoming the controlling one. adopt() clears O_NONBLOCK again.
    int flags = O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
    if (links == Links::Refuse) {
        flags |= O_NOFOLLOW;
    }
    switch (access) {
        case Access::Read:
            return flags | O_RDONLY;
        case Access::Write:
            return flags | O_WRONLY | O_CREAT;  // emptied by adopt(), once it is known to be a file
        case Access::Append:
            return flags | O_WRONLY | O_CREAT | O_APPEND;
        case Access::CreateAnew:
            // O_EXCL makes the open fail if the name exists at all, so links are refused here
            // whatever the caller passed.
            return flags | O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW;
    }
    return flags | O_RDONLY;
}

std::string RegularFile::openFault(const std::string& path, int error) {
    switch (error) {
        case ENOENT:
            return path + ": does not exist";
        case ENXIO:  // a pipe without a reader or a socket, opened for writing
            return path + ": is a pipe or a socket, not a regular file";
        case ELOOP:
            return path + ": is a symbolic link, not a regular file";
        case EISDIR:
            return path + ": is a folder, not a file";
        default:
            return path + ": cannot be opened (" + errnoText(error) + ")";
    }
}

RegularFile RegularFile::open(const std::string& path, Access access, std::string& fault,
                              Links links, mode_t mode) {
    int fd = -1;
    // A signal can interrupt the open before it yields a descriptor; that is no fault of the file,
    // so it is tried again.
    do {
        fd = ::open(path.c_str(), openFlags(access, links), mode);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        fault = openFault(path, errno);
        return {};
    }
    return adopt(fd, path, access, fault);
}

RegularFile RegularFile::adopt(int fd, const std::string& path, Access access, std::string& fault) {
    // Ownership starts here, before the checks, so the caller must not close fd even when the
    // result is refused.
    RegularFile file(fd, path);
    struct stat status {};
    // Asking the descriptor, not the path, means the object examined is the one opened, even if
    // the name has since been given to another file.
    if (::fstat(fd, &status) != 0) {
        fault = path + ": cannot be looked at (" + errnoText(errno) + ")";
        file.reset();
        return file;
    }
    if (!S_ISREG(status.st_mode)) {
        fault = path + ": " + kindOf(status.st_mode);
        file.reset();
        return file;
    }
    // F_SETFL replaces the whole set of status flags, so the current ones are read first;
    // otherwise O_APPEND would be lost along with O_NONBLOCK.
    const int flags = ::fcntl(fd, F_GETFL);
    const bool blocking = flags >= 0 && ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) == 0;
    const bool emptied = access != Access::Write || ::ftruncate(fd, 0) == 0;
    if (!blocking || !emptied) {
        fault = path + ": cannot be prepared for " +
                (access == Access::Read ? std::string("reading") : std::string("writing")) + " (" +
                errnoText(errno) + ")";
        file.reset();
    }
    return file;
}

RegularFile RegularFile::createTemporaryBeside(const std::string& target, std::string& fault) {
    // mkostemp writes the unique letters over the six X's in place, so afterwards name is the real
    // path. Being in the target's folder keeps a later rename on one file system. The destructor
    // closes the file but does not delete it; that is left to the caller.
    std::string name = target + ".tmp-XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        fault = target + ": cannot make a temporary file beside it (" + errnoText(errno) + ")";
        return {};
    }
    return RegularFile(fd, name);
}

std::optional<std::string> RegularFile::readWhole(const std::string& path, std::size_t limit,
                                                  std::string& fault) {
    RegularFile file = open(path, Access::Read, fault);
    std::string content;
    if (!file || !file.readRest(limit, content, fault)) {
        return std::nullopt;
    }
    return content;
}

std::string RegularFile::sizeText(std::size_t bytes) {
    const std::size_t kKiB = 1024;
    // Only exact multiples take the larger unit, so no limit is rounded: 4096 gives "4 KiB", while
    // 1536 stays "1536 bytes".
    if (bytes >= kKiB * kKiB && bytes % (kKiB * kKiB) == 0) {
        return std::to_string(bytes / (kKiB * kKiB)) + " MiB";
    }
    if (bytes >= kKiB && bytes % kKiB == 0) {
        return std::to_string(bytes / kKiB) + " KiB";
    }
    return std::to_string(bytes) + " bytes";
}

RegularFile::RegularFile(RegularFile&& other) noexcept
    : _fd(other._fd), _path(std::move(other._path)) {
    other._fd = -1;
}

RegularFile& RegularFile::operator=(RegularFile&& other) noexcept {
    // Without this test, moving an object onto itself would close its own descriptor.
    if (this != &other) {
        reset();
        _fd = other._fd;
        _path = std::move(other._path);
        other._fd = -1;
    }
    return *this;
}

RegularFile::~RegularFile() {
    reset();
}

void RegularFile::reset() {
    if (_fd >= 0) {
        ::close(_fd);
        _fd = -1;
    }
}

int RegularFile::release() {
    const int fd = _fd;
    _fd = -1;
    return fd;
}

bool RegularFile::close(std::string& fault) {
    // Given up before closing, so that the destructor cannot close the same number again after a
    // failure, when it may already belong to another file. An object that holds nothing reports
    // success.
    const int fd = release();
    if (fd >= 0 && ::close(fd) != 0) {
        fault = _path + ": cannot be closed (" + errnoText(errno) + ")";
        return false;
    }
    return true;
}

bool RegularFile::readRest(std::size_t limit, std::string& content, std::string& fault) {
    struct stat status {};
    // Refuses an oversized file before reading any of it. The loop checks again, because a file
    // can grow meanwhile or report a size smaller than what it yields.
    if (::fstat(_fd, &status) == 0 && static_cast<std::size_t>(status.st_size) > limit) {
        fault = _path + ": is larger than " + sizeText(limit) + ", the most it may hold";
        return false;
    }
    content.reserve(static_cast<std::size_t>(status.st_size));
    char chunk[kReadChunk];
    for (;;) {
        const ssize_t got = ::read(_fd, chunk, sizeof chunk);
        if (got == 0) {
            return true;
        }
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            fault = _path + ": cannot be read (" + errnoText(errno) + ")";
            return false;
        }
        // Tested before appending, so content never grows past the limit here: with a limit of
        // 100000, a first chunk of 65536 is kept and a second of 40000 is refused. Earlier chunks
        // stay in content after a failure. Bytes the caller left in it count too.
        if (content.size() + static_cast<std::size_t>(got) > limit) {
            fault = _path + ": is larger than " + sizeText(limit) + ", the most it may hold";
            return false;
        }
        content.append(chunk, static_cast<std::size_t>(got));
    }
}

bool RegularFile::writeAll(std::string_view data, std::string& fault) {
    std::size_t written = 0;
    while (written < data.size()) {
        const ssize_t n = ::write(_fd, data.data() + written, data.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        // Zero counts as a failure because retrying it could loop forever; errno is quoted only
        // for a negative result, the one case that sets it.
        if (n <= 0) {
            fault = _path + ": cannot be written (" +
                    (n < 0 ? errnoText(errno) : std::string("nothing was written")) + ")";
            return false;
        }
        // A write may take only part of the data; if 4 of 10 bytes went out, the next round starts
        // at offset 4 with 6 left.
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace mv
