#pragma once
// The entry through which the activity reports an earned rewarded-video reward.

#include <functional>

#ifdef MORVANTA_HAVE_JNI
#include <jni.h>
#endif

/// Installs what a reward does (the shop credits its coins); an empty function drops rewards.
void setRewardHandler(std::function<void()> handler);

/// Called once per earned reward; runs the installed handler, if any.
void rewardPlayerAndroid();

#ifdef MORVANTA_HAVE_JNI
/// The activity's native method `rewardPlayerAndroid()`; forwards to the game-side entry.
extern "C" JNIEXPORT void JNICALL
Java_com_morvanta_game_AppActivity_rewardPlayerAndroid(JNIEnv* env, jclass type);
#endif
