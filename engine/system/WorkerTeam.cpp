/*
 * Posts each job as a pointer and a new generation number under one lock, then wakes the threads.
 * Each thread runs its share unlocked and counts itself off; the last one wakes run(), which has
 * done share 0 meanwhile.
 */
#include "system/WorkerTeam.h"

#include <algorithm>
#include <cassert>

namespace mv {

WorkerTeam::WorkerTeam(int shares) : _shares(std::max(1, shares)) {
    _threads.reserve(static_cast<size_t>(_shares - 1));
    for (int i = 1; i < _shares; ++i) {
        _threads.emplace_back([this, i] { serve(i); });
    }
}

WorkerTeam::~WorkerTeam() {
    {
        std::lock_guard<std::mutex> hold(_lock);
        _ending = true;
    }
    _wake.notify_all();
    for (std::thread& thread : _threads) {
        thread.join();
    }
}

void WorkerTeam::run(const std::function<void(int)>& share) {
    assert(share && "WorkerTeam::run needs a job");
    {
        std::lock_guard<std::mutex> hold(_lock);
        assert(_job == nullptr && "WorkerTeam::run is one job at a time");
        // The job is not copied; it stays valid because run() does not return normally until
        // _running is 0.
        _job = &share;
        _running = _shares - 1;
        ++_generation;
    }
    _wake.notify_all();
    share(0);
    std::unique_lock<std::mutex> hold(_lock);
    _done.wait(hold, [this] { return _running == 0; });
    _job = nullptr;
}

void WorkerTeam::serve(int share) {
    uint64_t seen = 0;
    std::unique_lock<std::mutex> hold(_lock);
    for (;;) {
        // Comparing generations keeps a thread from running one job twice and lets it catch a job
        // posted before it began to wait.
        _wake.wait(hold, [&] { return _ending || _generation != seen; });
        if (_ending) {
            return;
        }
        seen = _generation;
        const std::function<void(int)>& job = *_job;
        hold.unlock();
        job(share);
        hold.lock();
        if (--_running == 0) {
            _done.notify_one();
        }
    }
}

}  // namespace mv
