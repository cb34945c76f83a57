#pragma once
// The natives of com.morvanta.game.AppActivity that this library implements, as data:
// JNI_OnLoad registers them on the activity class by name and signature (a mismatch
// fails the load loudly instead of a later call), and the tests hold them against the
// Java file.

#include <jni.h>

#include <span>

namespace morvanta::androidhost {

/// One native of the activity.
struct ActivityNative {
    const char* name;
    const char* signature;
    void* function;
};

/// Every native of the activity that the library implements.
std::span<const ActivityNative> activityNatives();

/// Registers them on `activity`; false (the Java exception cleared) when the class
/// lacks one of them or has it with another signature.
bool registerActivityNatives(JNIEnv* env, jclass activity);

}  // namespace morvanta::androidhost
