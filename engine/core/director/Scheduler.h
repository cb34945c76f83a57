#pragma once
// Per-frame callbacks of nodes (the `update` hook and keyed schedules), called
// in the order in which they were scheduled.

#include <functional>
#include <string>
#include <vector>

namespace mv {

class Node;

/// Calls scheduled callbacks once per frame or at an interval.
class Scheduler {
  public:
    /// Registers `callback` for `target` under `key` (replacing one with the
    /// same key). An interval of 0 calls it every frame with the frame time.
    void schedule(Node* target, std::function<void(float)> callback, float interval,
                  const std::string& key, bool paused);
    /// Removes the callback of `target` under `key`.
    void unschedule(const Node* target, const std::string& key);
    /// Removes every callback of `target`.
    void unscheduleAll(const Node* target);
    /// True when `target` has a callback under `key`.
    bool isScheduled(const Node* target, const std::string& key) const;
    /// Pauses or resumes every callback of `target`.
    void pauseTarget(const Node* target);
    void resumeTarget(const Node* target);
    /// Runs the callbacks that are due, with `dt` seconds since the last frame.
    void update(float dt);
    /// Drops everything.
    void clear();

  private:
    struct Entry {
        Node* target;
        std::string key;
        std::function<void(float)> callback;
        float interval;
        float elapsed;
        bool paused;
        bool removed;
    };
    std::vector<Entry> _entries;
    bool _updating = false;
};

}  // namespace mv
