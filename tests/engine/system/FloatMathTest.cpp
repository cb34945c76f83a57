// The same floating-point bits on every CPU: the build fuses no multiply into
// an add, and the engine's own atan2, sine and cosine are as close as the C
// library's and give one fixed fingerprint over a seeded sweep (the ARM pass
// runs these under qemu).

#include "system/FloatMath.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>

#include "system/StateHash.h"

namespace {

// Seeded xorshift, so the sweep is the same everywhere.
struct Sweep {
    uint32_t state = 2463534242u;
    uint32_t next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    // A coordinate like a level's: a few thousand points, in steps of a fraction.
    float coordinate() { return static_cast<float>(next() % 8000) / 4.0f - 1000.0f; }
};

TEST(FloatRules, AMultiplyAndAnAddAreRoundedOneByOne) {
    // (1 + 2^-12)^2 = 1 + 2^-11 + 2^-24: rounded alone, the last part is lost
    // and the sum is 0; a fused multiply-add keeps it.
    volatile float a = 1.0f + std::ldexp(1.0f, -12);
    volatile float c = -(1.0f + std::ldexp(1.0f, -11));
    const float product = a * a;
    EXPECT_EQ(a * a + c, 0.0f);
    EXPECT_EQ(product + c, 0.0f);
    volatile double ad = 1.0 + std::ldexp(1.0, -27);
    volatile double cd = -(1.0 + std::ldexp(1.0, -26));
    EXPECT_EQ(ad * ad + cd, 0.0);
}

TEST(FloatMath, Atan2AnswersTheEdgeCasesAsTheCLibraryDoes) {
    const float inf = std::numeric_limits<float>::infinity();
    const float pi = std::numbers::pi_v<float>;
    struct Case {
        float y, x, angle;
    };
    const Case cases[] = {
        {0.0f, 1.0f, 0.0f},  {1.0f, 0.0f, pi / 2},    {-1.0f, 0.0f, -pi / 2},
        {0.0f, -1.0f, pi},   {-0.0f, -1.0f, -pi},     {0.0f, -0.0f, pi},
        {-0.0f, -0.0f, -pi}, {1.0f, 1.0f, pi / 4},    {-1.0f, -1.0f, -3 * pi / 4},
        {inf, inf, pi / 4},  {inf, -inf, 3 * pi / 4}, {1.0f, -inf, pi},
        {-1.0f, inf, -0.0f}, {-inf, 5.0f, -pi / 2},   {3.0f, 4.0f, 0.6435011f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "atan2(" << c.y << ", " << c.x << ")");
        const float got = mv::FloatMath::atan2(c.y, c.x);
        EXPECT_EQ(got, c.angle);
        EXPECT_EQ(std::signbit(got), std::signbit(c.angle));
    }
    EXPECT_TRUE(std::isnan(mv::FloatMath::atan2(std::nanf(""), 1.0f)));
    EXPECT_TRUE(std::isnan(mv::FloatMath::atan2(1.0f, std::nanf(""))));
}

TEST(FloatMath, Atan2IsTheExactAngleRoundedToAFloat) {
    Sweep sweep;
    int off = 0;
    for (int i = 0; i < 200000; ++i) {
        const float y = sweep.coordinate(), x = sweep.coordinate();
        const auto exact = static_cast<float>(std::atan2(static_cast<double>(y), x));
        const float got = mv::FloatMath::atan2(y, x);
        ASSERT_LE(std::fabs(got - exact), std::fabs(std::nextafter(exact, 4.0f) - exact))
            << "atan2(" << y << ", " << x << ")";
        off += got != exact ? 1 : 0;
    }
    // Rounding the double result to a float may land one step off only when
    // the angle lies a hair from the middle of two floats.
    EXPECT_LE(off, 2);
}

TEST(FloatMath, Atan2GivesTheSameBitsOnEveryCpu) {
    Sweep sweep;
    mv::StateHash hash;
    for (int i = 0; i < 200000; ++i) {
        const float y = sweep.coordinate(), x = sweep.coordinate();
        hash.addFloat(mv::FloatMath::atan2(y, x));
    }
    // Recorded on x86-64; arm64 and armv7 must print the same.
    EXPECT_EQ(hash.hex(), "4ded0576f4550eca");
}

// A figure's turn in degrees as the node transform takes it, in radians.
double turnInRadians(float degrees) {
    return -static_cast<double>(degrees) * std::numbers::pi / 180.0;
}

TEST(FloatMath, SinCosAtTheQuadrantsAndOutsideTheReducedRange) {
    struct Case {
        double radians, sine, cosine;
    };
    const double pi = std::numbers::pi;
    const Case cases[] = {
        {0.0, 0.0, 1.0},
        {pi / 2, 1.0, 6.123233995736766e-17},
        {-pi / 2, -1.0, 6.123233995736766e-17},
        {pi, 1.2246467991473532e-16, -1.0},
        {turnInRadians(90.0f), -1.0, 6.123233995736766e-17},
        {turnInRadians(45.0f), -0.7071067811865475, 0.7071067811865476},
        {2.0e6, std::sin(2.0e6), std::cos(2.0e6)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.radians);
        double sine = 0.0, cosine = 0.0;
        mv::FloatMath::sinCos(c.radians, sine, cosine);
        EXPECT_NEAR(sine, c.sine, 2e-16);
        EXPECT_NEAR(cosine, c.cosine, 2e-16);
    }
    for (double bad : {std::numeric_limits<double>::infinity(), std::nan("")}) {
        double sine = 0.0, cosine = 0.0;
        mv::FloatMath::sinCos(bad, sine, cosine);
        EXPECT_TRUE(std::isnan(sine) && std::isnan(cosine));
    }
}

TEST(FloatMath, SinCosIsWithinTwoUnitsInTheLastPlaceOfTheCLibrarys) {
    Sweep sweep;
    for (int i = 0; i < 200000; ++i) {
        const float degrees = static_cast<float>(sweep.next() % 3600000) / 1000.0f - 1800.0f;
        const double radians = turnInRadians(degrees);
        double sine = 0.0, cosine = 0.0;
        mv::FloatMath::sinCos(radians, sine, cosine);
        const double exactSine = std::sin(radians), exactCosine = std::cos(radians);
        ASSERT_LE(std::fabs(sine - exactSine),
                  2 * std::fabs(std::nextafter(exactSine, 2.0) - exactSine))
            << degrees;
        ASSERT_LE(std::fabs(cosine - exactCosine),
                  2 * std::fabs(std::nextafter(exactCosine, 2.0) - exactCosine))
            << degrees;
    }
}

TEST(FloatMath, SinCosGivesTheSameBitsOnEveryCpu) {
    Sweep sweep;
    mv::StateHash hash;
    for (int i = 0; i < 200000; ++i) {
        const float degrees = static_cast<float>(sweep.next() % 3600000) / 1000.0f - 1800.0f;
        double sine = 0.0, cosine = 0.0;
        mv::FloatMath::sinCos(turnInRadians(degrees), sine, cosine);
        hash.addInt(std::bit_cast<int64_t>(sine));
        hash.addInt(std::bit_cast<int64_t>(cosine));
    }
    // Recorded on x86-64; arm64 and armv7 must print the same.
    EXPECT_EQ(hash.hex(), "5b0f958e9da9313d");
}

}  // namespace
