#pragma once
// The grey panel laid over a paused level: kill and coin counters, the home
// and resume buttons, the sound and music toggles, and a small map of the
// level with the part on screen marked and, with the radar, every zombie.

#include <vector>

#include "core/base/Geometry.h"
#include "core/menus/MenuItem.h"
#include "core/nodes/LayerColor.h"

namespace mv {
class Sprite;
}

/// Builder of the pause panel; the panel's handlers belong to the level.
class PausePanel {
  public:
    /// Tag of the panel in the level layer; its presence means "paused".
    static constexpr int kTag = 22;
    /// Local z-order of the panel in the level layer.
    static constexpr int kZOrder = 11;

    /// What the panel shows, taken when the pause menu opens.
    struct Content {
        /// Visible width and height.
        mv::Size visible;
        /// Level point at the centre of the screen.
        mv::Vec2 viewCentre;
        /// Width and height of the level in points.
        mv::Size levelSize;
        /// Zombies killed so far in the level.
        int killed = 0;
        /// Zombies placed in the level.
        int total = 0;
        /// Coins picked up in the level.
        int coins = 0;
        /// Sound effects on.
        bool soundOn = true;
        /// Music on.
        bool musicOn = true;
        /// Level positions of the zombies to show as radar dots (empty without radar).
        std::vector<mv::Vec2> radarDots;
    };

    /// The handlers of the panel's four menu items.
    struct Handlers {
        /// Home button: leave for the main menu.
        mv::MenuItem::Callback home;
        /// Resume button: continue the level.
        mv::MenuItem::Callback resume;
        /// Sound toggle.
        mv::MenuItem::Callback sound;
        /// Music toggle.
        mv::MenuItem::Callback music;
    };

    /// A new autoreleased panel, placed over the screen for `content.viewCentre`.
    static mv::LayerColor* create(const Content& content, const Handlers& handlers);

  private:
    static void addCounters(mv::LayerColor* panel, const Content& content);
    static void addMenu(mv::LayerColor* panel, const Content& content, const Handlers& handlers);
    static void addMap(mv::LayerColor* panel, const Content& content);
    /// Marks on the map the part of the level on screen; toPicture scales
    /// level points into the map picture's space.
    static void addViewMarker(mv::Sprite* map, const Content& content, mv::Vec2 toPicture);
    /// Puts a dot on the map for each zombie on the radar.
    static void addRadarDots(mv::Sprite* map, const Content& content, mv::Vec2 toPicture,
                             const mv::Size& picture);
};
