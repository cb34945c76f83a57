/*
 * Collects the faults of one map and puts the outcome into a single line. Without faults the line
 * gives the size, the counts and the hazards; with any, it gives the faults alone.
 */
#include "LevelReport.h"

#include <utility>

namespace morvanta::tools {

LevelReport::LevelReport(std::string mapName) : _mapName(std::move(mapName)) {}

void LevelReport::addFault(std::string fault) {
    _faults.push_back(std::move(fault));
}

bool LevelReport::hasFaultContaining(const std::string& text) const {
    for (const auto& fault : _faults) {
        if (fault.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string LevelReport::hazardList() const {
    std::string list;
    for (const auto& [present, name] :
         {std::pair{water, "water"}, std::pair{fire, "fire"}, std::pair{spikes, "spikes"}}) {
        if (present) {
            // The order is fixed and a space goes before every name but the first: water and
            // spikes give "water spikes".
            list += list.empty() ? name : std::string(" ") + name;
        }
    }
    return list.empty() ? "none" : list;
}

std::string LevelReport::line() const {
    if (!ok()) {
        std::string text = _mapName + ": FAIL";
        for (std::size_t i = 0; i < _faults.size(); ++i) {
            // Faults a and b on map m read "m: FAIL: a; b".
            text += (i == 0 ? ": " : "; ") + _faults[i];
        }
        return text;
    }
    return _mapName + ": ok, " + std::to_string(width) + "\u00d7" + std::to_string(height) +
           " tiles, " + std::to_string(zombies) + " zombies, " + std::to_string(coins) +
           " coins, hazards: " + hazardList();
}

}  // namespace morvanta::tools
