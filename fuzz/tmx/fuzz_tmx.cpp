// libFuzzer hook for the TMX loader.

#include "FuzzTmx.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzzTmx(data, size);
}
