#pragma once
// The entry through which the activity reports an earned rewarded-video reward.

#include <functional>

/// Installs what a reward does (the shop credits its coins); an empty function drops rewards.
void setRewardHandler(std::function<void()> handler);

/// Called once per earned reward, on the game thread; runs the installed handler, if any.
/// (The activity's native method, in android/, hands it to the game thread.)
void rewardPlayerAndroid();
