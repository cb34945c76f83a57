#include "ForkedJobs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

bool writeAll(int fd, const void* data, size_t size) {
    const char* p = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t n = write(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

bool readAll(int fd, void* data, size_t size) {
    char* p = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t n = read(fd, p, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

namespace {

struct Child {
    pid_t pid = -1;
    int fd = -1;
};

Child start(size_t i, const std::function<void(size_t, int)>& job) {
    int fds[2];
    if (pipe(fds) != 0)
        std::abort();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        job(i, fds[1]);
        std::fflush(nullptr);
        _exit(0);
    }
    close(fds[1]);
    return {pid, fds[0]};
}

}  // namespace

void runForked(size_t count, int workers, const std::function<void(size_t, int)>& job,
               const std::function<void(size_t, int)>& collect) {
    const size_t batch = static_cast<size_t>(std::max(1, workers));
    for (size_t first = 0; first < count; first += batch) {
        const size_t last = std::min(count, first + batch);
        std::vector<Child> children;
        for (size_t i = first; i < last; ++i)
            children.push_back(start(i, job));
        for (size_t i = first; i < last; ++i) {
            const Child& c = children[i - first];
            collect(i, c.fd);
            close(c.fd);
            waitpid(c.pid, nullptr, 0);
        }
    }
}
