// libFuzzer hook for the settings file loader.

#include "FuzzSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzzSettings(data, size);
}
