// TEST ONLY: entry points of the Java class com.morvanta.game.NativeTestHost,
// with which a desktop JVM runs the real library headless and probes it. They
// are built in only with MORVANTA_ANDROID_TEST_ENTRIES (off for Android) and
// are not part of the activity's contract.

#include <jni.h>

#include <thread>

#include "AndroidHost.h"
#include "JvmTestHost.h"
#include "app/StartHook.h"
#include "base/SettingsKeys.h"
#include "core/audio/AudioEngine.h"
#include "core/director/Director.h"
#include "core/nodes/Scene.h"
#include "jni/JavaString.h"
#include "level/GameScene.h"
#include "platform/adsHelper.h"
#include "screens/HelloWorld.h"
#include "screens/SetupScene.h"
#include "sdl/Backend.h"
#include "storage/SettingsStore.h"

using morvanta::androidhost::AndroidHost;
using morvanta::androidhost::JvmTestHost;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// The scenes the Java side can ask for, by number.
enum class TestScene : jint { MainMenu = 0, Shop = 1, Level = 2 };

mv::Scene* makeScene(jint which) {
    switch (static_cast<TestScene>(which)) {
        case TestScene::MainMenu:
            return HelloWorld::createScene();
        case TestScene::Shop:
            return SetupScene::createScene();
        case TestScene::Level:
            return GameScene::createScene();
    }
    return nullptr;
}

// All six ads calls, `rounds` times; the number of true rewarded-ready answers.
jint callAllAds(jint rounds) {
    jint ready = 0;
    for (jint round = 0; round < rounds; ++round) {
        adsHelper::showInterstitial();
        adsHelper::setAdMobBannerVisible();
        adsHelper::setAdMobBannerHidden();
        ready += adsHelper::isRewardedAdReady() ? 1 : 0;
        adsHelper::showRewardedAd();
        adsHelper::showPolicy();
    }
    return ready;
}

}  // namespace

