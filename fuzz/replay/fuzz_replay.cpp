// libFuzzer hook for the replay-script parser.

#include "FuzzReplay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzzReplay(data, size);
}
