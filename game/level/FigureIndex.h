#pragma once
// A uniform grid over the level that lists, for each cell, the zombies whose
// bounding box overlaps the cell, so that a probe only tests the boxes near
// its point instead of every zombie's.

#include <cstdint>
#include <vector>

#include "core/base/Geometry.h"

/// Zombie indices filed by grid cell; each cell lists its indices in rising order.
class FigureIndex {
  public:
    /// Lays out `columns` x `rows` cells of size `cell`, the lower-left corner
    /// of cell (0, 0) at `origin`; a new layout empties the grid, the same one
    /// changes nothing.
    void layOut(const mv::Vec2& origin, const mv::Size& cell, int columns, int rows);
    /// Forgets every filed box and prepares entries for `count` figures, none filed.
    void clear(size_t count);
    /// Keeps the figures below `count` where they are filed, forgets the
    /// others and prepares unfiled entries up to `count`: placing every
    /// figure after it gives the grid that `clear` and the same places give,
    /// at the cost of the figures that changed cells only.
    void resize(size_t count);
    /// Files figure `index` (below the count of `clear`) under the cells its
    /// box overlaps, replacing where it was filed before.
    void place(size_t index, const mv::Rect& box);
    /// The figures filed under the cell holding `point`, or null when the
    /// point lies outside the grid (the caller must then test every figure).
    const std::vector<uint32_t>* cellAt(const mv::Vec2& point) const;

  private:
    /// The cells a box overlaps, inclusive; `filed` is false when no point of
    /// the grid can lie in the box.
    struct Span {
        int column0 = 0;
        int column1 = -1;
        int row0 = 0;
        int row1 = -1;
        bool filed = false;
        bool operator==(const Span&) const = default;
    };

    float columnOf(float x) const;
    float rowOf(float y) const;
    Span spanOf(const mv::Rect& box) const;
    void unfile(uint32_t index, const Span& span);
    void file(uint32_t index, const Span& span);
    std::vector<uint32_t>& cell(int column, int row);

    mv::Vec2 _origin;
    mv::Size _cell{1, 1};
    int _columns = 0;
    int _rows = 0;
    std::vector<std::vector<uint32_t>> _cells;
    std::vector<Span> _spans;
};
