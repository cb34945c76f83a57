/*
 * Checks that each reward call runs the handler installed at that moment, once per call, and that
 * calls without a handler are harmless.
 */
#include "platform/RewardEntry.h"

#include <gtest/gtest.h>

namespace {

class RewardEntry : public testing::Test {
  protected:
    // The handlers capture locals of the test body by reference, so none may outlive it.
    void TearDown() override { setRewardHandler({}); }
};

TEST_F(RewardEntry, EachRewardRunsTheInstalledHandlerOnce) {
    int rewards = 0;
    setRewardHandler([&rewards] { ++rewards; });
    rewardPlayerAndroid();
    rewardPlayerAndroid();
    EXPECT_EQ(rewards, 2);
}

TEST_F(RewardEntry, WithoutHandlerARewardIsDropped) {
    setRewardHandler({});
    EXPECT_NO_FATAL_FAILURE(rewardPlayerAndroid());
}

TEST_F(RewardEntry, NewHandlerReplacesTheOldOne) {
    int first = 0;
    int second = 0;
    setRewardHandler([&first] { ++first; });
    setRewardHandler([&second] { ++second; });
    rewardPlayerAndroid();
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
}

}  // namespace
