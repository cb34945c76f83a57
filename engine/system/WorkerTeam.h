#pragma once
// A fixed team of threads that run one job at a time, split into shares:
// share 0 on the calling thread, the others on the team's own threads, and
// the call returns when every share is done. Whatever a share wrote is seen
// by the caller after `run` returns (the shares and the return are ordered
// by the team's lock). The threads sleep between jobs.

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace mv {

class WorkerTeam {
  public:
    /// A team for jobs of `shares` shares (at least 1): shares - 1 threads.
    explicit WorkerTeam(int shares);
    /// Waits for the threads to end; must not be called during `run`.
    ~WorkerTeam();
    WorkerTeam(const WorkerTeam&) = delete;
    WorkerTeam& operator=(const WorkerTeam&) = delete;

    int shares() const { return _shares; }
    /// Calls `share(i)` once for every i in 0 .. shares() - 1, each on its
    /// own thread (0 on this one), and returns when all have returned. One
    /// job at a time: `run` is called from one thread only.
    void run(const std::function<void(int)>& share);

  private:
    void serve(int share);

    const int _shares;
    std::mutex _lock;
    std::condition_variable _wake;  // a job was posted, or the team ends
    std::condition_variable _done;  // a share of the job finished
    const std::function<void(int)>* _job = nullptr;
    uint64_t _generation = 0;  // jobs posted so far
    int _running = 0;          // shares of the current job not yet finished
    bool _ending = false;
    std::vector<std::thread> _threads;
};

}  // namespace mv
