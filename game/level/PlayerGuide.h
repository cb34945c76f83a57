#pragma once
// The player's guide: one page over the screen with the rules of play in the
// player's language: the six zombie kinds drawn as in a level, each with the
// hazards that kill it, the five-tile notice, winning, the coins, and what
// the shop sells. The desktop shows it on F1.

#include <string>

#include "core/base/Geometry.h"

namespace mv {
class LayerColor;
class Node;
}  // namespace mv

/// Builder of the guide's page.
class PlayerGuide {
  public:
    /// Fill colour of the page.
    static constexpr mv::Color4B kPageColour{18, 22, 26, 252};
    /// The font of its texts.
    static constexpr const char* kFont = "fonts/menu.ttf";

    /// A new autoreleased page covering `visible`, in the language of `languageCode`.
    /// Building it leaves every process-wide value of the level as it was.
    static mv::LayerColor* create(const mv::Size& visible, const std::string& languageCode);

  private:
    /// Adds the kinds, each over the hazards that kill it, in the band that
    /// ends at `top`; returns the band's lower edge.
    static float addKinds(mv::Node* page, const mv::Size& visible, float top);
    /// Adds the hero models and the radar as the shop shows them, in a row at `y`.
    static void addWares(mv::Node* page, const mv::Size& visible, float y, float height);
};
