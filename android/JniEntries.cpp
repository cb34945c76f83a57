// The JNI entry points of libmorvanta.so that the activity uses. The activity
// class (com.morvanta.game.AppActivity) declares the natives below as
// `static native`; all but JNI_OnLoad and JNI_OnUnload must be called on the
// game's thread. The reward entry, rewardPlayerAndroid, lives beside the game's
// reward handler (platform/RewardEntry).

#include <jni.h>

#include "AndroidHost.h"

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
    AndroidHost::setFolders(morvanta::androidhost::toUtf8(env, assetsDir),
                            morvanta::androidhost::toUtf8(env, dataDir));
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

}  // extern "C"
