#pragma once
// The outcome of checking one level map: its faults and a few facts for the summary.

#include <string>
#include <vector>

namespace morvanta::tools {

/// What the level checker found in one map.
class LevelReport {
  public:
    /// Starts a report for the map file called `mapName` (used in the printed line).
    explicit LevelReport(std::string mapName);

    /// Records one fault.
    void addFault(std::string fault);
    /// True when no fault was recorded.
    bool ok() const { return _faults.empty(); }
    /// The recorded faults, in the order found.
    const std::vector<std::string>& faults() const { return _faults; }
    /// True when some recorded fault contains `text`.
    bool hasFaultContaining(const std::string& text) const;

    /// Map size in tiles.
    int width = 0;
    int height = 0;
    /// Zombies the level places.
    int zombies = 0;
    /// Coin tiles on the meta layer.
    int coins = 0;
    /// Which hazards the meta layer holds.
    bool water = false;
    bool fire = false;
    bool spikes = false;

    /// The one line printed for this map: its facts when ok, else every fault.
    std::string line() const;

  private:
    std::string hazardList() const;

    std::string _mapName;
    std::vector<std::string> _faults;
};

}  // namespace morvanta::tools
