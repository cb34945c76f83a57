#include "system/FloatMath.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace mv {
namespace {

constexpr double kPi = 3.141592653589793238462643383279502884;
constexpr double kHalfPi = kPi / 2;
constexpr double kTwelfthPi = kPi / 12;

// tan(k * pi / 12) for k = 0 .. 3: every ratio in [0, 1] lies within 7.5
// degrees of one of them, where the series below needs eight terms.
constexpr double kCentres[] = {0.0, 0.267949192431122706472553658494127633,
                               0.577350269189625764509148780501957456, 1.0};
constexpr int kCentreCount = 4;
constexpr int kSeriesTerms = 8;

// atan(u) for |u| <= tan(7.5 degrees) by its series; the first left-out term
// is below 1e-16 of the result.
double atanNearZero(double u) {
    const double u2 = u * u;
    double sum = 0.0;
    for (int n = kSeriesTerms - 1; n >= 0; --n) {
        const double coefficient = (n % 2 == 0 ? 1.0 : -1.0) / (2 * n + 1);
        sum = coefficient + u2 * sum;
    }
    return u * sum;
}

// atan(t) for t in [0, 1].
double atanOfRatio(double t) {
    int best = 0;
    for (int k = 1; k < kCentreCount; ++k) {
        if (std::fabs(t - kCentres[k]) < std::fabs(t - kCentres[best])) {
            best = k;
        }
    }
    const double c = kCentres[best];
    return best * kTwelfthPi + atanNearZero((t - c) / (1.0 + t * c));
}

double angleOfInfinities(double x, double y) {
    if (std::isinf(x) && std::isinf(y)) {
        return x > 0 ? kPi / 4 : 3 * kPi / 4;
    }
    if (std::isinf(y)) {
        return kHalfPi;
    }
    return x > 0 ? 0.0 : kPi;
}

// pi/2 in three parts of 33 bits each (and what is left after the third), so
// that k times a part is exact for the k of any angle below kReducedLimit.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050630396597660e-11;
constexpr double kHalfPi3 = 2.02226624871116645580e-21;
constexpr double kHalfPi3Tail = 8.47842766036889956997e-32;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
constexpr double kReducedLimit = 1.0e6;
constexpr int kSineTerms = 9;  // r - r^3/3! + ... - r^19/19!: below 1e-19 at pi/4

// The series' coefficients: (-1)^n / m! for m = 2n + 1 (sine) or 2n (cosine).
struct Series {
    double sine[kSineTerms];
    double cosine[kSineTerms + 1];
};

constexpr Series makeSeries() {
    Series series{};
    double factorial = 1.0;
    for (int m = 0; m <= 2 * kSineTerms; ++m) {
        factorial *= m > 1 ? m : 1;
        const double coefficient = ((m / 2) % 2 == 0 ? 1.0 : -1.0) / factorial;
        if (m % 2 == 0) {
            series.cosine[m / 2] = coefficient;
        } else {
            series.sine[m / 2] = coefficient;
        }
    }
    return series;
}

constexpr Series kSeries = makeSeries();

// sin(r) and cos(r) for |r| <= pi/4 by their series, the smallest term first.
double sineNearZero(double r) {
    const double r2 = r * r;
    double sum = 0.0;
    for (int n = kSineTerms - 1; n >= 0; --n) {
        sum = kSeries.sine[n] + r2 * sum;
    }
    return r * sum;
}

double cosineNearZero(double r) {
    const double r2 = r * r;
    double sum = 0.0;
    for (int n = kSineTerms; n >= 0; --n) {
        sum = kSeries.cosine[n] + r2 * sum;
    }
    return sum;
}

}  // namespace

void FloatMath::sinCos(double radians, double& sine, double& cosine) {
    if (!std::isfinite(radians)) {
        sine = cosine = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    if (std::fabs(radians) >= kReducedLimit) {
        sine = std::sin(radians);
        cosine = std::cos(radians);
        return;
    }
    const double k = std::nearbyint(radians * kTwoOverPi);
    const double r = ((radians - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3 - k * kHalfPi3Tail;
    const double s = sineNearZero(r), c = cosineNearZero(r);
    switch (static_cast<int64_t>(k) & 3) {
        case 0:
            sine = s, cosine = c;
            break;
        case 1:
            sine = c, cosine = -s;
            break;
        case 2:
            sine = -s, cosine = -c;
            break;
        default:
            sine = -c, cosine = s;
            break;
    }
}

float FloatMath::atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) {
        return x + y;
    }
    const double ax = std::fabs(static_cast<double>(x));
    const double ay = std::fabs(static_cast<double>(y));
    double angle = 0.0;
    if (std::isinf(ax) || std::isinf(ay)) {
        angle = angleOfInfinities(x, ay);
    } else if (ay == 0.0) {
        angle = std::signbit(x) ? kPi : 0.0;
    } else if (ax == 0.0) {
        angle = kHalfPi;
    } else if (ay <= ax) {
        angle = atanOfRatio(ay / ax);
        angle = x < 0 ? kPi - angle : angle;
    } else {
        angle = kHalfPi - atanOfRatio(ax / ay);
        angle = x < 0 ? kPi - angle : angle;
    }
    return static_cast<float>(std::signbit(y) ? -angle : angle);
}

}  // namespace mv
