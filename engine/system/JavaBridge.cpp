/*
 * Owns the one installed bridge implementation and forwards method lookups to it.
 */
#include "system/JavaBridge.h"

#include <utility>

namespace mv {
namespace {

std::unique_ptr<JavaBridgeImpl>& installed() {
    static std::unique_ptr<JavaBridgeImpl> impl;
    return impl;
}

}  // namespace

std::unique_ptr<JavaBridgeImpl> JavaBridge::install(std::unique_ptr<JavaBridgeImpl> impl) {
    // Ownership of the old implementation passes to the caller; once that result is dropped,
    // pointers obtained earlier from get() dangle.
    return std::exchange(installed(), std::move(impl));
}

JavaBridgeImpl* JavaBridge::get() {
    return installed().get();
}

bool JavaBridge::getStaticMethodInfo(JavaMethodInfo& info, const std::string& className,
                                     const std::string& methodName, const std::string& signature) {
    JavaBridgeImpl* impl = get();
    return impl != nullptr && impl->getStaticMethodInfo(info, className, methodName, signature);
}

}  // namespace mv
