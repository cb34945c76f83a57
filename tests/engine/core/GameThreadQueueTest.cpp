// Calls handed to the game thread from other threads run at the start of the next
// frame, in the order they came, each exactly once.
#include "core/director/GameThreadQueue.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/director/Director.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

TEST(GameThreadQueue, CallsFromOtherThreadsRunOnceEachAtTheNextFrame) {
    mv::Director& director = mv::Director::getInstance();
    director.reset();
    constexpr int kThreads = 4;
    constexpr int kCallsEach = 250;
    std::vector<int> ran(kThreads, 0);  // touched only by the game thread
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&director, &ran, t] {
            for (int i = 0; i < kCallsEach; ++i) {
                director.getGameThreadQueue().post([&ran, t] { ++ran[static_cast<size_t>(t)]; });
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    EXPECT_EQ(ran, std::vector<int>(kThreads, 0)) << "nothing runs before the frame";
    director.tick(kFrame);
    EXPECT_EQ(ran, std::vector<int>(kThreads, kCallsEach));
    director.tick(kFrame);
    EXPECT_EQ(ran, std::vector<int>(kThreads, kCallsEach)) << "each call runs once";
}

TEST(GameThreadQueue, OrderIsKeptAndCallsPostedWhileRunningWaitAFrame) {
    mv::GameThreadQueue queue;
    std::string order;
    queue.post([&] { order += 'a'; });
    queue.post([&] {
        order += 'b';
        queue.post([&] { order += 'c'; });
    });
    queue.runPosted();
    EXPECT_EQ(order, "ab");
    queue.runPosted();
    EXPECT_EQ(order, "abc");
}

TEST(GameThreadQueue, StoppedFramesAndAResetKeepOrDropThePostedCalls) {
    mv::Director& director = mv::Director::getInstance();
    director.reset();
    int ran = 0;
    director.getGameThreadQueue().post([&ran] { ++ran; });
    director.stopAnimation();  // the app is in the background: no frame runs
    director.tick(kFrame);
    EXPECT_EQ(ran, 0);
    director.startAnimation();
    director.tick(kFrame);
    EXPECT_EQ(ran, 1) << "the call waited for the first frame back";
    director.getGameThreadQueue().post([&ran] { ++ran; });
    director.reset();  // the game ended: what was waiting is dropped
    director.tick(kFrame);
    EXPECT_EQ(ran, 1);
}

}  // namespace
