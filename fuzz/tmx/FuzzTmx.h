#pragma once
// Fuzz entry for the TMX loader, callable from libFuzzer and from tests.

#include <cstddef>
#include <cstdint>

/// Loads `data` as a TMX map and touches what a drawing node would read; aborts
/// when a refusal gives no reason.
int fuzzTmx(const std::uint8_t* data, std::size_t size);
