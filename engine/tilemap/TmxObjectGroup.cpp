/*
 * Looks objects up by a linear scan; changing `objects` may leave the returned pointer dangling.
 */
#include "tilemap/TmxObjectGroup.h"

namespace mv {

const ValueMap* TmxObjectGroup::objectNamed(const std::string& objectName) const {
    for (const auto& object : objects) {
        if (object.get("name").asString() == objectName) {
            return &object;
        }
    }
    return nullptr;
}

}  // namespace mv
