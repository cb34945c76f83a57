#pragma once
// A cell of the level's grid: a column counted from the left and a row
// counted from the top, as whole numbers.

#include "core/base/Geometry.h"

/// One cell of the meta layer (it may lie outside it).
struct GridCell {
    int column = 0;
    int row = 0;

    constexpr bool operator==(const GridCell&) const = default;
    /// The same cell as the engine's tile-map layers take it.
    mv::Vec2 toVec2() const {
        return mv::Vec2(static_cast<float>(column), static_cast<float>(row));
    }
};
