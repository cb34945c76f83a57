// morvanta_solver: finds a winning replay of one level by simulating the game
// in this process exactly as the desktop host runs a replay.
//
//   morvanta_solver --level N --out FILE [--seed S] [--window WxH]
//                   [--assets DIR] [--work DIR] [--horizon F] [--workers K]
//                   [--safe-gap POINTS] [--min-gap POINTS]

#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>

#include "LevelSolver.h"
#include "ReplayWriter.h"

#ifndef MORVANTA_SOURCE_ASSETS_DIR
#define MORVANTA_SOURCE_ASSETS_DIR "assets"
#endif

namespace {

bool parseWindow(const std::string& v, int& w, int& h) {
    const size_t x = v.find('x');
    if (x == std::string::npos)
        return false;
    w = std::atoi(v.substr(0, x).c_str());
    h = std::atoi(v.substr(x + 1).c_str());
    return w > 0 && h > 0;
}

int usage() {
    std::cerr << "usage: morvanta_solver --level N --out FILE [--seed S] [--window WxH]"
                 " [--assets DIR] [--work DIR] [--horizon FRAMES] [--workers K]"
                 " [--safe-gap POINTS] [--min-gap POINTS]\n";
    return 2;
}

/// Reads the options into config, out and work; false on one it does not know
/// or a bad window.
bool parseOptions(int argc, char** argv, SolverConfig& config, std::string& out,
                  std::string& work) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i];
        const std::string value = argv[i + 1];
        if (name == "--level")
            config.setup.level = std::atoi(value.c_str());
        else if (name == "--seed")
            config.setup.seed = std::strtoull(value.c_str(), nullptr, 10);
        else if (name == "--window" && !parseWindow(value, config.setup.width, config.setup.height))
            return false;
        else if (name == "--assets")
            config.setup.assetsDir = value;
        else if (name == "--work")
            work = value;
        else if (name == "--out")
            out = value;
        else if (name == "--horizon")
            config.horizon = std::atoi(value.c_str());
        else if (name == "--workers")
            config.workers = std::max(1, std::atoi(value.c_str()));
        else if (name == "--safe-gap")
            config.safeGap = static_cast<float>(std::atof(value.c_str()));
        else if (name == "--min-gap")
            config.minGap = static_cast<float>(std::atof(value.c_str()));
        else if (name != "--window")
            return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    SolverConfig config;
    config.setup.assetsDir = MORVANTA_SOURCE_ASSETS_DIR;
    std::string out;
    std::string work = "/tmp/morvanta_solver_" + std::to_string(getpid());
    if (!parseOptions(argc, argv, config, out, work))
        return usage();
    if (out.empty() || config.setup.level < 1 || config.setup.level > 14)
        return usage();
    config.setup.dataDir = work + "/settings";
    std::cerr << "level " << config.setup.level << " seed " << config.setup.seed << "\n";
    LevelSolver solver(config, std::cerr);
    const SolveResult result = solver.solve();
    if (!result.won) {
        std::cerr << "level " << config.setup.level << ": no winning run found\n";
        return 1;
    }
    if (!ReplayWriter::write(out, config.setup, result)) {
        std::cerr << "cannot write " << out << "\n";
        return 1;
    }
    std::cerr << "level " << config.setup.level << ": won at frame " << result.winFrame << " with "
              << result.coins << " coins, " << result.taps.size() << " taps -> " << out << "\n";
    return 0;
}
