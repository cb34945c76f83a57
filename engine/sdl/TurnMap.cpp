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
Step operator-(Step a) {
    return {-a.x, -a.y};
}
Step operator*(int k, Step a) {
    return {k * a.x, k * a.y};
}

// The least x with a + x * step >= bound (step > 0): the quotient in double,
// cut to a whole number, then put right by whole steps (a step or two at
// most).
int64_t firstAtLeast(int64_t a, int64_t step, int64_t bound) {
    auto x = static_cast<int64_t>(static_cast<double>(bound - a) / static_cast<double>(step));
    while (a + x * step < bound) {
        ++x;
    }
    while (a + (x - 1) * step >= bound) {
        --x;
    }
    return x;
}

// The x in [0, n) with lo <= a + x * step <= hi (an interval: first > last
// when there is none).
void stepRange(int64_t a, int64_t step, int64_t lo, int64_t hi, int n, int& first, int& last) {
    int64_t from = 0, to = n - 1;
    if (step == 0) {
        if (a < lo || a > hi) {
            to = -1;
        }
    } else if (step > 0) {
        from = std::max(from, firstAtLeast(a, step, lo));
        to = std::min(to, firstAtLeast(a, step, hi + 1) - 1);
    } else {
        // a + x * step <= hi is -a + x * -step >= -hi
        from = std::max(from, firstAtLeast(-a, -step, -hi));
        to = std::min(to, firstAtLeast(-a, -step, -lo + 1) - 1);
    }
    first = std::max(first, static_cast<int>(std::min<int64_t>(from, n)));
    last = std::min(last, static_cast<int>(std::max<int64_t>(to, -1)));
}

// Writes a run's texels: Shift 16 walks 16.16 steps, 0 whole texels.
template <int Shift>
void walkRun(int64_t x, int64_t y, int64_t stepX, int64_t stepY, const uint32_t* origin,
             const ptrdiff_t* rowAt, const ptrdiff_t* columnAt, uint32_t* out, int count) {
    for (int i = 0; i < count; ++i, x += stepX, y += stepY) {
        out[i] = origin[rowAt[y >> Shift] + columnAt[x >> Shift]];
    }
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
    return make(turn, maxSide, {0, 0, turn.sourceWidth, turn.sourceHeight});
}

bool TurnMap::make(const Turn& turn, int maxSide, const Texels& notZero) {
    _width = _height = 0;
    _reach = {};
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
    _fixed = {static_cast<int>(_sin * 65536.0), static_cast<int>(_cos * 65536.0),
              static_cast<int>(turn.centreX * 65536.0), static_cast<int>(turn.centreY * 65536.0)};
    _along = _quarters < 0 ? Walk{0, 0, _fixed.cos, _fixed.sin} : quarterWalk(0);
    limit(notZero);
    return true;
}

// Only the pixels that take texels of `texels` (in the source, from its
// corner) are walked: the runs of the rows and the reach around them.
void TurnMap::limit(const Texels& texels) {
    _runs.assign(static_cast<size_t>(_height), Run{});
    int c0 = 0, c1 = -1, r0 = 0, r1 = -1;
    scaledSpan(_columns, texels.left, texels.left + texels.width - 1, c0, c1);
    scaledSpan(_rows, texels.top, texels.top + texels.height - 1, r0, r1);
    if (c0 > c1 || r0 > r1) {
        return;
    }
    // The walk of other angles mirrors a texel once it has found it: its
    // limit is the mirrored one.
    if (_quarters < 0 && _turn.flipX) {
        std::swap(c0, c1);
        c0 = _scaledWidth - 1 - c0;
        c1 = _scaledWidth - 1 - c1;
    }
    if (_quarters < 0 && _turn.flipY) {
        std::swap(r0, r1);
        r0 = _scaledHeight - 1 - r0;
        r1 = _scaledHeight - 1 - r1;
    }
    _limit = {c0, r0, c1 - c0 + 1, r1 - r0 + 1};
    int firstRow = 0, lastRow = _height - 1;
    rowsNear(_limit, firstRow, lastRow);
    findRuns(firstRow, lastRow);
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
    fillReach(origin, out);
}

// The scaled texels [first, last] that take source texels from .. to (the
// steps rise): none when first > last.
void TurnMap::scaledSpan(const std::vector<int32_t>& steps, int from, int to, int& first,
                         int& last) {
    first = static_cast<int>(std::lower_bound(steps.begin(), steps.end(), from) - steps.begin());
    last = static_cast<int>(std::upper_bound(steps.begin(), steps.end(), to) - steps.begin()) - 1;
}

