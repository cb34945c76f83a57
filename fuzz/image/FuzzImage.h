#pragma once
// Fuzz entry for the picture header reader, callable from libFuzzer and from tests.

#include <cstddef>
#include <cstdint>

/// Reads `data` as the start of a picture file; aborts when the declared size
/// and the limit check disagree.
int fuzzImage(const std::uint8_t* data, std::size_t size);
