#pragma once
// The stand-in activity's own words, in each of the game's fourteen languages:
// what a real activity's ad network and web view would show in the player's
// language. They are the host's, not the game's language files.

#include <string>

namespace morvanta::desktop {

/// The texts of the stand-in ads, the privacy page and the notices.
struct StandInTexts {
    /// Short code of the language (as LanguageChoice gives it).
    const char* language;
    /// The banner's label and the interstitial's title.
    const char* advertisement;
    /// The interstitial's line under its title.
    const char* interstitialBody;
    /// The interstitial's hint at its foot.
    const char* tapToClose;
    /// The rewarded video's title.
    const char* rewardedVideo;
    /// The video's countdown; "{}" stands for the seconds left.
    const char* rewardIn;
    /// The privacy page's heading.
    const char* privacyPolicy;
    /// The privacy page's close button.
    const char* close;
    /// The notice when no web browser opens a link (the store, for "more apps").
    const char* noBrowser;

    /// The texts of the language that `code` names (any form LanguageChoice
    /// reads); English for an unknown code.
    static const StandInTexts& forLanguage(const std::string& code);
    /// The countdown for `seconds` seconds.
    std::string countdown(int seconds) const;
};

}  // namespace morvanta::desktop
