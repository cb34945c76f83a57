/*
 * Turns the collected figures into text, ending with a verdict that depends on the failure list
 * alone.
 */
#include "SoakReport.h"

#include <cstdio>
#include <sstream>

namespace morvanta::soak {

std::string SoakReport::toText() const {
    std::ostringstream out;
    char secondsText[32];
    // One decimal is kept, so 12.34 prints as 12.3; the size argument keeps a huge value from
    // overrunning the buffer.
    std::snprintf(secondsText, sizeof secondsText, "%.1f", seconds);
    out << "frames " << frames << " in " << secondsText << " s, restarts " << restarts << " ("
        << freshInstalls << " after clearing the data)\n"
        << "wins " << wins << " (of them " << winShortcuts << " by the win event), losses "
        << losses << " (of them " << lossShortcuts << " by the loss event)\n"
        << "rewards delivered " << rewardsDelivered << ", credited " << rewardsCredited
        << ", purchases " << purchases << ", interstitials " << interstitials << "\n"
        << "taps " << taps << ", back keys " << backKeys << ", backgrounds " << backgrounds
        << ", error log lines " << errorLines << "\n"
        << "resident memory KiB: start " << rssStartKb << ", after warm-up " << rssWarmKb
        << ", max " << rssMaxKb << ", end " << rssEndKb << "\n"
        << "screens (frames):";
    // The map iterates in key order, so screens are listed by name and not by when they were first
    // seen.
    for (const auto& [screen, count] : screenFrames) {
        out << " [" << screen << "] " << count;
    }
    out << "\n";
    for (const std::string& line : logSamples) {
        out << "log " << line << "\n";
    }
    for (const std::string& failure : failures) {
        out << "FAIL " << failure << "\n";
    }
    // Log samples printed above do not change the verdict by themselves: a report with samples but
    // no failures still says PASSED.
    out << (passed() ? "PASSED" : "FAILED") << "\n";
    return out.str();
}

}  // namespace morvanta::soak
