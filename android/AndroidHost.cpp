#include "AndroidHost.h"

#include <memory>

#include "ActivityNatives.h"
#include "app/StartHook.h"
#include "jni/JniBridge.h"
#include "platform/adsHelper.h"
#include "system/JavaBridge.h"
#include "system/Log.h"
#include "system/Platform.h"

namespace morvanta::androidhost {
namespace {

constexpr const char* kTag = "AndroidHost";
constexpr jint kJniVersion = JNI_VERSION_1_6;

// Neither pointer owns its target: the VM belongs to the Java runtime and the bridge to
// JavaBridge.
struct HostState {
    JavaVM* vm = nullptr;
    mv::JniBridge* bridge = nullptr;
};

HostState& state() {
    static HostState host;
    return host;
}

// GetEnv only looks up the environment of a thread that is already attached, so an unattached
// thread gets null here, just as a null VM does.
JNIEnv* envOf(JavaVM* vm) {
    JNIEnv* env = nullptr;
    if (vm == nullptr || vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion) != JNI_OK) {
        return nullptr;
    }
    return env;
}

// Binds the activity's natives by name and signature; a class that declares them
// otherwise is the one fault worth a loud line at load.
void registerNatives(JNIEnv* env) {
    jclass activity = env->FindClass(kAppActivityClassName);
    if (activity == nullptr) {
        env->ExceptionClear();
        return;
    }
    if (!registerActivityNatives(env, activity)) {
        mv::Log::error(kTag, std::string("the natives of ") + kAppActivityClassName +
                                 " do not match the library's: rewards will not arrive");
    }
    env->DeleteLocalRef(activity);
}

// The natives point into this library: once it is gone the class must not call them.
void unregisterNatives(JNIEnv* env) {
    jclass activity = env->FindClass(kAppActivityClassName);
    if (activity == nullptr) {
        env->ExceptionClear();
        return;
    }
    env->UnregisterNatives(activity);
    env->DeleteLocalRef(activity);
}

}  // namespace

jint AndroidHost::load(JavaVM* vm) {
    JNIEnv* env = envOf(vm);
    if (env == nullptr) {
        mv::Log::error(kTag, "the Java VM does not offer JNI 1.6");
        return JNI_ERR;
    }
    state().vm = vm;
    mv::Platform::setKind(mv::PlatformKind::Android);
    auto bridge = std::make_unique<mv::JniBridge>(vm);
    if (bridge->cacheClass(env, kAppActivityClassName)) {
        registerNatives(env);
    }
    state().bridge = bridge.get();
    mv::JavaBridge::install(std::move(bridge));
    return kJniVersion;
}

void AndroidHost::unload(JavaVM* vm) {
    morvantaEndServices();
    if (JNIEnv* env = envOf(vm); env != nullptr && state().bridge != nullptr) {
        unregisterNatives(env);
        state().bridge->releaseClasses(env);
    }
    // Drops the bridge only when it is still the one installed by load.
    if (mv::JavaBridge::get() == state().bridge) {
        mv::JavaBridge::install(nullptr);
    }
    state() = HostState{};
}

JavaVM* AndroidHost::vm() {
    return state().vm;
}

mv::JniBridge* AndroidHost::bridge() {
    return state().bridge;
}

}  // namespace morvanta::androidhost
