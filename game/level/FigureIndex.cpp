#include "level/FigureIndex.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Exactness rests on one property: columnOf and rowOf are monotone (a
// subtraction, a multiplication by a positive constant and a floor, each
// rounded correctly), so a point that a box contains by Rect::containsPoint
// always falls into a cell between those of the box's edges.

namespace {
// The box of a figure not placed since the last resize: it equals no box.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr mv::Rect kUnplaced(kNaN, kNaN, kNaN, kNaN);
}  // namespace

void FigureIndex::layOut(const mv::Vec2& origin, const mv::Size& cell, int columns, int rows) {
    // The same grid again keeps its cells, and their capacity, for `clear`.
    if (origin == _origin && cell == _cell && columns == _columns && rows == _rows)
        return;
    _origin = origin;
    _cell = cell;
    _perCell = mv::Vec2(1.0f / cell.width, 1.0f / cell.height);
    _columns = std::max(0, columns);
    _rows = std::max(0, rows);
    _cells.clear();
    _cells.resize(static_cast<size_t>(_columns) * static_cast<size_t>(_rows));
    _spans.clear();
    _boxes.clear();
}

void FigureIndex::clear(size_t count) {
    resize(0);
    resize(count);
}

void FigureIndex::resize(size_t count) {
    for (size_t i = count; i < _spans.size(); ++i)
        unfile(static_cast<uint32_t>(i), _spans[i]);
    _spans.resize(count);
    _boxes.resize(count, kUnplaced);
}

void FigureIndex::place(size_t index, const mv::Rect& box) {
    // The same box again files under the same cells.
    mv::Rect& kept = _boxes[index];
    if (box == kept)
        return;
    kept = box;
    const Span span = spanOf(box);
    Span& old = _spans[index];
    if (span == old)
        return;
    const auto id = static_cast<uint32_t>(index);
    unfile(id, old);
    file(id, span);
    old = span;
}

const FigureIndex::Cell* FigureIndex::cellAt(const mv::Vec2& point) const {
    const float c = columnOf(point.x);
    const float r = rowOf(point.y);
    // Written so that NaN lands outside.
    if (!(c >= 0 && c < static_cast<float>(_columns) && r >= 0 && r < static_cast<float>(_rows)))
        return nullptr;
    const size_t at =
        static_cast<size_t>(r) * static_cast<size_t>(_columns) + static_cast<size_t>(c);
    return &_cells[at];
}

float FigureIndex::columnOf(float x) const {
    return std::floor((x - _origin.x) * _perCell.x);
}

float FigureIndex::rowOf(float y) const {
    return std::floor((y - _origin.y) * _perCell.y);
}

FigureIndex::Span FigureIndex::spanOf(const mv::Rect& box) const {
    // The same edges as Rect::containsPoint; a NaN or inverted box holds no point.
    const float minX = box.minX();
    const float maxX = box.maxX();
    const float minY = box.minY();
    const float maxY = box.maxY();
    if (!(minX <= maxX && minY <= maxY))
        return Span{};
    const float c0 = columnOf(minX);
    const float c1 = columnOf(maxX);
    const float r0 = rowOf(minY);
    const float r1 = rowOf(maxY);
    const auto lastColumn = static_cast<float>(_columns - 1);
    const auto lastRow = static_cast<float>(_rows - 1);
    if (!(c1 >= 0 && c0 <= lastColumn && r1 >= 0 && r0 <= lastRow))
        return Span{};
    Span span;
    span.column0 = static_cast<int>(std::max(c0, 0.0f));
    span.column1 = static_cast<int>(std::min(c1, lastColumn));
    span.row0 = static_cast<int>(std::max(r0, 0.0f));
    span.row1 = static_cast<int>(std::min(r1, lastRow));
    span.filed = true;
    return span;
}

void FigureIndex::unfile(uint32_t index, const Span& span) {
    if (!span.filed)
        return;
    for (int r = span.row0; r <= span.row1; ++r)
        for (int c = span.column0; c <= span.column1; ++c)
            cell(c, r).remove(index);
}

void FigureIndex::file(uint32_t index, const Span& span) {
    if (!span.filed)
        return;
    for (int r = span.row0; r <= span.row1; ++r)
        for (int c = span.column0; c <= span.column1; ++c)
            cell(c, r).add(index);
}

FigureIndex::Cell& FigureIndex::cell(int column, int row) {
    return _cells[static_cast<size_t>(row) * static_cast<size_t>(_columns) +
                  static_cast<size_t>(column)];
}

void FigureIndex::Cell::add(uint32_t index) {
    if (_count < kHeld) {
        // Rebuilds file in rising order, so this is nearly always an append.
        uint32_t* at = std::lower_bound(_held, _held + _count, index);
        std::copy_backward(at, _held + _count, _held + _count + 1);
        *at = index;
    } else {
        if (_count == kHeld)
            _more = std::make_unique<std::vector<uint32_t>>(_held, _held + kHeld);
        _more->insert(std::lower_bound(_more->begin(), _more->end(), index), index);
    }
    ++_count;
}

void FigureIndex::Cell::remove(uint32_t index) {
    if (_count <= kHeld) {
        uint32_t* last = _held + _count;
        uint32_t* at = std::lower_bound(_held, last, index);
        if (at == last || *at != index)
            return;
        std::copy(at + 1, last, at);
    } else {
        auto at = std::lower_bound(_more->begin(), _more->end(), index);
        if (at == _more->end() || *at != index)
            return;
        _more->erase(at);
        if (_count - 1 == kHeld) {
            std::copy(_more->begin(), _more->end(), _held);
            _more.reset();
        }
    }
    --_count;
}
