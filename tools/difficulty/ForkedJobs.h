#pragma once
// Runs jobs in forked copies of this process, a few at a time, and collects
// one plain value from each. The game keeps process-wide state, so every play
// of a level gets a process of its own.

#include <cstddef>
#include <functional>
#include <vector>

#include "Channel.h"

/// A batch of jobs that each produce a value of a trivially copyable type T.
template <typename T>
class ForkedJobs {
  public:
    /// Runs `jobs` with at most `workers` at the same time; a job whose process
    /// fails yields `failed`.
    static std::vector<T> run(const std::vector<std::function<T()>>& jobs, int workers,
                              const T& failed);
};

/// The untyped part: forks `count` children that each call `job(i, out)` and
/// send their result on `out`; `collect(i, in)` receives it in the parent.
void runForked(size_t count, int workers, const std::function<void(size_t, Channel&)>& job,
               const std::function<void(size_t, Channel&)>& collect);

template <typename T>
std::vector<T> ForkedJobs<T>::run(const std::vector<std::function<T()>>& jobs, int workers,
                                  const T& failed) {
    std::vector<T> results(jobs.size(), failed);
    runForked(
        jobs.size(), workers, [&jobs](size_t i, Channel& out) { out.send(jobs[i]()); },
        [&results](size_t i, Channel& in) {
            T value{};
            if (in.receive(value))
                results[i] = value;
        });
    return results;
}
