/*
 * Scans the process status text line by line and returns the number on its VmRSS line.
 */
#include "ResidentMemory.h"

#include <fstream>
#include <sstream>
#include <string>

namespace morvanta::soak {

long ResidentMemory::currentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) {
            // Skips the six-character label; the extraction passes over the padding and stops
            // before the unit.
            std::istringstream fields(line.substr(6));
            long kb = 0;
            fields >> kb;
            return kb;
        }
    }
    return 0;
}

}  // namespace morvanta::soak
