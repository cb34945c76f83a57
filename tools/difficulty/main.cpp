// morvanta_difficulty: measures how hard each level is. Careless players
// (random taps, walking to the nearest coin, walking toward the nearest
// zombie), each with a few seeds, play every level for a minute; the share
// caught, the solver's winning time and the closest a zombie came to the hero
// in the winning replay are printed as a Markdown table. The exit status is
// non-zero when a replay cannot be read or does not win.
//
//   morvanta_difficulty [--levels A-B] [--seeds N] [--seconds S] [--jobs K]
//                       [--assets DIR] [--replays DIR] [--work DIR]

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "DifficultySurvey.h"

#ifndef MORVANTA_SOURCE_DIR
#define MORVANTA_SOURCE_DIR "."
#endif

namespace {

int usage() {
    std::cerr << "usage: morvanta_difficulty [--levels A-B] [--seeds N] [--seconds S]"
                 " [--jobs K] [--assets DIR] [--replays DIR] [--work DIR]\n";
    return 2;
}

bool parseRange(const std::string& v, int& first, int& last) {
    const size_t dash = v.find('-');
    first = std::atoi(v.substr(0, dash).c_str());
    last = dash == std::string::npos ? first : std::atoi(v.substr(dash + 1).c_str());
    return first >= 1 && last <= 14 && first <= last;
}

// Reads the options into `config` and the level range; false on a bad option.
bool parseOptions(int argc, char** argv, DifficultySurvey::Config& config, int& first, int& last) {
    for (int i = 1; i < argc; i += 2) {
        const std::string name = argv[i];
        if (i + 1 >= argc)
            return false;
        const std::string value = argv[i + 1];
        if (name == "--levels" && !parseRange(value, first, last))
            return false;
        else if (name == "--seeds")
            config.seedsPerPolicy = std::max(1, std::atoi(value.c_str()));
        else if (name == "--seconds")
            config.seconds = std::max(1, std::atoi(value.c_str()));
        else if (name == "--jobs")
            config.workers = std::max(1, std::atoi(value.c_str()));
        else if (name == "--assets")
            config.assetsDir = value;
        else if (name == "--replays")
            config.replaysDir = value;
        else if (name == "--work")
            config.workDir = value;
        else if (name != "--levels")
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    DifficultySurvey::Config config;
    config.assetsDir = std::string(MORVANTA_SOURCE_DIR) + "/assets";
    config.replaysDir = config.assetsDir + "/replays";
    config.workDir = "/tmp/morvanta_difficulty_" + std::to_string(getpid());
    int first = 1;
    int last = 14;
    if (!parseOptions(argc, argv, config, first, last))
        return usage();
    const DifficultySurvey survey(config);
    std::cout << DifficultySurvey::tableHeader() << std::flush;
    int faults = 0;
    for (int level = first; level <= last; ++level) {
        std::string error;
        const LevelDifficulty d = survey.measure(level, error);
        if (!error.empty()) {
            std::cerr << error << "\n";
            ++faults;
        } else if (d.haveReplay && !d.replay.won) {
            std::cerr << "level " << level << ": the winning replay does not win\n";
            ++faults;
        }
        std::cout << DifficultySurvey::tableRow(d) << std::flush;
    }
    std::filesystem::remove_all(config.workDir);
    return faults == 0 ? 0 : 1;
}
