#pragma once
// Work handed to the game's thread from any other thread (an activity's UI thread,
// an ad network's callback): queued under a lock, run by the game thread in the
// order it arrived.

#include <functional>
#include <mutex>
#include <vector>

namespace mv {

/// A queue of calls that any thread may add to and the game thread runs.
class GameThreadQueue {
  public:
    /// Adds `task`; safe from any thread.
    void post(std::function<void()> task);
    /// Runs every task posted before this call, in order, on the calling (game) thread.
    /// Tasks posted meanwhile wait for the next call.
    void runPosted();
    /// Drops every waiting task.
    void clear();
    /// Number of waiting tasks.
    size_t size() const;

  private:
    mutable std::mutex _lock;
    std::vector<std::function<void()>> _tasks;
};

}  // namespace mv
