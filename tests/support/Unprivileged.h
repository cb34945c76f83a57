#pragma once
// Runs a piece of a test as an unprivileged user, so that file permissions
// hold even when the suite runs as root (as CI does).

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

namespace mv::test {

/// Runs `body` in a forked child as the user "nobody" (dropping root when the
/// suite runs as root) and fails the test when the child's checks failed or
/// it could not drop its privileges. `body` makes its own files: the
/// parent's are not the child's to touch.
inline void runUnprivileged(const std::function<void()>& body) {
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    ASSERT_GE(child, 0) << "fork failed";
    if (child == 0) {
        if (geteuid() == 0) {
            const passwd* nobody = getpwnam("nobody");
            const uid_t uid = nobody != nullptr ? nobody->pw_uid : 65534;
            const gid_t gid = nobody != nullptr ? nobody->pw_gid : 65534;
            if (setgroups(0, nullptr) != 0 || setresgid(gid, gid, gid) != 0 ||
                setresuid(uid, uid, uid) != 0) {
                std::fprintf(stderr, "cannot become the user nobody\n");
                _exit(2);
            }
        }
        body();
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the unprivileged part failed (its lines above say why), status " << status;
}

}  // namespace mv::test
