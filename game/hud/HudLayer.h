#pragma once
// The display layer over a level: the coin and kill counters that flash when
// they change, and the blood overlay that pulses once a zombie bites the hero.

#include "core/nodes/Label.h"
#include "core/nodes/Layer.h"
#include "core/nodes/Sprite.h"

/// Heads-up display of a level.
class HudLayer : public mv::Layer {
  public:
    /// A new autoreleased display layer, or null when it cannot be built.
    static HudLayer* create();
    /// Builds the counters, the coin icon and the blood overlay, all transparent.
    bool init() override;

    /// Shows the new number of coins picked up in the level.
    void numCollectedChanged(int count);
    /// Shows the kills so far out of the level's zombies.
    void enemyKilled(int killed, int total);
    /// Starts the blood pulse, once.
    void blead();

  protected:
    HudLayer() = default;

  private:
    /// Places the coin counter for its current text.
    void placeCoinsLabel();
    /// Places the kill counter for its current text.
    void placeKillsLabel();
    /// Places the coin icon left of the coin counter.
    void placeCoinIcon();
    /// Adds the coin and kill counters, hidden until the level shows them.
    void addCounters(const mv::Size& size);
    /// Adds the coin icon, hidden, as tall as the coin counter.
    void addCoinIcon();
    /// Adds the hidden blood overlay stretched over the screen.
    void addBloodOverlay(const mv::Size& size);

    mv::Label* _killsLabel = nullptr;
    mv::Label* _coinsLabel = nullptr;
    mv::Sprite* _coinIcon = nullptr;
    mv::Sprite* _bloodOverlay = nullptr;
    bool _bleeding = false;
};
