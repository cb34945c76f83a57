/*
 * Collects callables under a mutex and runs them in posting order, one batch per call.
 */
#include "core/director/GameThreadQueue.h"

#include <utility>

namespace mv {

void GameThreadQueue::post(std::function<void()> task) {
    // Calling an empty std::function throws, so it is refused here rather than failing later in
    // runPosted.
    if (!task) {
        return;
    }
    std::lock_guard<std::mutex> guard(_lock);
    _tasks.push_back(std::move(task));
}

void GameThreadQueue::runPosted() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard<std::mutex> guard(_lock);
        // The swap empties the queue, so tasks posted from now on form the next batch.
        due.swap(_tasks);
    }
    // Outside the lock: a task may post again, for the next frame.
    for (std::function<void()>& task : due) {
        task();
    }
}

void GameThreadQueue::clear() {
    std::lock_guard<std::mutex> guard(_lock);
    _tasks.clear();
}

size_t GameThreadQueue::size() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _tasks.size();
}

}  // namespace mv
