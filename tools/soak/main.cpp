// soak: runs the monkey soak of the game from the command line.
//   soak --frames N --seed S [--assets DIR] [--data DIR] [--no-draw]
//        [--warmup FRAMES] [--memory-margin-mb MB]
// Prints the report; exits 0 when every check held, 1 when one failed or the soak could
// not start (no temporary data folder), 2 on bad usage.

#include <cstdlib>
#include <iostream>
#include <stdexcept>
#include <string>

#include "MonkeySoak.h"

#ifndef MORVANTA_ASSETS_DIR
#define MORVANTA_ASSETS_DIR "assets"
#endif

namespace {

bool parse(int argc, char** argv, morvanta::soak::MonkeySoak::Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--no-draw") {
            options.draw = false;
        } else if (arg == "--frames" && hasValue) {
            options.frames = std::atol(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            options.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (arg == "--assets" && hasValue) {
            options.assetsDir = argv[++i];
        } else if (arg == "--data" && hasValue) {
            options.dataDir = argv[++i];
        } else if (arg == "--warmup" && hasValue) {
            options.warmupFrames = std::atol(argv[++i]);
        } else if (arg == "--memory-margin-mb" && hasValue) {
            options.memoryMarginKb = std::atol(argv[++i]) * 1024;
        } else {
            return false;
        }
    }
    return options.frames > 0;
}

}  // namespace

int main(int argc, char** argv) {
    morvanta::soak::MonkeySoak::Options options;
    options.assetsDir = MORVANTA_ASSETS_DIR;
    options.frames = 1000000;
    options.warmupFrames = 100000;
    if (!parse(argc, argv, options)) {
        std::cerr << "usage: soak --frames N --seed S [--assets DIR] [--data DIR] [--no-draw]\n"
                     "            [--warmup FRAMES] [--memory-margin-mb MB]\n";
        return 2;
    }
    std::cout << "soak: seed " << options.seed << ", " << options.frames << " frames\n";
    try {
        morvanta::soak::SoakReport report = morvanta::soak::MonkeySoak(options).run();
        std::cout << report.toText();
        return report.passed() ? 0 : 1;
    } catch (const std::runtime_error& e) {
        // No data folder of its own: the soak does not run at all.
        std::cerr << "soak: " << e.what() << "\n";
        return 1;
    }
}
