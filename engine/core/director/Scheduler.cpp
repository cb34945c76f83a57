/*
 * Keeps a flat list of callbacks identified by target and key, and runs them in list order from
 * update. Removal only flags an entry; update erases flagged ones after its loop, so a callback
 * can unschedule itself or others without shifting the indexes in use.
 */
#include "core/director/Scheduler.h"

#include <algorithm>

#include "core/nodes/Node.h"

namespace mv {

void Scheduler::schedule(Node* target, std::function<void(float)> callback, float interval,
                         const std::string& key, bool paused) {
    // A live match is updated in place, keeping its position, elapsed time and paused state. A
    // flagged entry doesn't match, so rescheduling after a removal appends a fresh one.
    for (Entry& e : _entries) {
        if (!e.removed && e.target == target && e.key == key) {
            e.callback = std::move(callback);
            e.interval = interval;
            return;
        }
    }
    _entries.push_back({target, key, std::move(callback), interval, 0.0f, paused, false});
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    for (Entry& e : _entries)
        if (e.target == target && e.key == key)
            e.removed = true;
}

void Scheduler::unscheduleAll(const Node* target) {
    for (Entry& e : _entries)
        if (e.target == target)
            e.removed = true;
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return !e.removed && e.target == target && e.key == key;
    });
}

void Scheduler::pauseTarget(const Node* target) {
    for (Entry& e : _entries)
        if (e.target == target)
            e.paused = true;
}

void Scheduler::resumeTarget(const Node* target) {
    for (Entry& e : _entries)
        if (e.target == target)
            e.paused = false;
}

void Scheduler::update(float dt) {
    _updating = true;
    // Only the entries present at the start of the frame run; new ones wait.
    size_t count = _entries.size();
    for (size_t i = 0; i < count; ++i) {
        if (_entries[i].removed || _entries[i].paused)
            continue;
        Entry& e = _entries[i];
        float step = dt;
        if (e.interval > 0.0f) {
            // With interval 0.5 and dt 0.2, the third frame reaches 0.6: the callback gets 0.6 and
            // counting restarts at 0, without carrying over the extra 0.1.
            e.elapsed += dt;
            if (e.elapsed < e.interval)
                continue;
            step = e.elapsed;
            e.elapsed = 0.0f;
        }
        Node* target = e.target;
        auto callback = e.callback;  // the entry may move while it runs
        // Entries don't retain their target, so this reference keeps the node alive if its
        // callback drops the last other one.
        target->retain();
        callback(step);
        target->release();
    }
    _updating = false;
    std::erase_if(_entries, [](const Entry& e) { return e.removed; });
}

void Scheduler::clear() {
    _entries.clear();
}

}  // namespace mv
