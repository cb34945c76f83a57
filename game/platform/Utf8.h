#pragma once
// UTF-8 validation for text read from files.

#include <string_view>

/// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool isValidUtf8(std::string_view text);
