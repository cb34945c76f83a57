// A short monkey soak of the whole game: seeded random taps, back keys,
// trips to the background, rewards and wins, with restarts, checking the
// stored progress, the scene stack and the resident memory on the way.

#include <gtest/gtest.h>

#include "MonkeySoak.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

using morvanta::soak::MonkeySoak;
using morvanta::soak::SoakReport;

MonkeySoak::Options shortSoak(uint64_t seed) {
    MonkeySoak::Options options;
    options.seed = seed;
    options.frames = 20000;
    options.warmupFrames = 5000;
    options.assetsDir = MORVANTA_ASSETS_DIR;
    // AddressSanitizer holds freed memory in its quarantine (256 MiB unless
    // told otherwise), so the resident memory is no measure of leaks there;
    // its leak checker is.
    if (kAddressSanitizer)
        options.memoryMarginKb = 1024 * 1024;
    return options;
}

TEST(MonkeySoakTest, ShortSoakKeepsProgressConsistent) {
    const SoakReport report = MonkeySoak(shortSoak(1)).run();
    EXPECT_TRUE(report.passed()) << report.toText();
    EXPECT_EQ(report.frames, 20000);
    EXPECT_GT(report.wins, 0) << report.toText();
    EXPECT_GT(report.restarts, 0) << report.toText();
    for (const char* screen :
         {"main menu", "level select", "level 1", "pause", "result", "shop", "offer panel"})
        EXPECT_GT(report.screenFrames.count(screen), 0u) << screen << "\n" << report.toText();
}

TEST(MonkeySoakTest, SameSeedSameRun) {
    MonkeySoak::Options options = shortSoak(7);
    options.frames = 3000;
    const SoakReport first = MonkeySoak(options).run();
    const SoakReport second = MonkeySoak(options).run();
    EXPECT_EQ(first.taps, second.taps);
    EXPECT_EQ(first.wins, second.wins);
    EXPECT_EQ(first.losses, second.losses);
    EXPECT_EQ(first.purchases, second.purchases);
    EXPECT_EQ(first.screenFrames, second.screenFrames);
}

}  // namespace
