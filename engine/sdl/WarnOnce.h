#pragma once
// One warning per kind: the render device and its parts log each kind of
// failure the first time only, under the device's tag.

#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace mv {

/// Logs each key's message once.
class WarnOnce {
  public:
    /// `held`: messages wait for `flush` instead of being logged at once, for
    /// a part that warns on a worker thread (the log is the main thread's).
    explicit WarnOnce(std::string tag, bool held = false) : _tag(std::move(tag)), _holds(held) {}

    void operator()(const std::string& key, const std::string& message);
    /// Logs the held messages, on the calling thread.
    void flush();

  private:
    std::string _tag;
    bool _holds;
    std::unordered_set<std::string> _warned;
    std::vector<std::string> _held;
};

}  // namespace mv
