#include "Channel.h"

#include <unistd.h>

#include <cerrno>

Channel::~Channel() {
    if (_in >= 0)
        close(_in);
    if (_out >= 0 && _out != _in)
        close(_out);
}

namespace {

// Moves `size` bytes through `fd` with `io` (read or write), going on after
// signals; false at the end of the stream or on an error.
template <typename Byte, typename Io>
bool transferAll(int fd, Byte* p, size_t size, Io io) {
    while (size > 0) {
        const ssize_t n = io(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

bool Channel::sendBytes(const void* data, size_t size) {
    return transferAll(_out, static_cast<const char*>(data), size, ::write);
}

bool Channel::receiveBytes(void* data, size_t size) {
    return transferAll(_in, static_cast<char*>(data), size, ::read);
}
