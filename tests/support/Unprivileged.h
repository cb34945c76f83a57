#pragma once
// Runs a check in a child process as an unprivileged user, so that permission
// faults are met as a player meets them even when the suite runs as root.

#include <grp.h>
#include <pwd.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

namespace mv::test {

/// Runs `check` in a forked child. As root the child first becomes the user
/// "nobody" (groups dropped, real, effective and saved ids changed), so the
/// kernel applies file permissions to it; otherwise it keeps the caller's
/// user. `check` returns "" when all is well, else what went wrong; the
/// result is that text, or why the child could not run it.
inline std::string runUnprivileged(const std::function<std::string()>& check) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        return std::string("pipe: ") + std::strerror(errno);
    }
    const pid_t child = ::fork();
    if (child < 0) {
        return std::string("fork: ") + std::strerror(errno);
    }
    if (child == 0) {
        ::close(pipeFds[0]);
        std::string result;
        if (::geteuid() == 0) {
            const passwd* nobody = ::getpwnam("nobody");
            if (nobody == nullptr) {
                result = "there is no user \"nobody\"";
            } else if (::setgroups(0, nullptr) != 0 ||
                       ::setresgid(nobody->pw_gid, nobody->pw_gid, nobody->pw_gid) != 0 ||
                       ::setresuid(nobody->pw_uid, nobody->pw_uid, nobody->pw_uid) != 0) {
                result = std::string("cannot become nobody: ") + std::strerror(errno);
            } else if (::geteuid() == 0) {
                result = "still root after dropping privileges";
            }
        }
        if (result.empty()) {
            result = check();
        }
        const char* data = result.data();
        size_t left = result.size();
        while (left > 0) {
            const ssize_t wrote = ::write(pipeFds[1], data, left);
            if (wrote <= 0) {
                break;
            }
            data += wrote;
            left -= static_cast<size_t>(wrote);
        }
        ::_exit(result.empty() ? 0 : 1);
    }
    ::close(pipeFds[1]);
    std::string result;
    char buffer[4096];
    ssize_t got = 0;
    while ((got = ::read(pipeFds[0], buffer, sizeof buffer)) > 0) {
        result.append(buffer, static_cast<size_t>(got));
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!WIFEXITED(status)) {
        return "the unprivileged child did not finish (status " + std::to_string(status) + ")";
    }
    if (WEXITSTATUS(status) != 0 && result.empty()) {
        return "the unprivileged child failed without saying why";
    }
    return result;
}

/// The user id that `runUnprivileged` runs its check as.
inline uid_t unprivilegedUid() {
    if (::geteuid() != 0) {
        return ::geteuid();
    }
    const passwd* nobody = ::getpwnam("nobody");
    return nobody != nullptr ? nobody->pw_uid : ::geteuid();
}

}  // namespace mv::test
