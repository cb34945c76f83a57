#include "system/Random.h"

#include <stdlib.h>

#include <optional>

namespace mv {
namespace {

// The seeded generator is splitmix64 (Steele, Lea and Flood, 2014); next()
// returns the upper 32 bits of each 64-bit output. It is pure integer
// arithmetic, so a seed gives the same sequence on every machine.
struct SplitMix64 {
    uint64_t state;

    uint64_t next() {
        uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
};

std::optional<SplitMix64>& seeded() {
    static std::optional<SplitMix64> generator;
    return generator;
}

}  // namespace

uint32_t Random::next() {
    if (seeded()) {
        return static_cast<uint32_t>(seeded()->next() >> 32);
    }
    return arc4random();
}

void Random::seed(uint64_t seed) {
    seeded() = SplitMix64{seed};
}

void Random::unseed() {
    seeded().reset();
}

bool Random::isSeeded() {
    return seeded().has_value();
}

}  // namespace mv
