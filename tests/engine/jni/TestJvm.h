#pragma once
// The Java VM of a test process and the stand-in activity's record of calls, for the
// tests that start a VM in their own process (a process can start only one).
#include <jni.h>

#include <gtest/gtest.h>

#include <iterator>
#include <string>

class TestJvm {
  public:
    /// Starts the VM with `classPath` as its class path, every JNI call checked and the
    /// process's signals left to the process; JNI_OK when it started.
    static jint start(const char* classPath, JavaVM** vm, JNIEnv** env) {
        std::string path = std::string("-Djava.class.path=") + classPath;
        std::string checks = "-Xcheck:jni";
        std::string noSignals = "-Xrs";
        JavaVMOption options[] = {
            {path.data(), nullptr}, {checks.data(), nullptr}, {noSignals.data(), nullptr}};
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = static_cast<jint>(std::size(options));
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        return JNI_CreateJavaVM(vm, reinterpret_cast<void**>(env), &args);
    }

    /// Reads and clears the calls that the stand-in activity `activityClass` recorded;
    /// a Java exception fails the test.
    static std::string takeCalls(JNIEnv* env, const char* activityClass) {
        jclass activity = env->FindClass(activityClass);
        jmethodID take = env->GetStaticMethodID(activity, "takeCalls", "()Ljava/lang/String;");
        auto calls = static_cast<jstring>(env->CallStaticObjectMethod(activity, take));
        if (env->ExceptionCheck()) {
            env->ExceptionDescribe();
            env->ExceptionClear();
            ADD_FAILURE() << "Java exception in takeCalls";
            env->DeleteLocalRef(activity);
            return {};
        }
        const char* chars = env->GetStringUTFChars(calls, nullptr);
        std::string result = chars;
        env->ReleaseStringUTFChars(calls, chars);
        env->DeleteLocalRef(calls);
        env->DeleteLocalRef(activity);
        return result;
    }

    /// Sets what the stand-in activity's isRewardedReady answers.
    static void setRewardedReady(JNIEnv* env, const char* activityClass, bool ready) {
        jclass activity = env->FindClass(activityClass);
        jfieldID field = env->GetStaticFieldID(activity, "rewardedReady", "Z");
        env->SetStaticBooleanField(activity, field, ready ? JNI_TRUE : JNI_FALSE);
        env->DeleteLocalRef(activity);
    }
};
