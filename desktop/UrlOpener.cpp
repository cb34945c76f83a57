/*
 * Starts the opener program as a child process for each link and collects it later. `_running`
 * holds the children not yet waited for; an ended child stays a zombie until waitpid collects it.
 * Opening a link clears the finished ones first, so they do not pile up.
 */
#include "UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <utility>

#include "system/Log.h"

extern char** environ;

namespace morvanta::desktop {
namespace {

constexpr const char* kTag = "desktop";

}  // namespace

UrlOpener::UrlOpener(std::string program) : _program(std::move(program)) {}

UrlOpener::~UrlOpener() {
    // Does not wait: an opener still running outlives this object.
    reap();
}

bool UrlOpener::open(const std::string& url) {
    reap();
    // posix_spawnp takes mutable strings; copies keep the inputs untouched.
    std::string program = _program;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (result != 0) {
        mv::Log::warn(kTag, "cannot start '" + _program + "' to open " + url);
        return false;
    }
    _running.push_back(pid);
    return true;
}

void UrlOpener::reap() {
    auto finished = [](pid_t pid) {
        int status = 0;
        // waitpid gives 0 while the child runs; a pid or -1 both drop it from the list.
        return waitpid(pid, &status, WNOHANG) != 0;
    };
    _running.erase(std::remove_if(_running.begin(), _running.end(), finished), _running.end());
}

int UrlOpener::waitAll() {
    int succeeded = 0;
    for (pid_t pid : _running) {
        int status = 0;
        if (waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0) {
            ++succeeded;
        }
    }
    _running.clear();
    return succeeded;
}

}  // namespace morvanta::desktop
