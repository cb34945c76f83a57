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
    /// A pixel of the box that the turn leaves empty.
    static constexpr int32_t kNone = -1;
    /// A texel (x, y) of the source is held as x + kRow * y.
    static constexpr int32_t kRow = 1 << 16;

    /// Works out the map of `turn`; false, with no map, when SDL would not
    /// turn the copy (no flip and whole turns: a plain copy), draws nothing
    /// (a side under one pixel) or when its box or source is larger than
    /// `maxSide` on a side.
    bool make(const Turn& turn, int maxSide);

    /// The box, from the destination's corner's whole pixel.
    int left() const { return _left; }
    int top() const { return _top; }
    int width() const { return _width; }
    int height() const { return _height; }
    /// The box's pixels row after row: source texel x + kRow * y, or kNone.
    const std::vector<int32_t>& texels() const { return _texels; }

  private:
    bool makeBox(const Turn& turn, int scaledWidth, int scaledHeight);
    void scaleSteps(int source, int scaled, std::vector<int32_t>& out) const;
    void turnQuarter(int quarters, bool flipX, bool flipY, int scaledWidth, int scaledHeight);
    void turnSteps(const Turn& turn, int scaledWidth, int scaledHeight);

    int _left = 0, _top = 0, _width = 0, _height = 0;
    double _cos = 0, _sin = 0;  // of the turn as the fixed-point walk takes it
    std::vector<int32_t> _texels;
    std::vector<int32_t> _columns;  // scaled column -> source column
    std::vector<int32_t> _rows;     // scaled row -> source row (times kRow)
};

}  // namespace mv
