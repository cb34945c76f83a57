/*
 * Keeps one reward handler for the whole process; installing replaces it, and a reported reward
 * runs it if set.
 */
#include "platform/RewardEntry.h"

#include <utility>

namespace {

std::function<void()>& rewardHandler() {
    static std::function<void()> handler;
    return handler;
}

}  // namespace

void setRewardHandler(std::function<void()> handler) {
    rewardHandler() = std::move(handler);
}

void rewardPlayerAndroid() {
    if (rewardHandler()) {
        rewardHandler()();
    }
}
