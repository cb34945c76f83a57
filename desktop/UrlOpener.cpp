/*
 * Starts one child process per link and keeps its process id together with the failure callback
 * until the child is collected. Finished children are picked up without blocking at each open, on
 * an explicit reap and on destruction; waitAll is the blocking alternative.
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
    // Too late to tell anyone: whoever asked is going too.
    for (Started& started : _running) {
        started.failed = nullptr;
    }
    reap();
}

bool UrlOpener::open(const std::string& url, Failure failed) {
    reap();
    // posix_spawnp takes mutable strings; copies keep the inputs untouched.
    std::string program = _program;
    std::string argument = url;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int result = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    // posix_spawnp returns the error number directly, 0 for success. A failed start leaves no
    // child to collect, so nothing is added to the list.
    if (result != 0) {
        mv::Log::warn(kTag, "cannot start '" + _program + "' to open " + url);
        if (failed) {
            failed();
        }
        return false;
    }
    _running.push_back({pid, std::move(failed)});
    return true;
}

void UrlOpener::reap() {
    std::vector<Failure> failures;
    auto finished = [&failures](Started& started) {
        int status = 0;
        // With WNOHANG, 0 means the child is still running, so its entry stays for a later pass.
        if (waitpid(started.pid, &status, WNOHANG) == 0) {
            return false;
        }
        // A child ended by a signal has no exit status and counts as failed too. The callback is
        // moved out because the entry is about to be erased.
        if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0) && started.failed) {
            failures.push_back(std::move(started.failed));
        }
        return true;
    };
    _running.erase(std::remove_if(_running.begin(), _running.end(), finished), _running.end());
    // Run after the list is settled: a failure may open another link.
    for (const Failure& failed : failures) {
        failed();
    }
}

int UrlOpener::waitAll() {
    int succeeded = 0;
    for (const Started& started : _running) {
        int status = 0;
        if (waitpid(started.pid, &status, 0) == started.pid && WIFEXITED(status) &&
            WEXITSTATUS(status) == 0) {
            ++succeeded;
        }
    }
    _running.clear();
    return succeeded;
}

}  // namespace morvanta::desktop
