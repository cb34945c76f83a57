#pragma once
// The bridge to the Android activity's Java side: static methods of the
// activity class found by name and signature and called without arguments.
// On Android a JNI implementation is installed; the desktop host installs a
// stand-in activity; with none installed every lookup fails.

#include <memory>
#include <string>

namespace mv {

/// A found static method: the thread's Java environment, a local reference to
/// the class and the method's identifier (opaque handles of the implementation).
struct JavaMethodInfo {
    void* env = nullptr;
    void* classID = nullptr;
    void* methodID = nullptr;
};

/// One implementation of the bridge.
class JavaBridgeImpl {
  public:
    virtual ~JavaBridgeImpl() = default;
    /// Finds a static method; false when the class or the method does not exist.
    virtual bool getStaticMethodInfo(JavaMethodInfo& info, const std::string& className,
                                     const std::string& methodName,
                                     const std::string& signature) = 0;
    /// Calls a found method as `static void m()`.
    virtual void callStaticVoidMethod(const JavaMethodInfo& info) = 0;
    /// Calls a found method as `static boolean m()`.
    virtual bool callStaticBooleanMethod(const JavaMethodInfo& info) = 0;
    /// Deletes the local class reference handed out by getStaticMethodInfo.
    virtual void deleteLocalRef(const JavaMethodInfo& info) = 0;
};

/// Process-wide access to the installed bridge.
class JavaBridge {
  public:
    /// Installs an implementation (null removes it); returns the old one.
    static std::unique_ptr<JavaBridgeImpl> install(std::unique_ptr<JavaBridgeImpl> impl);
    /// The installed implementation, or null.
    static JavaBridgeImpl* get();
    /// Finds a static method through the installed implementation; false without one.
    static bool getStaticMethodInfo(JavaMethodInfo& info, const std::string& className,
                                    const std::string& methodName, const std::string& signature);
};

}  // namespace mv
