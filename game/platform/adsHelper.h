#pragma once
// Requests to the Android activity for ads and the privacy-policy page.

/// The activity class that offers the ads methods, in the Java bridge's slash-separated form.
inline constexpr const char* kAppActivityClassName = "com/morvanta/game/AppActivity";

/// Static calls of the activity's ads and privacy methods through the Java bridge.
/// A missing class or method makes a call do nothing (and isRewardedAdReady answer false).
class adsHelper {
  public:
    /// Asks the activity to show an interstitial ad.
    static void showInterstitial();
    /// Asks the activity to show the banner ad.
    static void setAdMobBannerVisible();
    /// Asks the activity to hide the banner ad.
    static void setAdMobBannerHidden();
    /// Whether a rewarded video could be shown right now.
    static bool isRewardedAdReady();
    /// Asks the activity to show a rewarded video.
    static void showRewardedAd();
    /// Asks the activity to open the privacy-policy page.
    static void showPolicy();
};
