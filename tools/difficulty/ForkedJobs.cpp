/*
 * Forks one child per job, in batches, and reads each result through a pipe in job order. The next
 * batch starts only when the whole current one has been collected and waited for.
 */
#include "ForkedJobs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace {

struct Child {
    pid_t pid = -1;
    int fd = -1;
};

Child start(size_t i, const std::function<void(size_t, Channel&)>& job) {
    int fds[2];
    if (pipe(fds) != 0)
        std::abort();
    // Output still buffered would be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        {
            // The inner block destroys the Channel before _exit(), which runs no destructors.
            Channel out(-1, fds[1]);
            job(i, out);
        }
        std::fflush(nullptr);
        _exit(0);
    }
    // With this write end left open, the parent would never see end of file from a child that
    // died.
    close(fds[1]);
    return {pid, fds[0]};
}

}  // namespace

void runForked(size_t count, int workers, const std::function<void(size_t, Channel&)>& job,
               const std::function<void(size_t, Channel&)>& collect) {
    // At least one job runs at a time; 10 jobs with 4 workers make batches of 4, 4 and 2.
    const size_t batch = static_cast<size_t>(std::max(1, workers));
    for (size_t first = 0; first < count; first += batch) {
        const size_t last = std::min(count, first + batch);
        std::vector<Child> children;
        for (size_t i = first; i < last; ++i)
            children.push_back(start(i, job));
        for (size_t i = first; i < last; ++i) {
            const Child& c = children[i - first];
            {
                // Reading comes before waitpid(), since a child blocked on a full pipe would never
                // exit.
                Channel in(c.fd, -1);
                collect(i, in);
            }
            waitpid(c.pid, nullptr, 0);
        }
    }
}
