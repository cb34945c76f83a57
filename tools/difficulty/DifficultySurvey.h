#pragma once
// Measures how hard a level is: careless players of each naive policy, each
// with its own seed, play it for a while; the share of them that are caught
// is the level's danger. The solver's winning replay is then watched for its
// winning time and for how near the zombies came to the hero in it.

#include <array>
#include <string>

#include "LevelTrial.h"
#include "NaivePolicy.h"

/// The figures of one level.
struct LevelDifficulty {
    int level = 0;
    int runsPerPolicy = 0;
    std::array<int, NaivePolicy::kKindCount> lost{};  ///< runs caught, by policy
    int wonByChance = 0;                              ///< careless runs that won
    bool haveReplay = false;
    ReplayMargin replay;

    int runs() const { return runsPerPolicy * NaivePolicy::kKindCount; }
    int lostRuns() const;
    /// Lost runs as a share of all runs, 0 to 1.
    double lostShare() const;
};

/// Plays levels with careless policies and their winning replays.
class DifficultySurvey {
  public:
    struct Config {
        std::string assetsDir;
        std::string overlayDir;  ///< maps searched before the assets' (tests)
        std::string replaysDir;  ///< holds level_N.replay; empty for none
        std::string workDir;     ///< fresh settings folders go here
        int width = 1280;
        int height = 720;
        int seedsPerPolicy = 8;
        int seconds = 60;  ///< how long a careless player plays
        int workers = 4;
    };

    explicit DifficultySurvey(const Config& config) : _config(config) {}

    /// Measures one level; `error` is set when its replay cannot be read.
    LevelDifficulty measure(int level, std::string& error) const;

    /// The report's table: a header and one row per level.
    static std::string tableHeader();
    static std::string tableRow(const LevelDifficulty& d);

  private:
    void playCarelessly(LevelDifficulty& d) const;
    void watchReplay(LevelDifficulty& d, std::string& error) const;
    GameRunner::Setup setupFor(int level, uint64_t seed, const std::string& name) const;

    Config _config;
};
