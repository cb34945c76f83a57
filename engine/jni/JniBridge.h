#pragma once
// The Java bridge over JNI: static methods of Java classes in a running VM.

#include <jni.h>

#include <map>
#include <string>

#include "system/JavaBridge.h"

namespace mv {

/// Finds and calls static Java methods through a JavaVM; on Android the only bridge.
/// The calling thread is attached to the VM when it is not yet.
///
/// A thread the bridge attached itself sees only the system class loader, which on
/// Android knows no class of the app. So the app's classes are resolved once, on the
/// thread that loads the library, and kept as global references (`cacheClass`).
class JniBridge : public JavaBridgeImpl {
  public:
    /// Uses `vm`, which must outlive the bridge.
    explicit JniBridge(JavaVM* vm);
    /// Leaves the kept classes alone: the VM may already be going down (the process
    /// ends); whoever ends the bridge while the VM lives on calls releaseClasses first.
    ~JniBridge() override = default;
    JniBridge(const JniBridge&) = delete;
    JniBridge& operator=(const JniBridge&) = delete;

    /// Resolves `className` (slash-separated) through `env` and keeps a global reference
    /// for every later lookup from any thread. A missing class is logged here, once, and
    /// every later lookup of that name fails quietly. Call it before other threads use
    /// the bridge.
    bool cacheClass(JNIEnv* env, const std::string& className);
    /// Deletes the kept global references; lookups of their names then fail.
    void releaseClasses(JNIEnv* env);

    /// Finds `className` (slash-separated; a kept class or else through FindClass) and its
    /// static method; false, with no Java exception left pending, when either is missing.
    bool getStaticMethodInfo(JavaMethodInfo& info, const std::string& className,
                             const std::string& methodName, const std::string& signature) override;
    /// Calls `static void m()`; a Java exception it throws is logged and cleared.
    void callStaticVoidMethod(const JavaMethodInfo& info) override;
    /// Calls `static boolean m()`; false, logged and cleared when it throws.
    bool callStaticBooleanMethod(const JavaMethodInfo& info) override;
    /// Deletes the local class reference of `info`.
    void deleteLocalRef(const JavaMethodInfo& info) override;

  private:
    JNIEnv* currentEnv();
    /// A new local reference to the class, or null (the lookup is logged where it fails).
    jclass localClass(JNIEnv* env, const std::string& className);

    JavaVM* _vm;
    /// Kept classes by name; a null entry marks a class found missing at load.
    std::map<std::string, jclass> _classes;
};

}  // namespace mv