extern "C" {

// The activity natives of the JVM tests' stand-in activity, which drives the host
// directly instead of through SDL's activity.

/// `static native void nativeStart()`: the start hook, once the library is loaded.
JNIEXPORT void JNICALL Java_com_morvanta_game_AppActivity_nativeStart(JNIEnv* /*env*/,
                                                                      jclass /*type*/) {
    JvmTestHost::start();
}

/// `static native void nativeSetFolders(String assetsDir, String dataDir)`.
JNIEXPORT void JNICALL Java_com_morvanta_game_AppActivity_nativeSetFolders(JNIEnv* env,
                                                                           jclass /*type*/,
                                                                           jstring assetsDir,
                                                                           jstring dataDir) {
    JvmTestHost::setFolders(mv::jni::toUtf8(env, assetsDir), mv::jni::toUtf8(env, dataDir));
}

/// `static native void nativeOnPause()`: the activity left the screen.
JNIEXPORT void JNICALL Java_com_morvanta_game_AppActivity_nativeOnPause(JNIEnv* /*env*/,
                                                                        jclass /*type*/) {
    JvmTestHost::enterBackground();
}

/// `static native void nativeOnResume()`: the activity is back on the screen.
JNIEXPORT void JNICALL Java_com_morvanta_game_AppActivity_nativeOnResume(JNIEnv* /*env*/,
                                                                         jclass /*type*/) {
    JvmTestHost::enterForeground();
}

/// `static native boolean launchHeadless(int width, int height)`: the surface-ready
/// step with an off-screen surface and SDL_mixer's sound (the dummy driver in the tests).
JNIEXPORT jboolean JNICALL Java_com_morvanta_game_NativeTestHost_launchHeadless(JNIEnv* /*env*/,
                                                                                jclass /*type*/,
                                                                                jint width,
                                                                                jint height) {
    mv::BackendOptions surface;
    surface.headless = true;
    surface.mute = false;
    surface.width = width;
    surface.height = height;
    return JvmTestHost::launch(surface) ? JNI_TRUE : JNI_FALSE;
}

/// `static native void runFrames(int count)`: frames of 1/60 s each.
JNIEXPORT void JNICALL Java_com_morvanta_game_NativeTestHost_runFrames(JNIEnv* /*env*/,
                                                                       jclass /*type*/,
                                                                       jint count) {
    for (jint i = 0; i < count; ++i) {
        JvmTestHost::frame(kFrame);
    }
}

/// `static native boolean showScene(int which)`: 0 main menu, 1 shop, 2 level of the stored
/// "level"; replaces the running scene and runs one frame. False for an unknown number.
JNIEXPORT jboolean JNICALL Java_com_morvanta_game_NativeTestHost_showScene(JNIEnv* /*env*/,
                                                                           jclass /*type*/,
                                                                           jint which) {
    mv::Scene* scene = makeScene(which);
    if (scene == nullptr) {
        return JNI_FALSE;
    }
    mv::Director::getInstance().replaceScene(scene);
    JvmTestHost::frame(kFrame);
    return JNI_TRUE;
}

/// `static native boolean shopRunning()`: whether the running scene is the shop.
JNIEXPORT jboolean JNICALL Java_com_morvanta_game_NativeTestHost_shopRunning(JNIEnv* /*env*/,
                                                                             jclass /*type*/) {
    mv::Scene* running = mv::Director::getInstance().getRunningScene();
    const bool shop =
        running != nullptr && dynamic_cast<SetupScene*>(running->getChildByTag(SetupScene::kTag));
    return shop ? JNI_TRUE : JNI_FALSE;
}

/// `static native int storedCoins()`: the balance in the settings store.
JNIEXPORT jint JNICALL Java_com_morvanta_game_NativeTestHost_storedCoins(JNIEnv* /*env*/,
                                                                         jclass /*type*/) {
    return mv::SettingsStore::shared().getInt(SettingsKeys::kCoins);
}

/// `static native int callAds(boolean onNewThread, int rounds)`: the six ads calls, `rounds`
/// times, on this thread or on a new native thread that the bridge attaches itself.
/// The number of true rewarded-ready answers.
JNIEXPORT jint JNICALL Java_com_morvanta_game_NativeTestHost_callAds(JNIEnv* /*env*/,
                                                                     jclass /*type*/,
                                                                     jboolean onNewThread,
                                                                     jint rounds) {
    if (onNewThread == JNI_FALSE) {
        return callAllAds(rounds);
    }
    jint ready = 0;
    std::thread worker([&ready, rounds] { ready = callAllAds(rounds); });
    worker.join();
    return ready;
}

/// `static native boolean attachedThreadFindsClass(String name)`: whether a plain FindClass
/// on a freshly attached native thread sees the class (on Android it does not see the app's).
JNIEXPORT jboolean JNICALL Java_com_morvanta_game_NativeTestHost_attachedThreadFindsClass(
    JNIEnv* env, jclass /*type*/, jstring name) {
    const std::string className = mv::jni::toUtf8(env, name);
    JavaVM* vm = AndroidHost::vm();
    bool found = false;
    std::thread worker([vm, &className, &found] {
        JNIEnv* threadEnv = nullptr;
        if (vm == nullptr ||
            vm->AttachCurrentThread(reinterpret_cast<void**>(&threadEnv), nullptr) != JNI_OK) {
            return;
        }
        jclass type = threadEnv->FindClass(className.c_str());
        found = type != nullptr;
        if (threadEnv->ExceptionCheck()) {
            threadEnv->ExceptionClear();
        }
        if (type != nullptr) {
            threadEnv->DeleteLocalRef(type);
        }
        vm->DetachCurrentThread();
    });
    worker.join();
    return found ? JNI_TRUE : JNI_FALSE;
}

/// `static native void shutdown()`: ends the game and releases every scene.
JNIEXPORT void JNICALL Java_com_morvanta_game_NativeTestHost_shutdown(JNIEnv* /*env*/,
                                                                      jclass /*type*/) {
    morvantaEndServices();
}

}  // extern "C"
