#pragma once
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "tilemap/TmxObjectGroup.h"

namespace mv {

/// An object group of a loaded tile map, as the game reads it.
class TileMapObjectGroup {
  public:
    explicit TileMapObjectGroup(TmxObjectGroup data) : _data(std::move(data)) {}
    const std::string& getGroupName() const { return _data.name; }
    /// The properties of the first object with this name ("x" and "y" are its
    /// lower-left corner from the map's lower-left corner); empty when absent.
    ValueMap getObject(const std::string& name) const;
    /// Every object in file order.
    const std::vector<ValueMap>& getObjects() const { return _data.objects; }

  private:
    TmxObjectGroup _data;
};

}  // namespace mv
