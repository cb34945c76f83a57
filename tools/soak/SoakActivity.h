#pragma once
// A stand-in for the Android activity during a soak: every ads method exists,
// a rewarded video is always ready, and a requested video reports its reward
// a few frames later, as the real activity does once the video was watched.

#include <functional>
#include <string>

#include "system/JavaBridge.h"

namespace morvanta::soak {

/// Answers the game's Java-bridge calls and delivers the rewards of requested videos.
class SoakActivity : public mv::JavaBridgeImpl {
  public:
    /// Frames between a video request and its reward.
    static constexpr int kVideoFrames = 30;

    /// `deliverReward` is called once per watched video, on the frame it ends.
    explicit SoakActivity(std::function<void()> deliverReward);

    /// Finds every method of the activity class.
    bool getStaticMethodInfo(mv::JavaMethodInfo& info, const std::string& className,
                             const std::string& methodName, const std::string& signature) override;
    /// Counts the call; "showRewarded" starts a video.
    void callStaticVoidMethod(const mv::JavaMethodInfo& info) override;
    /// "isRewardedReady" answers true.
    bool callStaticBooleanMethod(const mv::JavaMethodInfo& info) override;
    /// Nothing to release.
    void deleteLocalRef(const mv::JavaMethodInfo& info) override;

    /// Advances one frame; delivers the reward of a video that has just ended.
    void advanceFrame();
    /// Forgets a video in progress (the process ended).
    void cancelVideo() { _videoFramesLeft = 0; }
    /// Interstitials shown so far.
    long interstitials() const { return _interstitials; }
    /// Rewarded videos requested so far.
    long videosRequested() const { return _videos; }

  private:
    std::function<void()> _deliverReward;
    std::string _lastMethod;
    int _videoFramesLeft = 0;
    long _interstitials = 0;
    long _videos = 0;
};

}  // namespace morvanta::soak
