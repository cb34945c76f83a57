#pragma once
// The C library's functions that the level's rules need, computed here from
// additions, multiplications and divisions alone. Those are rounded the same
// by every IEEE CPU when nothing fuses them (cmake/FloatingPoint.cmake), while
// the C libraries differ: glibc's own arm64 build fuses inside atan2f, so a
// heading came out one bit apart from x86-64's and replays took other turns;
// Android's C library is another implementation again.

namespace mv {

/// Functions with the same bits on every CPU and C library.
class FloatMath {
  public:
    /// The angle of (x, y) in radians, in [-pi, pi], with the C library's
    /// answers for zeros, infinities and NaN. Within a float's rounding of
    /// the exact value (the inner arithmetic is double).
    static float atan2(float y, float x);
};

}  // namespace mv
