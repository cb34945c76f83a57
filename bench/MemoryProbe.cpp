/*
 * Scans the process status text line by line for a named field and returns its number, reading the
 * file afresh on each call.
 */
#include "MemoryProbe.h"

#include <cstring>
#include <fstream>
#include <string>

namespace mv::bench {

uint64_t MemoryProbe::readField(const char* name) {
    std::ifstream status("/proc/self/status");
    std::string line;
    size_t length = std::strlen(name);
    while (std::getline(status, line)) {
        // The colon check rejects longer names that merely start alike.
        if (line.compare(0, length, name) == 0 && line.size() > length && line[length] == ':')
            return std::stoull(line.substr(length + 1));
    }
    return 0;
}

uint64_t MemoryProbe::residentKb() {
    return readField("VmRSS");
}
uint64_t MemoryProbe::peakKb() {
    return readField("VmHWM");
}

}  // namespace mv::bench
