#pragma once
// A group of map objects (spawn points, markers), each a property map.

#include <string>
#include <vector>

#include "core/base/Value.h"

namespace mv {

/// Objects of one object group. Each object holds "name", "type", "id", "x", "y",
/// "width", "height" (and "gid" for tile objects) plus its custom properties;
/// "x" and "y" are its lower-left corner in map pixels from the map's lower left.
struct TmxObjectGroup {
    /// The group's name.
    std::string name;
    /// Whether the group is shown in the editor's sense; kept for the drawing side.
    bool visible = true;
    /// The group's custom properties.
    ValueMap properties;
    /// The objects in file order.
    std::vector<ValueMap> objects;

    /// The first object whose "name" is `objectName`; null when there is none.
    const ValueMap* objectNamed(const std::string& objectName) const;
};

}  // namespace mv
