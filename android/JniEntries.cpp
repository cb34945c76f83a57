// The JNI entry points of libmorvanta.so. JNI_OnLoad runs when SDL's activity
// loads the library; the activity class (com.morvanta.game.AppActivity) declares
// the reward native below as `static native` and may call it on any thread. The
// start, the surface, input and the lifecycle come through SDL (SdlMain.cpp).

#include <jni.h>

#include <vector>

#include "ActivityNatives.h"
#include "AndroidHost.h"
#include "core/director/Director.h"
#include "platform/RewardEntry.h"

using morvanta::androidhost::AndroidHost;

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    return AndroidHost::load(vm);
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* /*reserved*/) {
    AndroidHost::unload(vm);
}

/// `static native void rewardPlayerAndroid()`: one earned reward. Ad networks report it
/// on the activity's UI thread while the game thread draws, so the reward is queued and
/// credited on the game thread at the start of its next frame.
JNIEXPORT void JNICALL Java_com_morvanta_game_AppActivity_rewardPlayerAndroid(JNIEnv* /*env*/,
                                                                              jclass /*type*/) {
    mv::Director::getInstance().getGameThreadQueue().post([] { rewardPlayerAndroid(); });
}

}  // extern "C"

namespace morvanta::androidhost {

std::span<const ActivityNative> activityNatives() {
    static const ActivityNative natives[] = {
        {"rewardPlayerAndroid", "()V",
         reinterpret_cast<void*>(&Java_com_morvanta_game_AppActivity_rewardPlayerAndroid)},
    };
    return natives;
}

bool registerActivityNatives(JNIEnv* env, jclass activity) {
    std::vector<JNINativeMethod> methods;
    for (const ActivityNative& native : activityNatives()) {
        // JNI's table is not const-correct; RegisterNatives only reads the names.
        methods.push_back(
            {const_cast<char*>(native.name), const_cast<char*>(native.signature), native.function});
    }
    if (env->RegisterNatives(activity, methods.data(), static_cast<jint>(methods.size())) == 0) {
        return true;
    }
    env->ExceptionClear();
    return false;
}

}  // namespace morvanta::androidhost
