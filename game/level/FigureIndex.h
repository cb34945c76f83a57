#pragma once
// A uniform grid over the level that lists, for each cell, the zombies whose
// bounding box overlaps the cell, so that a probe only tests the boxes near
// its point instead of every zombie's. It keeps the box each figure was last
// placed with, so that a probe reads the boxes from one array instead of
// working them out from the figures again.

#include <cstdint>
#include <memory>
#include <vector>

#include "core/base/Geometry.h"

/// Zombie indices filed by grid cell; each cell lists its indices in rising order.
class FigureIndex {
  public:
    /// The indices filed under one cell, in rising order. A cell keeps its
    /// first few in itself, so that a probe of a quiet cell reads one place.
    class Cell {
      public:
        const uint32_t* begin() const { return _count <= kHeld ? _held : _more->data(); }
        const uint32_t* end() const { return begin() + _count; }
        size_t size() const { return _count; }
        bool empty() const { return _count == 0; }

      private:
        friend class FigureIndex;
        static constexpr uint32_t kHeld = 3;
        void add(uint32_t index);
        void remove(uint32_t index);

        uint32_t _count = 0;
        uint32_t _held[kHeld] = {};
        // Every index of the cell once it has more than kHeld.
        std::unique_ptr<std::vector<uint32_t>> _more;
    };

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
    /// box overlaps, replacing where it was filed before, and keeps the box.
    void place(size_t index, const mv::Rect& box);
    /// The box figure `index` was last placed with (one of NaN before that).
    const mv::Rect& boxOf(size_t index) const { return _boxes[index]; }
    /// The figures filed under the cell holding `point`, or null when the
    /// point lies outside the grid (the caller must then test every figure).
    const Cell* cellAt(const mv::Vec2& point) const;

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
    Cell& cell(int column, int row);

    mv::Vec2 _origin;
    mv::Size _cell{1, 1};
    mv::Vec2 _perCell{1, 1};  // cells per point across and up
    int _columns = 0;
    int _rows = 0;
    std::vector<Cell> _cells;
    std::vector<Span> _spans;
    std::vector<mv::Rect> _boxes;  // by figure, beside its span
};
