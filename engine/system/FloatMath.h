#pragma once
// The C library's functions that the level's rules need, computed here from
// additions, multiplications and divisions alone. Those are rounded the same
// by every IEEE CPU when nothing fuses them (cmake/FloatingPoint.cmake), while
// the C libraries differ: glibc's own arm64 build fuses inside atan2f, so a
// heading came out one bit apart from x86-64's and replays took other turns;
// glibc's armhf sin and cos differ from x86-64's in the last bit of some
// doubles; Android's C library is another implementation again.

namespace mv {

/// Functions with the same bits on every CPU and C library.
class FloatMath {
  public:
    /// The angle of (x, y) in radians, in [-pi, pi], with the C library's
    /// answers for zeros, infinities and NaN. Within a float's rounding of
    /// the exact value (the inner arithmetic is double).
    static float atan2(float y, float x);
    /// The sine and cosine of `radians`, in double, within a unit or two in
    /// the last place; the quadrant is taken off exactly for |radians| up to
    /// about a million (beyond that the C library's are used). NaN for
    /// infinities and NaN.
    static void sinCos(double radians, double& sine, double& cosine);
};

}  // namespace mv
