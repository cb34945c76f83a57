// libFuzzer hook for the language-file parser.

#include "FuzzLocalized.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzzLocalized(data, size);
}
