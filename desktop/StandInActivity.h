#pragma once
// The desktop's stand-in for the Android activity: it answers the game's
// six static methods through the engine's Java bridge.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "system/JavaBridge.h"

namespace morvanta::desktop {

class AdOverlay;

/// Implements the activity class "com/morvanta/game/AppActivity": records
/// every call, appends its name to a log file, answers isRewardedReady as
/// configured (never while a video plays), reports one reward some frames
/// after showRewarded (a request while a video plays is refused) and opens
/// the privacy page. With an overlay it also shows the banner, the interstitial
/// and the video as the player would see them.
class StandInActivity : public mv::JavaBridgeImpl {
  public:
    /// The activity class name in the bridge's slash-separated form.
    static constexpr const char* kClassName = "com/morvanta/game/AppActivity";
    /// Frames between showRewarded and the reward (about two seconds).
    static constexpr int kRewardDelayFrames = 120;

    /// How the activity behaves.
    struct Config {
        /// The answer of isRewardedReady.
        bool rewardedReady = true;
        /// File that receives each called method's name; empty: none.
        std::string logPath;
        /// Frames from showRewarded to the reward.
        int rewardDelayFrames = kRewardDelayFrames;
    };

    /// `onReward` is called on the main thread for each earned reward;
    /// `openPrivacyPolicy` is called for showPrivacyPolicy.
    StandInActivity(Config config, std::function<void()> onReward,
                    std::function<void()> openPrivacyPolicy);

    bool getStaticMethodInfo(mv::JavaMethodInfo& info, const std::string& className,
                             const std::string& methodName, const std::string& signature) override;
    void callStaticVoidMethod(const mv::JavaMethodInfo& info) override;
    bool callStaticBooleanMethod(const mv::JavaMethodInfo& info) override;
    void deleteLocalRef(const mv::JavaMethodInfo& info) override;

    /// Shows the ads on `overlay` (not owned; null: shows nothing, still answers).
    void setOverlay(AdOverlay* overlay) { _overlay = overlay; }
    /// Advances one frame: counts the video down and reports the rewards that are due.
    void advanceFrame();
    /// Reports one reward now (the script's "reward").
    void reportReward();
    /// Shows `text` in a short notice on the overlay (and logs it).
    void showNotice(const std::string& text);

    /// The names of the methods called so far, in order.
    const std::vector<std::string>& calls() const { return _calls; }
    /// Class references handed out and not yet deleted.
    int openReferences() const { return _openReferences; }
    /// Rewards promised by showRewarded and not yet reported (0 or 1).
    size_t pendingRewards() const { return _rewardCountdowns.size(); }

  private:
    /// One of the six methods.
    struct Method {
        const char* name;
        const char* signature;
        void (StandInActivity::*run)();
    };
    static const std::vector<Method>& methods();
    const Method* methodOf(const mv::JavaMethodInfo& info) const;
    void record(const Method& method);

    void showInterstitialAd();
    void setAdMobVisible();
    void setAdMobHidden();
    void isRewardedReady() {}
    void showRewarded();
    void showPrivacyPolicy();

    Config _config;
    std::function<void()> _onReward;
    std::function<void()> _openPrivacyPolicy;
    AdOverlay* _overlay = nullptr;
    std::vector<std::string> _calls;
    bool _logFailed = false;  // the last append failed and was reported
    std::vector<int> _rewardCountdowns;
    int _openReferences = 0;
};

}  // namespace morvanta::desktop