// Rows of the box outside first .. last take no texel of `scaled`: the
// turned corners of the limit's texels, a margin of two rows over what the
// fixed-point walk strays from them. Quarter turns keep every row.
void TurnMap::rowsNear(const Texels& scaled, int& first, int& last) const {
    if (_quarters >= 0) {
        return;
    }
    constexpr int kMarginRows = 2;
    double low = 1e300, high = -1e300;
    for (int cx : {scaled.left, scaled.left + scaled.width}) {
        for (int cy : {scaled.top, scaled.top + scaled.height}) {
            // The walk takes texel u of the picture at u + 0.5 (its
            // steps start half a texel back): back through the turn to the
            // row whose pixel centres lie there.
            const double u = cx + 0.5 - _turn.centreX, v = cy + 0.5 - _turn.centreY;
            const double y = -_sin * u + _cos * v + _turn.centreY - 0.5 - _top;
            low = std::min(low, y);
            high = std::max(high, y);
        }
    }
    first = std::max(first, static_cast<int>(std::max(std::floor(low) - kMarginRows, -1.0)));
    last = std::min(last, static_cast<int>(std::min(std::ceil(high) + kMarginRows,
                                                    static_cast<double>(_height))));
}

// Row y's walk: 16.16 steps from its first pixel's centre, taken from the
// centre of the turn in double, as SDL does.
TurnMap::Walk TurnMap::stepWalk(int y) const {
    const double fromX = _left + 0.5 - _turn.centreX;
    const double fromY = _top + y + 0.5 - _turn.centreY;
    const Fixed& f = _fixed;
    const int sx = static_cast<int>((f.cos * fromX - f.sin * fromY) + f.centreX - kFixedHalf);
    const int sy = static_cast<int>((f.sin * fromX + f.cos * fromY) + f.centreY - kFixedHalf);
    return {sx, sy, f.cos, f.sin};
}

// A multiple of a quarter turn moves texels: a walk through the scaled
// picture, one step per pixel, from the corner that the turn and the
// mirroring put first, one step across per row.
TurnMap::Walk TurnMap::quarterWalk(int y) const {
    const int w = _scaledWidth, h = _scaledHeight;
    const Step texel{_turn.flipX ? -1 : 1, 0};
    const Step row{0, _turn.flipY ? -1 : 1};
    Step along, across;
    int signX = 1, signY = 1;
    switch (_quarters) {
        case 0:
            along = texel;
            across = row;
            break;
        case 1:
            along = -row;
            across = texel;
            signY = -1;
            break;
        case 2:
            along = -texel;
            across = -row;
            signX = signY = -1;
            break;
        default:
            along = row;
            across = -texel;
            signX = -1;
            break;
    }
    signX = _turn.flipX ? -signX : signX;
    signY = _turn.flipY ? -signY : signY;
    const Step at = Step{signX < 0 ? w - 1 : 0, signY < 0 ? h - 1 : 0} + y * across;
    return {at.x, at.y, along.x, along.y};
}

// The run of each row of first .. last that takes texels of the limit, and
// the reach around them.
void TurnMap::findRuns(int firstRow, int lastRow) {
    const bool steps = _quarters < 0;
    const int64_t unit = steps ? 65536 : 1;
    const int64_t x0 = _limit.left * unit, x1 = (_limit.left + _limit.width) * unit - 1;
    const int64_t y0 = _limit.top * unit, y1 = (_limit.top + _limit.height) * unit - 1;
    int left = _width, right = -1, top = _height, bottom = -1;
    for (int y = std::max(firstRow, 0); y <= std::min(lastRow, _height - 1); ++y) {
        const Walk walk = steps ? stepWalk(y) : quarterWalk(y);
        Run& run = _runs[static_cast<size_t>(y)];
        run = {0, _width - 1, walk.x, walk.y};
        stepRange(walk.x, walk.stepX, x0, x1, _width, run.first, run.last);
        stepRange(walk.y, walk.stepY, y0, y1, _width, run.first, run.last);
        if (run.first <= run.last) {
            left = std::min(left, run.first);
            right = std::max(right, run.last);
            top = std::min(top, y);
            bottom = y;
        }
    }
    if (right >= 0) {
        _reach = {left, top, right - left + 1, bottom - top + 1};
    }
}

// Pixels whose step falls outside the limit stay empty, the others take the
// texel (mirrored by the tables for other angles).
void TurnMap::fillReach(const uint32_t* origin, uint32_t* out) const {
    const bool steps = _quarters < 0;
    const ptrdiff_t* rowAt = _rowAt.data();
    const ptrdiff_t* columnAt = _columnAt.data();
    const int64_t stepX = _along.stepX, stepY = _along.stepY;
    for (int y = _reach.top; y < _reach.top + _reach.height; ++y, out += _reach.width) {
        const Run& run = _runs[static_cast<size_t>(y)];
        const int first = std::max(run.first - _reach.left, 0);
        const int last = std::min(run.last - _reach.left, _reach.width - 1);
        if (first > last) {
            std::fill(out, out + _reach.width, 0u);
            continue;
        }
        std::fill(out, out + first, 0u);
        std::fill(out + last + 1, out + _reach.width, 0u);
        const int64_t at = first + _reach.left;
        const int64_t x = run.x + at * stepX, y0 = run.y + at * stepY;
        if (steps) {
            walkRun<16>(x, y0, stepX, stepY, origin, rowAt, columnAt, out + first,
                        last - first + 1);
        } else {
            walkRun<0>(x, y0, stepX, stepY, origin, rowAt, columnAt, out + first, last - first + 1);
        }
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

}  // namespace mv
