#pragma once
// What a soak did and found.

#include <map>
#include <string>
#include <vector>

namespace morvanta::soak {

/// Figures and failures of one soak run.
struct SoakReport {
    long frames = 0;
    double seconds = 0;  // wall-clock time, for the record only
    long restarts = 0;
    long freshInstalls = 0;  // restarts after the app's data was cleared
    long wins = 0;
    long losses = 0;
    long winShortcuts = 0;   // wins ended by the monkey's win event
    long lossShortcuts = 0;  // losses ended by the monkey's loss event
    long rewardsDelivered = 0;
    long rewardsCredited = 0;
    long purchases = 0;
    long taps = 0;
    long backKeys = 0;
    long backgrounds = 0;
    long interstitials = 0;
    long errorLines = 0;
    std::map<std::string, long> screenFrames;  // frames spent on each screen
    long rssStartKb = 0;
    long rssWarmKb = 0;  // at the end of the warm-up
    long rssMaxKb = 0;   // the highest sample after the warm-up
    long rssEndKb = 0;
    std::vector<std::string> logSamples;  // the first distinct warning and error lines
    std::vector<std::string> failures;

    /// True when no rule was broken.
    bool passed() const { return failures.empty(); }
    /// A readable multi-line summary.
    std::string toText() const;
};

}  // namespace morvanta::soak
