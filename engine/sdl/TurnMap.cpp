#include "sdl/TurnMap.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace mv {
namespace {

constexpr double kPi = 3.14159265358979323846;
// Angles past this many degrees are left to SDL (its whole-turn tests
// convert angle / 90 to an int).
constexpr double kMaxDegrees = 1e9;
// SDL's 16.16 fixed point.
constexpr int kFixedHalf = 1 << 15;

/// A step of the quarter-turn walk through the scaled texels.
struct Step {
    int x = 0, y = 0;
};
Step operator+(Step a, Step b) {
    return {a.x + b.x, a.y + b.y};
}
Step operator-(Step a, Step b) {
    return {a.x - b.x, a.y - b.y};
}
Step operator-(Step a) {
    return {-a.x, -a.y};
}
Step operator*(int k, Step a) {
    return {k * a.x, k * a.y};
}

// The x in [0, n) with lo <= a + x * step <= hi (an interval: first > last
// when there is none).
void stepRange(int64_t a, int64_t step, int64_t lo, int64_t hi, int n, int& first, int& last) {
    auto floorDiv = [](int64_t p, int64_t q) {
        return p / q - ((p % q != 0) && ((p < 0) != (q < 0)));
    };
    auto ceilDiv = [&](int64_t p, int64_t q) { return -floorDiv(-p, q); };
    int64_t from = 0, to = n - 1;
    if (step == 0) {
        if (a < lo || a > hi) {
            to = -1;
        }
    } else if (step > 0) {
        from = std::max(from, ceilDiv(lo - a, step));
        to = std::min(to, floorDiv(hi - a, step));
    } else {
        from = std::max(from, ceilDiv(a - hi, -step));
        to = std::min(to, floorDiv(a - lo, -step));
    }
    first = std::max(first, static_cast<int>(std::min<int64_t>(from, n)));
    last = std::min(last, static_cast<int>(std::max<int64_t>(to, -1)));
}

/// How many quarter turns (0 - 3) `angle` is when it is a whole number of
/// them, as SDL tests it (angle / 90 against its int), else -1.
int quarterTurns(double angle) {
    int quarters = static_cast<int>(angle / 90);
    if (quarters != angle / 90) {
        return -1;
    }
    quarters %= 4;
    return quarters < 0 ? quarters + 4 : quarters;
}

}  // namespace

bool TurnMap::make(const Turn& turn, int maxSide) {
    _width = _height = 0;
    if (!std::isfinite(turn.angle) || std::fabs(turn.angle) > kMaxDegrees) {
        return false;
    }
    // SDL copies a copy neither mirrored nor turned but by whole turns plainly.
    if (!turn.flipX && !turn.flipY && static_cast<int>(turn.angle / 360) == turn.angle / 360) {
        return false;
    }
    // SDL drops the fractions of the destination's size.
    if (turn.sourceWidth < 1 || turn.sourceHeight < 1 || turn.sourceWidth > maxSide ||
        turn.sourceHeight > maxSide || !(turn.width >= 1.0f && turn.height >= 1.0f) ||
        !(turn.width < static_cast<float>(maxSide) + 1.0f) ||
        !(turn.height < static_cast<float>(maxSide) + 1.0f) || !std::isfinite(turn.centreX) ||
        !std::isfinite(turn.centreY)) {
        return false;
    }
    _turn = turn;
    _scaledWidth = static_cast<int>(turn.width);
    _scaledHeight = static_cast<int>(turn.height);
    if (!makeBox(turn, _scaledWidth, _scaledHeight) || _width < 1 || _height < 1 ||
        _width > maxSide || _height > maxSide) {
        _width = _height = 0;
        return false;
    }
    scaleSteps(turn.sourceWidth, _scaledWidth, _columns);
    scaleSteps(turn.sourceHeight, _scaledHeight, _rows);
    _quarters = quarterTurns(turn.angle);
    return true;
}

void TurnMap::gather(const uint32_t* origin, ptrdiff_t stride, uint32_t* out) {
    // The walk of other angles mirrors a texel once it has found it.
    const bool mirrorX = _quarters < 0 && _turn.flipX;
    const bool mirrorY = _quarters < 0 && _turn.flipY;
    _columnAt.resize(_columns.size());
    _rowAt.resize(_rows.size());
    for (size_t i = 0, n = _columns.size(); i < n; ++i) {
        _columnAt[i] = _columns[mirrorX ? n - 1 - i : i];
    }
    for (size_t i = 0, n = _rows.size(); i < n; ++i) {
        _rowAt[i] = _rows[mirrorY ? n - 1 - i : i] * stride;
    }
    if (_quarters >= 0) {
        turnQuarter(origin, out);
    } else {
        turnSteps(origin, out);
    }
}

