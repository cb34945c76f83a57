#pragma once
// Opens links and files with the desktop's opener program (xdg-open),
// started directly with an argument vector, never through a shell.

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace morvanta::desktop {

/// Starts the opener program for each link and reaps the finished ones; a
/// link that no program opened (the opener is missing, or it ended with a
/// failure, as xdg-open does when there is no browser) is reported.
class UrlOpener {
  public:
    /// Uses `program` (looked up in PATH when it has no slash).
    explicit UrlOpener(std::string program = "xdg-open");
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    /// Called on the caller's thread, from `open` or `reap`, when the link was not opened.
    using Failure = std::function<void()>;

    /// Starts `program url`; false when the program could not be started
    /// (`failed` has then already run).
    bool open(const std::string& url, Failure failed = {});
    /// Collects the programs that have finished, without waiting, and runs
    /// the failure of each one that did not end with status 0.
    void reap();
    /// Waits for every started program; returns how many exited with status 0.
    int waitAll();
    /// How many started programs have not been collected yet.
    std::size_t runningCount() const { return _running.size(); }

  private:
    /// A started program and what to do if it fails.
    struct Started {
        pid_t pid;
        Failure failed;
    };

    std::string _program;
    std::vector<Started> _running;
};

}  // namespace morvanta::desktop
