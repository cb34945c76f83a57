#pragma once
// The animated decoration of a fire tile: three flames that drift and flicker
// around the tile's centre, one random step every second.

#include "core/nodes/Sprite.h"

/// A fire of three flickering flames (tags 11, 22 and 33).
class Fire : public mv::Sprite {
  public:
    /// Tag of the flame that may drift in any direction.
    static constexpr int kFlame1Tag = 11;
    /// Tag of the first flame that drifts upwards only.
    static constexpr int kFlame2Tag = 22;
    /// Tag of the second flame that drifts upwards only.
    static constexpr int kFlame3Tag = 33;
    /// Opacity a flame starts with and flickers around.
    static constexpr int kFlameOpacity = 128;

    /// A new autoreleased fire with its flicker running, or null when its image cannot be loaded.
    static Fire* create();
    ~Fire() override;

    /// Adds the flames and starts the flicker; called by `create` only.
    void initOptions();
    /// One flicker step for all three flames; re-arms itself every second.
    void burnFlame();

  protected:
    Fire() = default;

  private:
    /// Moves and fades one flame towards a target with a fresh fade value.
    void moveFlame(mv::Node* flame, const mv::Vec2& target);
};
