#pragma once
// Fuzz entry for the language-file parser, callable from libFuzzer and from tests.

#include <cstddef>
#include <cstdint>

/// Parses `data` as a language file and checks the parser's properties; aborts when one breaks.
int fuzzLocalized(const std::uint8_t* data, std::size_t size);
