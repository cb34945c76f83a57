// The JNI bridge and the ads/reward entries against a Java VM started in this process,
// and rewards from Java reaching the game's shop (and only the shop).
// A process can start only one VM, so one gtest environment owns it for all cases.
#include <jni.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "EngineTestHarness.h"
#include "LogCapture.h"
#include "TestJvm.h"
#include "app/GameApplication.h"
#include "app/StartHook.h"
#include "base/SettingsKeys.h"
#include "core/director/Director.h"
#include "core/nodes/Scene.h"
#include "jni/JniBridge.h"

// Declared by hand with C linkage, so that the environment below can take the address of the
// exported function and bind it to the Java method.
extern "C" void Java_com_morvanta_game_AppActivity_rewardPlayerAndroid(JNIEnv*, jclass);
#include "level/GameScene.h"
#include "platform/RewardEntry.h"
#include "platform/adsHelper.h"
#include "screens/HelloWorld.h"
#include "screens/SetupScene.h"
#include "storage/SettingsStore.h"
#include "system/FileUtils.h"
#include "system/JavaBridge.h"
#include "system/Log.h"

namespace {

// A second Java class with a banner method of the same name as the main activity's, used to show
// that the class given to a lookup decides where the call lands.
constexpr const char* kBareActivity = "com/morvanta/game/BareActivity";

// Holds the VM for the whole run. The order matters: start the VM, bind the native method, install
// the bridge; at the end the bridge goes first and the VM last.
class JvmEnvironment : public testing::Environment {
  public:
    static JavaVM* vm() { return _vm; }

    // A JNIEnv belongs to one thread, so this asks for the caller's own each time. It gives null
    // on a thread that is not attached to the VM.
    static JNIEnv* env() {
        JNIEnv* env = nullptr;
        _vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
        return env;
    }

    void SetUp() override {
        JNIEnv* env = nullptr;
        ASSERT_EQ(TestJvm::start(MORVANTA_JNI_TEST_CLASSES, &_vm, &env), JNI_OK);
        registerRewardEntry(env);
        mv::JavaBridge::install(std::make_unique<mv::JniBridge>(_vm));
    }

    void TearDown() override {
        // The bridge was built on this VM, so it is removed while the VM still exists.
        mv::JavaBridge::install(nullptr);
        if (_vm != nullptr) {
            _vm->DestroyJavaVM();
            _vm = nullptr;
        }
    }

  private:
    // Binds the activity's native method to the library's exported entry.
    static void registerRewardEntry(JNIEnv* env) {
        jclass activity = env->FindClass(kAppActivityClassName);
        ASSERT_NE(activity, nullptr);
        // The JDK's JNINativeMethod has non-const char pointers, so the texts are kept in writable
        // strings, which must live until RegisterNatives returns.
        std::string name = "rewardPlayerAndroid";
        std::string signature = "()V";
        JNINativeMethod method{
            name.data(), signature.data(),
            reinterpret_cast<void*>(&Java_com_morvanta_game_AppActivity_rewardPlayerAndroid)};
        // Binding by address means the VM need not search a loaded library for the symbol when
        // Java calls the method.
        ASSERT_EQ(env->RegisterNatives(activity, &method, 1), JNI_OK);
        env->DeleteLocalRef(activity);
    }

    static inline JavaVM* _vm = nullptr;
};

// Runs during static initialization, before main starts the tests. gtest takes ownership of the
// environment and deletes it, so nothing here may do so.
[[maybe_unused]] testing::Environment* const jvmEnvironment =
    testing::AddGlobalTestEnvironment(new JvmEnvironment);

// Fails the test on a pending Java exception (and clears it), as JNI requires after each call.
void expectNoException(JNIEnv* env, const char* step) {
    // The description is printed before the exception is cleared, since afterwards there is
    // nothing left to print. The failure is not fatal, so the calling test goes on.
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        ADD_FAILURE() << "Java exception in " << step;
    }
}

