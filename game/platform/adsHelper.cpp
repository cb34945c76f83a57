/*
 * Looks up a static method of the activity by name and signature, calls it and releases the
 * lookup's local reference. The void requests share callVoid, while the readiness query repeats
 * those steps because it needs a boolean back.
 */
#include "platform/adsHelper.h"

#include "system/JavaBridge.h"

namespace {

// JNI descriptors: no arguments, returning void or, below, boolean; a Java method with another
// signature is not found.
constexpr const char* kVoidSignature = "()V";
constexpr const char* kBooleanSignature = "()Z";

// Calls one `static void m()` of the activity; nothing happens when it is missing.
void callVoid(const char* method) {
    mv::JavaMethodInfo info;
    if (!mv::JavaBridge::getStaticMethodInfo(info, kAppActivityClassName, method, kVoidSignature)) {
        return;
    }
    mv::JavaBridgeImpl* bridge = mv::JavaBridge::get();
    bridge->callStaticVoidMethod(info);
    bridge->deleteLocalRef(info);
}

}  // namespace

void adsHelper::showInterstitial() {
    callVoid("showInterstitialAd");
}

void adsHelper::setAdMobBannerVisible() {
    callVoid("setAdMobVisible");
}

void adsHelper::setAdMobBannerHidden() {
    callVoid("setAdMobHidden");
}

bool adsHelper::isRewardedAdReady() {
    mv::JavaMethodInfo info;
    if (!mv::JavaBridge::getStaticMethodInfo(info, kAppActivityClassName, "isRewardedReady",
                                             kBooleanSignature)) {
        return false;
    }
    mv::JavaBridgeImpl* bridge = mv::JavaBridge::get();
    const bool ready = bridge->callStaticBooleanMethod(info);
    // The answer is saved first, because the reference is released before returning.
    bridge->deleteLocalRef(info);
    return ready;
}

void adsHelper::showRewardedAd() {
    callVoid("showRewarded");
}

void adsHelper::showPolicy() {
    callVoid("showPrivacyPolicy");
}
