#include "system/WorkerTeam.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Every share runs exactly once per job, and what the shares wrote (plain,
// unsynchronised writes) is all there when run returns: job after job, for
// the team sizes the renderer uses.
TEST(WorkerTeamTest, EveryShareRunsOncePerJobAndItsWritesAreSeen) {
    for (int shares : {1, 2, 3, 8}) {
        SCOPED_TRACE(shares);
        mv::WorkerTeam team(shares);
        ASSERT_EQ(team.shares(), shares);
        std::vector<int> written(static_cast<size_t>(shares), 0);
        for (int job = 1; job <= 200; ++job) {
            team.run([&](int share) { written[static_cast<size_t>(share)] += job; });
            int expected = job * (job + 1) / 2;
            for (int share = 0; share < shares; ++share) {
                ASSERT_EQ(written[static_cast<size_t>(share)], expected) << "job " << job;
            }
        }
    }
}

// Share 0 is the caller's own thread; the others each have a thread of
// their own, the same one job after job.
TEST(WorkerTeamTest, ShareZeroRunsOnTheCallerAndTheOthersOnTheirOwnThreads) {
    mv::WorkerTeam team(4);
    std::vector<std::thread::id> first(4), again(4);
    team.run([&](int share) { first[static_cast<size_t>(share)] = std::this_thread::get_id(); });
    team.run([&](int share) { again[static_cast<size_t>(share)] = std::this_thread::get_id(); });
    EXPECT_EQ(first[0], std::this_thread::get_id());
    EXPECT_EQ(first, again);
    for (size_t i = 1; i < first.size(); ++i) {
        for (size_t j = 0; j < i; ++j) {
            EXPECT_NE(first[i], first[j]);
        }
    }
}

// The shares of one job run at the same time: each waits until all have
// started, which would never end if the team ran them one after another.
TEST(WorkerTeamTest, SharesOfOneJobRunTogether) {
    mv::WorkerTeam team(3);
    std::atomic<int> started{0};
    team.run([&](int) {
        started.fetch_add(1);
        while (started.load() < 3) {
            std::this_thread::yield();
        }
    });
    EXPECT_EQ(started.load(), 3);
}

// Fewer than one share is taken as one; a team that never ran ends cleanly.
TEST(WorkerTeamTest, SizeBelowOneIsOneAndAnIdleTeamEnds) {
    mv::WorkerTeam none(0);
    EXPECT_EQ(none.shares(), 1);
    int calls = 0;
    none.run([&](int share) { calls += share + 1; });
    EXPECT_EQ(calls, 1);
    { mv::WorkerTeam idle(5); }
}

}  // namespace
