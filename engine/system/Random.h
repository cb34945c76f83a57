#pragma once
// The random source of the game: the C library's arc4random in play, a seeded
// generator in tests and replays, so that the same seed gives the same game.

#include <cstdint>

namespace mv {

/// Process-wide source of uniformly distributed 32-bit values.
class Random {
  public:
    /// The next value: arc4random() when unseeded, else the seeded generator's.
    static uint32_t next();
    /// Switches to a deterministic generator started from `seed`.
    static void seed(uint64_t seed);
    /// Goes back to arc4random().
    static void unseed();
    /// True while a seeded generator is in use.
    static bool isSeeded();
};

}  // namespace mv
