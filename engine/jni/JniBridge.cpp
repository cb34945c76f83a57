/*
 * Looks up and calls static Java methods from native threads. A lookup obtains the thread's
 * JNIEnv, attaching the thread if needed, takes the class from the kept global references or from
 * FindClass, and stores env, class and method id in a JavaMethodInfo. The calls work from that
 * record, which is bound to the thread that made it, and deleteLocalRef ends its use. Java
 * exceptions are cleared before control returns, because JNI forbids most calls while one is
 * pending.
 */
#include "jni/JniBridge.h"

#include "jni/JavaString.h"
#include "system/Log.h"

namespace mv {
namespace {

constexpr const char* kLogTag = "JniBridge";
constexpr jint kJniVersion = JNI_VERSION_1_6;

// Detaches a thread that the bridge attached when that thread ends.
struct AttachedThread {
    // Stays null on threads that were already attached, so the destructor leaves those alone.
    JavaVM* vm = nullptr;
    AttachedThread() = default;
    AttachedThread(const AttachedThread&) = delete;
    AttachedThread& operator=(const AttachedThread&) = delete;
    ~AttachedThread() {
        if (vm != nullptr) {
            vm->DetachCurrentThread();
        }
    }
};

// One instance per thread; its destructor runs at thread exit, which is when the VM requires an
// attached thread to have been detached.
thread_local AttachedThread attachedThread;

JNIEnv* envOf(const JavaMethodInfo& info) {
    return static_cast<JNIEnv*>(info.env);
}
jclass classOf(const JavaMethodInfo& info) {
    return static_cast<jclass>(info.classID);
}
jmethodID methodOf(const JavaMethodInfo& info) {
    return static_cast<jmethodID>(info.methodID);
}

// The exception's own description, from its toString().
std::string describe(JNIEnv* env, jthrowable error) {
    jclass objectClass = env->FindClass("java/lang/Object");
    jmethodID toString = objectClass != nullptr
                             ? env->GetMethodID(objectClass, "toString", "()Ljava/lang/String;")
                             : nullptr;
    std::string text = "unknown exception";
    if (toString != nullptr) {
        auto message = static_cast<jstring>(env->CallObjectMethod(error, toString));
        if (message != nullptr && !env->ExceptionCheck()) {
            text = jni::toUtf8(env, message);
        }
        if (message != nullptr) {
            env->DeleteLocalRef(message);
        }
    }
    // toString() may itself have thrown; nothing may stay pending for the caller.
    env->ExceptionClear();
    if (objectClass != nullptr) {
        env->DeleteLocalRef(objectClass);
    }
    return text;
}

// Clears a pending exception; true when there was one. The exception is logged when `what` is set.
bool clearException(JNIEnv* env, const char* what) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    // The reference has to be taken before clearing, which discards the pending exception, and the
    // clearing has to come before describe makes further JNI calls.
    jthrowable error = env->ExceptionOccurred();
    env->ExceptionClear();
    if (what != nullptr && error != nullptr) {
        Log::warn(kLogTag, std::string(what) + ": " + describe(env, error));
    }
    if (error != nullptr) {
        env->DeleteLocalRef(error);
    }
    return true;
}

}  // namespace

JniBridge::JniBridge(JavaVM* vm) : _vm(vm) {}

bool JniBridge::cacheClass(JNIEnv* env, const std::string& className) {
    // Indexing creates a null entry at once. If the lookup fails the entry stays, and localClass
    // reads it as a class known to be missing.
    jclass& kept = _classes[className];
    if (kept != nullptr) {
        return true;
    }
    jclass type = env->FindClass(className.c_str());
    if (type == nullptr) {
        clearException(env, nullptr);
        Log::warn(kLogTag, "Java class " + className + " not found: its calls will do nothing");
        return false;
    }
    // FindClass gives a local reference, valid only on this thread and until the native call
    // returns; the global one can be used from any thread.
    kept = static_cast<jclass>(env->NewGlobalRef(type));
    env->DeleteLocalRef(type);
    return kept != nullptr;
}

