// The JNI entry points of libmorvanta.so that the activity uses. The activity
// class (com.morvanta.game.AppActivity) declares the natives below as
// `static native`; the lifecycle calls come on the game's thread, the reward from
// any thread.

#include <jni.h>

#include "AndroidHost.h"
#include "core/Director.h"
#include "jni/JavaString.h"
#include "platform/RewardEntry.h"

using morvanta::androidhost::AndroidHost;

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    return AndroidHost::load(vm);
}

JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* vm, void* /*reserved*/) {
    AndroidHost::unload(vm);
}

/// `static native void nativeStart()`: the start hook, once the library is loaded.
JNIEXPORT void JNICALL Java_com_morvanta_game_AppActivity_nativeStart(JNIEnv* /*env*/,
                                                                      jclass /*type*/) {
    AndroidHost::start();
}

/// `static native void nativeSetFolders(String assetsDir, String dataDir)`.
JNIEXPORT void JNICALL Java_com_morvanta_game_AppActivity_nativeSetFolders(JNIEnv* env,
                                                                           jclass /*type*/,
                                                                           jstring assetsDir,
                                                                           jstring dataDir) {
    AndroidHost::setFolders(mv::jni::toUtf8(env, assetsDir), mv::jni::toUtf8(env, dataDir));
}

/// `static native void nativeOnPause()`: the activity left the screen.
JNIEXPORT void JNICALL Java_com_morvanta_game_AppActivity_nativeOnPause(JNIEnv* /*env*/,
                                                                        jclass /*type*/) {
    AndroidHost::enterBackground();
}

/// `static native void nativeOnResume()`: the activity is back on the screen.
JNIEXPORT void JNICALL Java_com_morvanta_game_AppActivity_nativeOnResume(JNIEnv* /*env*/,
                                                                         jclass /*type*/) {
    AndroidHost::enterForeground();
}

/// `static native void rewardPlayerAndroid()`: one earned reward. Ad networks report it
/// on the activity's UI thread while the game thread draws, so the reward is queued and
/// credited on the game thread at the start of its next frame.
JNIEXPORT void JNICALL Java_com_morvanta_game_AppActivity_rewardPlayerAndroid(JNIEnv* /*env*/,
                                                                              jclass /*type*/) {
    mv::Director::getInstance().getGameThreadQueue().post([] { rewardPlayerAndroid(); });
}

}  // extern "C"
