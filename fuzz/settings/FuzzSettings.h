#pragma once
// Fuzz entry for the settings file loader, callable from libFuzzer and from tests.

#include <cstddef>
#include <cstdint>

/// Loads `data` as settings.json in a private temp folder, checks what the store
/// reads and that a flush and a reopen keep it; aborts when a property breaks.
int fuzzSettings(const std::uint8_t* data, std::size_t size);