void JniBridge::releaseClasses(JNIEnv* env) {
    for (auto& [name, kept] : _classes) {
        if (kept != nullptr) {
            env->DeleteGlobalRef(kept);
            // The entry is nulled rather than erased, so localClass keeps answering null instead
            // of falling back to FindClass.
            kept = nullptr;
        }
    }
}

JNIEnv* JniBridge::currentEnv() {
    if (_vm == nullptr) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    // GetEnv tells an attached thread (JNI_OK) from a detached one; only the latter goes on to be
    // attached.
    const jint state = _vm->GetEnv(reinterpret_cast<void**>(&env), kJniVersion);
    if (state == JNI_OK) {
        return env;
    }
    if (state != JNI_EDETACHED) {
        Log::error(kLogTag, "the Java VM does not offer the JNI version needed");
        return nullptr;
    }
#ifdef __ANDROID__
    // Android's jni.h declares this parameter as JNIEnv**, other JDK headers as void**, hence the
    // two forms.
    const jint attached = _vm->AttachCurrentThread(&env, nullptr);
#else
    const jint attached = _vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    if (attached != JNI_OK) {
        Log::error(kLogTag, "this thread could not be attached to the Java VM");
        return nullptr;
    }
    // Reached only when the bridge did the attaching, so a thread owned by Java is never detached
    // at its end.
    attachedThread.vm = _vm;
    return env;
}

jclass JniBridge::localClass(JNIEnv* env, const std::string& className) {
    // A new local reference is handed out even for a kept class, so the caller can delete its
    // result the same way in both cases.
    if (auto kept = _classes.find(className); kept != _classes.end()) {
        // Missing at load (logged then) or released: no lookup on this thread could do better.
        return kept->second == nullptr ? nullptr
                                       : static_cast<jclass>(env->NewLocalRef(kept->second));
    }
    jclass type = env->FindClass(className.c_str());
    if (type == nullptr) {
        clearException(env, nullptr);
        Log::warn(kLogTag, "Java class " + className + " not found");
    }
    return type;
}

bool JniBridge::getStaticMethodInfo(JavaMethodInfo& info, const std::string& className,
                                    const std::string& methodName, const std::string& signature) {
    JNIEnv* env = currentEnv();
    if (env == nullptr) {
        return false;
    }
    jclass type = localClass(env, className);
    if (type == nullptr) {
        return false;
    }
    jmethodID method = env->GetStaticMethodID(type, methodName.c_str(), signature.c_str());
    if (method == nullptr) {
        clearException(env, nullptr);
        // On failure info is left untouched, so the class reference must be freed here; on success
        // it passes to info and the caller frees it with deleteLocalRef.
        env->DeleteLocalRef(type);
        Log::warn(kLogTag,
                  "static method " + className + "." + methodName + signature + " not found");
        return false;
    }
    info.env = env;
    info.classID = type;
    info.methodID = method;
    return true;
}

// Needs an info filled by a successful getStaticMethodInfo on this same thread, because a JNIEnv
// is valid only on its own thread.
void JniBridge::callStaticVoidMethod(const JavaMethodInfo& info) {
    JNIEnv* env = envOf(info);
    env->CallStaticVoidMethod(classOf(info), methodOf(info));
    clearException(env, "Java exception in a static void call");
}

bool JniBridge::callStaticBooleanMethod(const JavaMethodInfo& info) {
    JNIEnv* env = envOf(info);
    const jboolean result = env->CallStaticBooleanMethod(classOf(info), methodOf(info));
    // The returned value means nothing when the method threw, so the exception is checked before
    // the result is used.
    if (clearException(env, "Java exception in a static boolean call")) {
        return false;
    }
    return result != JNI_FALSE;
}

void JniBridge::deleteLocalRef(const JavaMethodInfo& info) {
    if (info.env != nullptr && info.classID != nullptr) {
        envOf(info)->DeleteLocalRef(classOf(info));
    }
}

}  // namespace mv