// The box the turn of a scaledWidth x scaledHeight picture reaches: the
// turned centres of its corner texels, floored and ceiled, and the sine and
// cosine the walk takes (exact for quarter turns, whose box is the picture's
// own size, turned).
bool TurnMap::makeBox(const Turn& turn, int scaledWidth, int scaledHeight) {
    const double radians = turn.angle * (kPi / 180.0);
    const double sine = std::sin(radians);
    const double cosine = std::cos(radians);
    auto turned = [&](double sx, double sy, double& dx, double& dy) {
        sx -= turn.centreX;
        sy -= turn.centreY;
        dx = cosine * sx - sine * sy;
        dy = sine * sx + cosine * sy;
        dx += turn.centreX;
        dy += turn.centreY;
    };
    double x[4], y[4];
    turned(0.5, 0.5, x[0], y[0]);
    turned(scaledWidth - 0.5, 0.5, x[1], y[1]);
    turned(0.5, scaledHeight - 0.5, x[2], y[2]);
    turned(scaledWidth - 0.5, scaledHeight - 0.5, x[3], y[3]);
    auto low = [](const double* v) { return std::min(std::min(v[0], v[1]), std::min(v[2], v[3])); };
    auto high = [](const double* v) {
        return std::max(std::max(v[0], v[1]), std::max(v[2], v[3]));
    };
    const int minX = static_cast<int>(std::floor(low(x)));
    const int maxX = static_cast<int>(std::ceil(high(x)));
    const int minY = static_cast<int>(std::floor(low(y)));
    const int maxY = static_cast<int>(std::ceil(high(y)));
    _left = minX;
    _top = minY;
    _width = maxX - minX;
    _height = maxY - minY;
    _sin = -sine;  // the walk turns the other way
    _cos = cosine;
    const int quarters = quarterTurns(turn.angle);
    if (quarters >= 0) {
        bool odd = (quarters & 1) != 0;
        _width = odd ? scaledHeight : scaledWidth;
        _height = odd ? scaledWidth : scaledHeight;
        _cos = odd ? 0 : quarters == 0 ? 1 : -1;
        _sin = !odd ? 0 : quarters == 1 ? -1 : 1;
    }
    return true;
}

// Nearest scaling of `source` texels to `scaled`: 16.16 steps of source over
// scaled, from half a step on.
void TurnMap::scaleSteps(int source, int scaled, std::vector<int32_t>& out) const {
    out.resize(static_cast<size_t>(scaled));
    const auto step = static_cast<uint32_t>((source << 16) / scaled);
    uint32_t at = step / 2;
    for (int i = 0; i < scaled; ++i) {
        out[static_cast<size_t>(i)] = static_cast<int32_t>(at >> 16);
        at += step;
    }
}

// A multiple of a quarter turn moves texels: a walk through the scaled
// picture, one step per pixel and one more per row, from the corner that
// the turn and the mirroring put first.
void TurnMap::turnQuarter(const uint32_t* origin, uint32_t* out) const {
    const int w = _scaledWidth, h = _scaledHeight;
    const Step texel{_turn.flipX ? -1 : 1, 0};
    const Step row{0, _turn.flipY ? -1 : 1};
    Step along, next;
    int signX = 1, signY = 1;
    switch (_quarters) {
        case 0:
            along = texel;
            next = row - w * along;
            break;
        case 1:
            along = -row;
            next = texel - h * along;
            signY = -1;
            break;
        case 2:
            along = -texel;
            next = -w * along - row;
            signX = signY = -1;
            break;
        default:
            along = row;
            next = -h * along - texel;
            signX = -1;
            break;
    }
    signX = _turn.flipX ? -signX : signX;
    signY = _turn.flipY ? -signY : signY;
    Step at{signX < 0 ? w - 1 : 0, signY < 0 ? h - 1 : 0};
    for (int y = 0; y < _height; ++y, at = at + next) {
        for (int x = 0; x < _width; ++x, at = at + along) {
            bool inside = at.x >= 0 && at.y >= 0 && at.x < w && at.y < h;
            *out++ = inside ? origin[_rowAt[static_cast<size_t>(at.y)] +
                                     _columnAt[static_cast<size_t>(at.x)]]
                            : 0u;
        }
    }
}

// Any other angle: 16.16 steps through the scaled picture from each row's
// first pixel centre, turned about the centre; pixels whose step falls
// outside the picture stay empty, the others take the texel mirrored. The
// steps that fall inside are one run of each row, found first.
void TurnMap::turnSteps(const uint32_t* origin, uint32_t* out) const {
    const int sin16 = static_cast<int>(_sin * 65536.0);
    const int cos16 = static_cast<int>(_cos * 65536.0);
    const int centreX = static_cast<int>(_turn.centreX * 65536.0);
    const int centreY = static_cast<int>(_turn.centreY * 65536.0);
    const int64_t right = int64_t{_scaledWidth} * 65536 - 1;
    const int64_t bottom = int64_t{_scaledHeight} * 65536 - 1;
    // Each row starts at its first pixel's centre, taken from the centre of
    // the turn in double, as SDL does.
    const double fromX = _left + 0.5 - _turn.centreX;
    for (int y = 0; y < _height; ++y, out += _width) {
        const double fromY = _top + y + 0.5 - _turn.centreY;
        int sx = static_cast<int>((cos16 * fromX - sin16 * fromY) + centreX - kFixedHalf);
        int sy = static_cast<int>((sin16 * fromX + cos16 * fromY) + centreY - kFixedHalf);
        int first = 0, last = _width - 1;
        stepRange(sx, cos16, 0, right, _width, first, last);
        stepRange(sy, sin16, 0, bottom, _width, first, last);
        if (first > last) {
            std::fill(out, out + _width, 0u);
            continue;
        }
        std::fill(out, out + first, 0u);
        std::fill(out + last + 1, out + _width, 0u);
        sx += first * cos16;
        sy += first * sin16;
        for (int x = first; x <= last; ++x, sx += cos16, sy += sin16) {
            out[x] = origin[_rowAt[static_cast<size_t>(sy >> 16)] +
                            _columnAt[static_cast<size_t>(sx >> 16)]];
        }
    }
}

}  // namespace mv
