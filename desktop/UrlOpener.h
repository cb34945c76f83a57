#pragma once
// Opens links and files with the desktop's opener program (xdg-open),
// started directly with an argument vector, never through a shell.

#include <sys/types.h>

#include <cstddef>
#include <string>
#include <vector>

namespace morvanta::desktop {

/// Starts the opener program for each link and reaps the finished ones.
class UrlOpener {
  public:
    /// Uses `program` (looked up in PATH when it has no slash).
    explicit UrlOpener(std::string program = "xdg-open");
    ~UrlOpener();
    UrlOpener(const UrlOpener&) = delete;
    UrlOpener& operator=(const UrlOpener&) = delete;

    /// Starts `program url`; false when the program could not be started.
    bool open(const std::string& url);
    /// Collects the programs that have finished, without waiting.
    void reap();
    /// Waits for every started program; returns how many exited with status 0.
    int waitAll();
    /// How many started programs have not been collected yet.
    std::size_t runningCount() const { return _running.size(); }

  private:
    std::string _program;
    std::vector<pid_t> _running;
};

}  // namespace morvanta::desktop
