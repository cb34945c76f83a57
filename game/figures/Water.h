#pragma once
// The animated decoration of a water tile: two waves sliding to and fro in
// opposite directions with a period of three seconds.

#include "core/nodes/Sprite.h"

/// A water of two sliding waves.
class Water : public mv::Sprite {
  public:
    /// A new autoreleased water with its waves running, or null when its image cannot be loaded.
    static Water* create();
    ~Water() override;

    /// Adds the waves and starts their loops; called by `create` only.
    void initOptions();

  protected:
    Water() = default;

  private:
    /// Adds one wave at `from`, sliding to `to` and back forever.
    void addWave(const mv::Vec2& from, const mv::Vec2& to);
};
