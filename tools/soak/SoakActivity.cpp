/*
 * Plays the Java side of the bridge with a frame countdown instead of real ads. A lookup stores
 * the method name, the void call reads it back to count the ad or start a video, and
 * advanceFrame() counts down to the reward callback.
 */
#include "SoakActivity.h"

#include <utility>

namespace morvanta::soak {

SoakActivity::SoakActivity(std::function<void()> deliverReward)
    : _deliverReward(std::move(deliverReward)) {}

bool SoakActivity::getStaticMethodInfo(mv::JavaMethodInfo& info, const std::string& /*className*/,
                                       const std::string& methodName,
                                       const std::string& /*signature*/) {
    // The bridge calls a method right after finding it, so one name slot is enough.
    _lastMethod = methodName;
    info.env = this;
    info.classID = &_lastMethod;
    info.methodID = &_lastMethod;
    return true;
}

void SoakActivity::callStaticVoidMethod(const mv::JavaMethodInfo& info) {
    const std::string& method = *static_cast<const std::string*>(info.methodID);
    if (method == "showInterstitialAd") {
        ++_interstitials;
    } else if (method == "showRewarded") {
        ++_videos;
        // A request during a running video is counted but does not restart the countdown, so both
        // share one reward.
        if (_videoFramesLeft == 0) {
            _videoFramesLeft = kVideoFrames;
        }
    }
}

bool SoakActivity::callStaticBooleanMethod(const mv::JavaMethodInfo& /*info*/) {
    return true;
}

void SoakActivity::deleteLocalRef(const mv::JavaMethodInfo& /*info*/) {}

void SoakActivity::advanceFrame() {
    // The count reaches zero before the callback runs, so a video requested from inside it starts
    // a full new countdown.
    if (_videoFramesLeft > 0 && --_videoFramesLeft == 0 && _deliverReward) {
        _deliverReward();
    }
}

}  // namespace morvanta::soak
