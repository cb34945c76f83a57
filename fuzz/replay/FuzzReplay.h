#pragma once
// Fuzz entry for the desktop host's replay-script parser, callable from libFuzzer and from tests.

#include <cstddef>
#include <cstdint>

/// Parses `data` as a replay script and checks the parser's properties; aborts when one breaks.
int fuzzReplay(const std::uint8_t* data, std::size_t size);
