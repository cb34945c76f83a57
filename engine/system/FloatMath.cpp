#include "system/FloatMath.h"

#include <cmath>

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

}  // namespace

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