// Reads and clears the calls that the stand-in activity recorded.
std::string takeCalls() {
    // Several calls come back as one text in call order, joined by commas. Reading empties the
    // record, so a second read shows only what happened in between.
    return TestJvm::takeCalls(JvmEnvironment::env(), kAppActivityClassName);
}

// The flag lives in the Java class and outlasts a test, which is why the fixture sets it back to
// false before each case.
void setRewardedReady(bool ready) {
    TestJvm::setRewardedReady(JvmEnvironment::env(), kAppActivityClassName, ready);
}

// This count is not reset between tests, so callers compare it before and after a call instead of
// expecting a fixed value.
int bareBannerCalls() {
    JNIEnv* env = JvmEnvironment::env();
    jclass bare = env->FindClass(kBareActivity);
    jfieldID field = env->GetStaticFieldID(bare, "bannerCalls", "I");
    const jint calls = env->GetStaticIntField(bare, field);
    env->DeleteLocalRef(bare);
    return calls;
}

// Each case starts with an empty call record and collects the log lines.
class JvmBridge : public testing::Test {
  protected:
    // The VM is checked first because the helpers need its env. The log capture starts last, so
    // lines from this preparation do not count in tests that expect an empty log.
    void SetUp() override {
        ASSERT_NE(JvmEnvironment::vm(), nullptr);
        takeCalls();
        setRewardedReady(false);
        _capture.emplace();
    }
    // The handler is removed here because a test may have installed one that refers to its own
    // local variables. The last check catches an exception that a test left pending on this
    // thread.
    void TearDown() override {
        _capture.reset();
        setRewardHandler({});
        EXPECT_FALSE(JvmEnvironment::env()->ExceptionCheck());
    }

    // On success info holds a local class reference, which the tests give back with deleteLocalRef
    // once the call is made.
    static bool find(mv::JavaMethodInfo& info, const char* className, const char* method,
                     const char* signature) {
        return mv::JavaBridge::getStaticMethodInfo(info, className, method, signature);
    }

    /// The messages logged since the test began.
    const std::vector<std::string>& log() const { return _capture->messages(); }

  private:
    // Optional, so that capturing begins in SetUp and ends in TearDown rather than with the
    // fixture's own lifetime.
    std::optional<mv::test::LogCapture> _capture;
};

// The C++ name and the Java name are kept apart because they can differ: showInterstitial must
// arrive as showInterstitialAd.
struct AdsCall {
    const char* name;
    std::function<void()> call;
    const char* javaMethod;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const AdsCall& c, std::ostream* os) {
    *os << c.name;
}

class JvmAdsCall : public JvmBridge, public testing::WithParamInterface<AdsCall> {};

