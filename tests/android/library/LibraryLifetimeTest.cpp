// libmorvanta.so opened the way a Java VM opens it, inside a VM started in this process
// with the stand-in activity on its class path: JNI_OnLoad installs the bridge with the
// kept activity class, and JNI_OnUnload ends it, so that later calls reach nothing.
#include <dlfcn.h>
#include <jni.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "DescriptorCapture.h"
#include "TestJvm.h"

namespace {

constexpr const char* kActivity = "com/morvanta/game/AppActivity";
constexpr const char* kOneRound =
    "showInterstitialAd,setAdMobVisible,setAdMobHidden,isRewardedReady,showRewarded,"
    "showPrivacyPolicy";

using OnLoad = jint (*)(JavaVM*, void*);
using OnUnload = void (*)(JavaVM*, void*);
using CallAds = jint (*)(JNIEnv*, jclass, jboolean, jint);

class LibraryLifetime : public testing::Test {
  protected:
    static void SetUpTestSuite() {
        ASSERT_EQ(TestJvm::start(MORVANTA_JNI_TEST_CLASSES, &_vm, &_env), JNI_OK);
    }

    void SetUp() override {
        ASSERT_NE(_vm, nullptr);
        _library = dlopen(MORVANTA_ANDROID_LIBRARY, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(_library, nullptr) << dlerror();
    }
    void TearDown() override {
        if (_library != nullptr) {
            dlclose(_library);
        }
    }

    template <typename Function>
    Function symbol(const char* name) {
        return reinterpret_cast<Function>(dlsym(_library, name));
    }

    // Reads and clears the calls that the stand-in activity recorded.
    static std::string takeCalls() { return TestJvm::takeCalls(_env, kActivity); }

    static void setRewardedReady(bool ready) { TestJvm::setRewardedReady(_env, kActivity, ready); }

    static inline JavaVM* _vm = nullptr;
    static inline JNIEnv* _env = nullptr;
    void* _library = nullptr;
};

TEST_F(LibraryLifetime, OnLoadReachesTheActivityAndOnUnloadEndsIt) {
    auto onLoad = symbol<OnLoad>("JNI_OnLoad");
    auto onUnload = symbol<OnUnload>("JNI_OnUnload");
    auto callAds = symbol<CallAds>("Java_com_morvanta_game_NativeTestHost_callAds");
    ASSERT_NE(onLoad, nullptr);
    ASSERT_NE(onUnload, nullptr);
    ASSERT_NE(callAds, nullptr);
    setRewardedReady(true);
    takeCalls();
    // The VM prints its -Xcheck:jni warnings to standard output.
    mv::test::DescriptorCapture vmOutput(STDOUT_FILENO);
    // Loaded twice in a row (as after an unload and a new load): each unload ends its load.
    for (int load = 0; load < 2; ++load) {
        ASSERT_EQ(onLoad(_vm, nullptr), JNI_VERSION_1_6);
        EXPECT_EQ(callAds(_env, nullptr, JNI_FALSE, 1), 1);
        EXPECT_EQ(callAds(_env, nullptr, JNI_TRUE, 1), 1);
        EXPECT_EQ(takeCalls(), std::string(kOneRound) + "," + kOneRound);
        onUnload(_vm, nullptr);
        EXPECT_EQ(callAds(_env, nullptr, JNI_FALSE, 1), 0);
        EXPECT_EQ(callAds(_env, nullptr, JNI_TRUE, 1), 0);
        EXPECT_EQ(takeCalls(), "");
        EXPECT_FALSE(_env->ExceptionCheck());
    }
    const std::string printed = vmOutput.take();
    EXPECT_EQ(printed.find("WARNING"), std::string::npos) << printed;
}

}  // namespace
