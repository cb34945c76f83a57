/*
 * Folds each value into a running 64-bit state, lowest byte first, with every add method ending in
 * addBytes(). Changing a width or the order of calls changes the fingerprint.
 */
#include "system/StateHash.h"

#include <bit>
#include <cstdio>

namespace mv {
namespace {
constexpr uint64_t kPrime = 0x100000001b3ULL;
constexpr int kFloatBytes = 4;
constexpr int kIntBytes = 8;
constexpr int kBitsPerByte = 8;
constexpr uint64_t kByteMask = 0xff;
}  // namespace

void StateHash::addBytes(uint64_t bits, int count) {
    for (int i = 0; i < count; ++i) {
        _value ^= (bits >> (i * kBitsPerByte)) & kByteMask;
        _value *= kPrime;
    }
}

void StateHash::addFloat(float value) {
    addBytes(std::bit_cast<uint32_t>(value), kFloatBytes);
}

void StateHash::addInt(int64_t value) {
    addBytes(static_cast<uint64_t>(value), kIntBytes);
}

void StateHash::addBool(bool value) {
    addBytes(value ? 1 : 0, 1);
}

void StateHash::addText(std::string_view text) {
    // The length keeps boundaries apart: "ab" then "c" would otherwise feed the same bytes as "a"
    // then "bc".
    addInt(static_cast<int64_t>(text.size()));
    for (char c : text) {
        addBytes(static_cast<unsigned char>(c), 1);
    }
}

std::string StateHash::hex() const {
    // Sixteen digits and the closing null.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(_value));
    return digits;
}

}  // namespace mv
