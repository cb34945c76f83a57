/*
 * Looks up an object by name and returns its properties as a copy.
 */
#include "TileMapObjectGroup.h"

namespace mv {

ValueMap TileMapObjectGroup::getObject(const std::string& name) const {
    const ValueMap* object = _data.objectNamed(name);
    return object ? *object : ValueMap();
}

}  // namespace mv
