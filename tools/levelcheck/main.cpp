// levelcheck: checks the fourteen level maps under an assets folder and prints one
// line per map; the exit status is non-zero when any map has a fault.

#include <cstdio>
#include <string>

#include "LevelChecker.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <assets folder>\n", argv[0]);
        return 2;
    }
    const morvanta::tools::LevelChecker checker;
    bool allOk = true;
    for (int level = 1; level <= morvanta::tools::LevelChecker::kLevelCount; ++level) {
        const morvanta::tools::LevelReport report = checker.checkFile(argv[1], level);
        std::printf("%s\n", report.line().c_str());
        allOk = allOk && report.ok();
    }
    return allOk ? 0 : 1;
}
