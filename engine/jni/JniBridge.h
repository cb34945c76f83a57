#pragma once
// The Java bridge over JNI: static methods of Java classes in a running VM.

#include <jni.h>

#include <string>

#include "system/JavaBridge.h"

namespace mv {

/// Finds and calls static Java methods through a JavaVM; on Android the only bridge.
/// The calling thread is attached to the VM when it is not yet.
class JniBridge : public JavaBridgeImpl {
  public:
    /// Uses `vm`, which must outlive the bridge.
    explicit JniBridge(JavaVM* vm);

    /// Finds `className` (slash-separated) and its static method; false, with no Java
    /// exception left pending, when either is missing.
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

    JavaVM* _vm;
};

}  // namespace mv
