#pragma once
// Where each pixel of a turned or mirrored copy takes its texel from, on
// SDL's software renderer (sampling nearest), worked out here in plain
// arithmetic so that the frame can turn a copy without SDL's temporary
// pictures. That renderer drops the fractions of the destination's corner
// and size, scales the source texels to that whole size (16.16 fixed-point
// steps from the middle of the first texel), turns the scaled picture about
// the centre into the box the turned texel centres reach (whole pixels;
// multiples of a quarter turn by moving texels, other angles by 16.16 steps
// from the sine and cosine), mirrors it while it turns, and blends the box at
// the corner's whole pixel plus the box's offset. The same integer, fixed-
// point and double arithmetic, in the same order, gives the same texels.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mv {

class TurnMap {
  public:
    /// One copy as SDL's turned copy takes it.
    struct Turn {
        int sourceWidth = 0;  // texels
        int sourceHeight = 0;
        float width = 0;  // of the destination, before the turn
        float height = 0;
        double angle = 0;   // clockwise degrees
        float centreX = 0;  // of the turn, from the destination's corner
        float centreY = 0;
        bool flipX = false;
        bool flipY = false;
    };
    /// Source texels, from the source's corner.
    struct Texels {
        int left = 0, top = 0, width = 0, height = 0;
    };

    /// Works out the map of `turn`; false, with no map, when SDL would not
    /// turn the copy (no flip and whole turns: a plain copy), draws nothing
    /// (a side under one pixel) or when its box or source is larger than
    /// `maxSide` on a side.
    bool make(const Turn& turn, int maxSide);
    /// The same, where the caller says that every texel of the source outside
    /// `notZero` is 0: so are the pixels that take them, and gather leaves
    /// them out (see the reach).
    bool make(const Turn& turn, int maxSide, const Texels& notZero);

    /// The box, from the destination's corner's whole pixel.
    int left() const { return _left; }
    int top() const { return _top; }
    int width() const { return _width; }
    int height() const { return _height; }

    /// The part of the box that gather writes, from the same whole pixel:
    /// every pixel of the box outside it is 0. Empty (width or height 0) when
    /// no pixel takes a texel of `notZero`.
    int reachLeft() const { return _left + _reach.left; }
    int reachTop() const { return _top + _reach.top; }
    int reachWidth() const { return _reach.width; }
    int reachHeight() const { return _reach.height; }
    /// Writes the reach's pixels, row after row, into `out` (reachWidth x
    /// reachHeight): the texel of the source at `origin` (rows `stride`
    /// texels apart) that SDL puts there, or 0 where the turn leaves the
    /// pixel empty.
    void gather(const uint32_t* origin, ptrdiff_t stride, uint32_t* out);

  private:
    /// The pixels of one row of the box that take texels of the limit.
    struct Run {
        int first = 0, last = -1;  // none when first > last
        int64_t x = 0, y = 0;      // where the row's walk starts
    };
    /// Where a row's walk starts and how it steps (16.16 for other angles,
    /// whole scaled texels for quarter turns).
    struct Walk {
        int64_t x = 0, y = 0, stepX = 0, stepY = 0;
    };
    /// The 16.16 sine, cosine and centre of the walk of other angles.
    struct Fixed {
        int sin = 0, cos = 0, centreX = 0, centreY = 0;
    };

    bool makeBox(const Turn& turn, int scaledWidth, int scaledHeight);
    void limit(const Texels& texels);
    void scaleSteps(int source, int scaled, std::vector<int32_t>& out) const;
    static void scaledSpan(const std::vector<int32_t>& steps, int from, int to, int& first,
                           int& last);
    void rowsNear(const Texels& scaled, int& first, int& last) const;
    Walk quarterWalk(int y) const;
    Walk stepWalk(int y) const;
    void findRuns(int firstRow, int lastRow);
    void fillReach(const uint32_t* origin, uint32_t* out) const;

    int _left = 0, _top = 0, _width = 0, _height = 0;
    double _cos = 0, _sin = 0;  // of the turn as the fixed-point walk takes it
    Turn _turn;
    int _scaledWidth = 0, _scaledHeight = 0;
    int _quarters = -1;             // a multiple of a quarter turn: how many (0 - 3)
    std::vector<int32_t> _columns;  // scaled column -> source column
    std::vector<int32_t> _rows;     // scaled row -> source row
    // Of the limit, in the walk's scaled texels (mirrored as the walk takes
    // them); the runs of the rows of the box, the reach from the box's corner.
    Texels _limit;
    std::vector<Run> _runs;
    Texels _reach;
    Fixed _fixed;
    Walk _along;  // the step along a row
    // While gathering: source offsets of the scaled columns and rows.
    std::vector<ptrdiff_t> _columnAt, _rowAt;
};

}  // namespace mv
