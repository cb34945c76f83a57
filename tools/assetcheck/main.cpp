// assetcheck: checks that every asset the game names exists under an assets folder
// and decodes; prints one line per fault and exits non-zero when there is any.

#include <cstdio>

#include "AssetChecker.h"
#include "AssetList.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <assets folder>\n", argv[0]);
        return 2;
    }
    morvanta::tools::AssetChecker checker(argv[1]);
    const auto faults = checker.checkAll();
    for (const auto& fault : faults) {
        std::printf("%s\n", fault.c_str());
    }
    std::printf("assetcheck: %zu files, %zu faults\n", morvanta::tools::AssetList::all().size(),
                faults.size());
    return faults.empty() ? 0 : 1;
}