// The record must equal the one expected name, so an extra or repeated Java call fails too. The
// empty log shows that neither lookup nor call reported an error.
TEST_P(JvmAdsCall, ReachesItsJavaMethod) {
    GetParam().call();
    EXPECT_EQ(takeCalls(), GetParam().javaMethod);
    EXPECT_TRUE(log().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Functions, JvmAdsCall,
    testing::Values(
        AdsCall{"showInterstitial", [] { adsHelper::showInterstitial(); }, "showInterstitialAd"},
        AdsCall{"setAdMobBannerVisible", [] { adsHelper::setAdMobBannerVisible(); },
                "setAdMobVisible"},
        AdsCall{"setAdMobBannerHidden", [] { adsHelper::setAdMobBannerHidden(); },
                "setAdMobHidden"},
        AdsCall{"isRewardedAdReady", [] { adsHelper::isRewardedAdReady(); }, "isRewardedReady"},
        AdsCall{"showRewardedAd", [] { adsHelper::showRewardedAd(); }, "showRewarded"},
        AdsCall{"showPolicy", [] { adsHelper::showPolicy(); }, "showPrivacyPolicy"}),
    [](const testing::TestParamInfo<AdsCall>& p) { return p.param.name; });

// Both values are tried, since a bridge that gave a constant answer would pass with just one.
TEST_F(JvmBridge, RewardedReadyAnswersTheJavaValue) {
    setRewardedReady(true);
    EXPECT_TRUE(adsHelper::isRewardedAdReady());
    setRewardedReady(false);
    EXPECT_FALSE(adsHelper::isRewardedAdReady());
    EXPECT_EQ(takeCalls(), "isRewardedReady,isRewardedReady");
}

// The main activity also has a setAdMobVisible, so only the growth of the other class's own
// counter proves that the call went to the class looked up.
TEST_F(JvmBridge, FoundMethodOfAnotherClassIsCalled) {
    mv::JavaMethodInfo info;
    ASSERT_TRUE(find(info, kBareActivity, "setAdMobVisible", "()V"));
    const int before = bareBannerCalls();
    mv::JavaBridge::get()->callStaticVoidMethod(info);
    mv::JavaBridge::get()->deleteLocalRef(info);
    EXPECT_EQ(bareBannerCalls(), before + 1);
}

struct MissingCase {
    const char* name;
    const char* className;
    const char* method;
    const char* signature;
};

// Names the case in test output instead of dumping its bytes.
void PrintTo(const MissingCase& c, std::ostream* os) {
    *os << c.name;
}

class JvmMissingMethod : public JvmBridge, public testing::WithParamInterface<MissingCase> {};

// A failed JNI lookup raises a Java error that the bridge must clear, or later JNI calls on this
// thread would be invalid. The class field stays null, so there is no reference to release, and
// the single log line has to name the class.
TEST_P(JvmMissingMethod, IsNotFoundAndLeavesNoPendingException) {
    mv::JavaMethodInfo info;
    EXPECT_FALSE(find(info, GetParam().className, GetParam().method, GetParam().signature));
    EXPECT_FALSE(JvmEnvironment::env()->ExceptionCheck());
    EXPECT_EQ(info.classID, nullptr);
    ASSERT_EQ(log().size(), 1U);
    EXPECT_NE(log().front().find(GetParam().className), std::string::npos) << log().front();
    EXPECT_EQ(takeCalls(), "");
}

// Each row breaks one part of the lookup. JNI matches the return type as well, so isRewardedReady
// with ()V is not found although the ()Z method exists; showRewardedAd is the C++ name, while
// Java's is showRewarded.
INSTANTIATE_TEST_SUITE_P(
    Lookups, JvmMissingMethod,
    testing::Values(MissingCase{"MethodAbsent", kBareActivity, "isRewardedReady", "()Z"},
                    MissingCase{"WrongSignature", kAppActivityClassName, "isRewardedReady", "()V"},
                    MissingCase{"WrongName", kAppActivityClassName, "showRewardedAd", "()V"},
                    MissingCase{"ClassAbsent", "com/morvanta/game/NoSuchActivity", "showRewarded",
                                "()V"}),
    [](const testing::TestParamInfo<MissingCase>& p) { return p.param.name; });

// The record shows that the Java method was really entered before it threw, so the log line stems
// from the call and not from a failed lookup.
TEST_F(JvmBridge, ThrowingVoidCallIsLoggedAndCleared) {
    mv::JavaMethodInfo info;
    ASSERT_TRUE(find(info, kAppActivityClassName, "throwingVoid", "()V"));
    mv::JavaBridge::get()->callStaticVoidMethod(info);
    mv::JavaBridge::get()->deleteLocalRef(info);
    EXPECT_FALSE(JvmEnvironment::env()->ExceptionCheck());
    ASSERT_EQ(log().size(), 1U);
    EXPECT_NE(log().front().find("void call failed"), std::string::npos) << log().front();
    EXPECT_EQ(takeCalls(), "throwingVoid");
}

// A Java method that throws returns no usable value, so the bridge has to answer false itself.
TEST_F(JvmBridge, ThrowingBooleanCallAnswersFalse) {
    mv::JavaMethodInfo info;
    ASSERT_TRUE(find(info, kAppActivityClassName, "throwingBoolean", "()Z"));
    EXPECT_FALSE(mv::JavaBridge::get()->callStaticBooleanMethod(info));
    mv::JavaBridge::get()->deleteLocalRef(info);
    EXPECT_FALSE(JvmEnvironment::env()->ExceptionCheck());
    ASSERT_EQ(log().size(), 1U);
    EXPECT_NE(log().front().find("boolean call failed"), std::string::npos) << log().front();
}

// The worker starts without a JNIEnv, so the bridge must attach it before the first call; the
// second call shows that the thread can still be used after that. Reading ready is free of a race
// because join comes first.
TEST_F(JvmBridge, CallFromAnUnattachedThreadAttachesIt) {
    setRewardedReady(true);
    bool ready = false;
    std::thread worker([&ready] {
        adsHelper::showPolicy();
        ready = adsHelper::isRewardedAdReady();
    });
    worker.join();
    EXPECT_TRUE(ready);
    EXPECT_EQ(takeCalls(), "showPrivacyPolicy,isRewardedReady");
}

TEST_F(JvmBridge, JavaRewardReachesTheInstalledHandler) {
    int rewards = 0;
    setRewardHandler([&rewards] { ++rewards; });
    JNIEnv* env = JvmEnvironment::env();
    jclass activity = env->FindClass(kAppActivityClassName);
    jmethodID fire = env->GetStaticMethodID(activity, "fireReward", "()V");
    env->CallStaticVoidMethod(activity, fire);
    expectNoException(env, "fireReward");
    env->CallStaticVoidMethod(activity, fire);
    expectNoException(env, "fireReward");
    env->DeleteLocalRef(activity);
    // Java has fired twice by now, yet the handler has not run. One tick then delivers both, so
    // waiting rewards are neither lost nor merged into one.
    EXPECT_EQ(rewards, 0) << "a reward waits for the game thread's next frame";
    mv::Director::getInstance().tick(1.0f / 60.0f);
    EXPECT_EQ(rewards, 2);
}

// With no handler the native entry must still return normally to Java; a pending exception here or
// in TearDown would fail the test.
TEST_F(JvmBridge, JavaRewardWithoutHandlerIsDropped) {
    setRewardHandler({});
    JNIEnv* env = JvmEnvironment::env();
    jclass activity = env->FindClass(kAppActivityClassName);
    jmethodID fire = env->GetStaticMethodID(activity, "fireReward", "()V");
    env->CallStaticVoidMethod(activity, fire);
    expectNoException(env, "fireReward");
    env->DeleteLocalRef(activity);
}

// A class kept at load serves every lookup (with a fresh local reference each time)
// until it is released; a class missing at load is logged there once, then fails quietly.
TEST_F(JvmBridge, KeptClassServesLookupsUntilReleased) {
    JNIEnv* env = JvmEnvironment::env();
    // A bridge of its own, so that keeping and releasing classes does not touch the installed
    // bridge that other tests use.
    mv::JniBridge bridge(JvmEnvironment::vm());
    ASSERT_TRUE(bridge.cacheClass(env, kAppActivityClassName));
    for (int i = 0; i < 3; ++i) {
        mv::JavaMethodInfo info;
        ASSERT_TRUE(bridge.getStaticMethodInfo(info, kAppActivityClassName, "showRewarded", "()V"));
        bridge.callStaticVoidMethod(info);
        // Each round deletes the reference it was given. If the bridge handed out its kept
        // reference instead of a new one, the next round would work on a deleted reference.
        bridge.deleteLocalRef(info);
    }
    EXPECT_EQ(takeCalls(), "showRewarded,showRewarded,showRewarded");
    bridge.releaseClasses(env);
    mv::JavaMethodInfo info;
    // The class still exists in the VM, so this failure comes from the release alone, and the
    // empty log below shows that it is a quiet one.
    EXPECT_FALSE(bridge.getStaticMethodInfo(info, kAppActivityClassName, "showRewarded", "()V"));
    EXPECT_EQ(info.classID, nullptr);
    EXPECT_TRUE(log().empty());
}

TEST_F(JvmBridge, ClassMissingAtLoadIsLoggedOnce) {
    constexpr const char* kMissing = "com/morvanta/game/NoSuchActivity";
    JNIEnv* env = JvmEnvironment::env();
    mv::JniBridge bridge(JvmEnvironment::vm());
    EXPECT_FALSE(bridge.cacheClass(env, kMissing));
    EXPECT_FALSE(env->ExceptionCheck());
    // The three lookups must fail without adding a line: the log ends with one entry, the one from
    // cacheClass. Without that earlier attempt, a failed lookup is logged itself, as the
    // missing-method cases show.
    for (int i = 0; i < 3; ++i) {
        mv::JavaMethodInfo info;
        EXPECT_FALSE(bridge.getStaticMethodInfo(info, kMissing, "showRewarded", "()V"));
    }
    EXPECT_FALSE(env->ExceptionCheck());
    ASSERT_EQ(log().size(), 1U);
    EXPECT_NE(log().front().find(kMissing), std::string::npos) << log().front();
}

// --- rewards from Java into the game ------------------------------------------

// Calls the activity's fireReward(), which calls its native rewardPlayerAndroid().
void fireReward() {
    // The asserts leave only this helper, not the test that called it, so callers still check the
    // coins afterwards.
    JNIEnv* env = JvmEnvironment::env();
    jclass activity = env->FindClass(kAppActivityClassName);
    ASSERT_NE(activity, nullptr);
    jmethodID fire = env->GetStaticMethodID(activity, "fireReward", "()V");
    ASSERT_NE(fire, nullptr);
    env->CallStaticVoidMethod(activity, fire);
    expectNoException(env, "fireReward");
    env->DeleteLocalRef(activity);
}

mv::SettingsStore& settings() {
    return mv::SettingsStore::shared();
}

// A headless engine with the game's own reward entry installed, as launch installs it.
class JvmGameReward : public JvmBridge {
  protected:
    // Not zero, so a balance that was reset differs from one left alone, and credits of five show
    // as 12 and then 17.
    static constexpr int kStartCoins = 7;

    // The balance exists twice, in the global _coins and in the settings store, and both must
    // start at 7 or the later comparisons mean nothing. The base TearDown removes the entry
    // installed here.
    void SetUp() override {
        JvmBridge::SetUp();
        SetupScene::installRewardEntry();
        settings().setInt(SettingsKeys::kCoins, kStartCoins);
        settings().setBool(SettingsKeys::kSound, true);
        settings().setInt(SettingsKeys::kTank, 1);
        _coins = kStartCoins;
    }

    // Gives null when no scene runs, when no child has the shop's tag, or when the child with that
    // tag is of another type. The caller need not tell these apart.
    static SetupScene* runningShop() {
        mv::Scene* running = mv::Director::getInstance().getRunningScene();
        return running == nullptr
                   ? nullptr
                   : dynamic_cast<SetupScene*>(running->getChildByTag(SetupScene::kTag));
    }

    // Fires a reward from Java while the running scene is not a shop: nothing may change.
    void expectRewardDropped() {
        // Guards the premise: with a shop running, a credited reward would be correct and the
        // checks below would be wrong.
        ASSERT_EQ(runningShop(), nullptr);
        const int coins = _coins;
        const int stored = settings().getInt(SettingsKeys::kCoins);
        fireReward();
        // Rewards are delivered on a frame, so each one gets a step; checking without it would
        // pass even if the reward were still waiting.
        h.step();
        fireReward();
        h.step();
        EXPECT_EQ(_coins, coins);
        EXPECT_EQ(settings().getInt(SettingsKeys::kCoins), stored);
        // The store is reopened so that the last check reads what was saved, not just the value in
        // memory.
        h.reopenSettings();
        EXPECT_EQ(settings().getInt(SettingsKeys::kCoins), stored);
    }

    mv::test::EngineTestHarness h{mv::Size(1280, 720)};
};

// Two rewards with a frame after each take the balance from 7 to 12 and then to 17. Memory and
// store are compared each time, so neither can fall behind unnoticed.
TEST_F(JvmGameReward, JavaRewardCreditsFiveCoinsToTheRunningShop) {
    h.run(SetupScene::createScene());
    ASSERT_NE(runningShop(), nullptr);
    ASSERT_EQ(_coins, kStartCoins);
    fireReward();
    h.step();
    EXPECT_EQ(_coins, kStartCoins + 5);
    EXPECT_EQ(settings().getInt(SettingsKeys::kCoins), kStartCoins + 5);
    fireReward();
    h.step();
    EXPECT_EQ(_coins, kStartCoins + 10);
    EXPECT_EQ(settings().getInt(SettingsKeys::kCoins), kStartCoins + 10);
    h.reopenSettings();
    EXPECT_EQ(settings().getInt(SettingsKeys::kCoins), kStartCoins + 10)
        << "the balance was flushed to disk";
}

TEST_F(JvmGameReward, JavaRewardWhileTheMainMenuRunsChangesNothing) {
    h.run(HelloWorld::createScene());
    expectRewardDropped();
    EXPECT_EQ(_coins, kStartCoins);
    EXPECT_EQ(settings().getInt(SettingsKeys::kCoins), kStartCoins);
}

TEST_F(JvmGameReward, JavaRewardWhileALevelRunsChangesNothing) {
    // The test data path and the level number are set before the scene is created, because the
    // level is chosen and loaded from them.
    mv::FileUtils::addSearchPathFront(MORVANTA_TEST_DATA_DIR "/level");
    settings().setInt(SettingsKeys::kLevel, 1);
    h.run(GameScene::createScene());
    mv::Scene* running = mv::Director::getInstance().getRunningScene();
    ASSERT_NE(running, nullptr);
    // Proves that a level is really running; otherwise a scene that failed to load would pass as
    // one that ignores rewards.
    ASSERT_NE(dynamic_cast<GameScene*>(running->getChildByTag(GameScene::kTag)), nullptr);
    expectRewardDropped();
    EXPECT_EQ(_coins, kStartCoins);
    EXPECT_EQ(settings().getInt(SettingsKeys::kCoins), kStartCoins);
}

TEST_F(JvmGameReward, WithoutTheGameEntryJavaRewardsReachNoShop) {
    // Takes away the entry that SetUp installed. The shop is running this time, so an unchanged
    // balance shows that rewards reach it only through that entry.
    setRewardHandler({});
    h.run(SetupScene::createScene());
    ASSERT_NE(runningShop(), nullptr);
    fireReward();
    h.step();
    EXPECT_EQ(_coins, kStartCoins);
    EXPECT_EQ(settings().getInt(SettingsKeys::kCoins), kStartCoins);
}

// The real launch installs the entry: the main menu drops a reward, a shop then takes it.
TEST_F(JvmGameReward, AfterLaunchJavaRewardsReachOnlyTheShop) {
    // Clears the entry from SetUp, so a reward credited at the end can only have come through the
    // one that the launch installed.
    setRewardHandler({});
    // Shutdown sits in a destructor so that it also runs when a failed assert leaves the test
    // early. Copying is deleted because a copy would shut down a second time.
    struct Application {
        Application() { morvantaStartHook(); }
        ~Application() { morvantaShutdown(); }
        Application(const Application&) = delete;
        Application& operator=(const Application&) = delete;
    } application;
    ASSERT_NE(morvantaApplication(), nullptr);
    EXPECT_TRUE(morvantaApplication()->applicationDidFinishLaunching());
    h.step();
    // Set again after the launch and its first frame, so both balances are 7 whatever the launch
    // put there.
    settings().setInt(SettingsKeys::kCoins, kStartCoins);
    _coins = kStartCoins;
    expectRewardDropped();
    // The same launched application now changes from menu to shop. A step follows before the shop
    // is looked up, and the two rewards dropped earlier must not appear: the balance is still 7,
    // then 12 after one new reward.
    mv::Director::getInstance().replaceScene(SetupScene::createScene());
    h.step();
    ASSERT_NE(runningShop(), nullptr);
    ASSERT_EQ(_coins, kStartCoins);
    fireReward();
    h.step();
    EXPECT_EQ(_coins, kStartCoins + 5);
    EXPECT_EQ(settings().getInt(SettingsKeys::kCoins), kStartCoins + 5);
}

}  // namespace
