#pragma once
// Layout helpers shared by the menu screens: every screen sizes its nodes from
// the visible area, scaling them uniformly to a height or a width.

#include <algorithm>
#include <functional>
#include <string>

#include "core/base/Geometry.h"

namespace mv {
class Node;
class Sprite;
}  // namespace mv

/// Small layout operations used by every menu screen.
class ScreenLayout {
  public:
    /// The narrowest screen, as width over height, whose sizes follow its height.
    static constexpr float kNarrowestSizedByHeight = 4.0f / 3.0f;
    /// The length that buttons, labels and pictures are sized from: the visible
    /// height, except on screens narrower than 4:3 (a phone held upright), where
    /// it is three quarters of the width, so that rows of buttons keep apart and
    /// titles stay on screen. Positions still follow the width and the height.
    static constexpr float sizeBase(const mv::Size& visible) {
        return std::min(visible.height, visible.width / kNarrowestSizedByHeight);
    }
    /// Scales `node` uniformly so that it is `height` high (nothing for an empty node).
    static void scaleToHeight(mv::Node* node, float height);
    /// Scales `node` uniformly so that it is `width` wide (nothing for an empty node).
    static void scaleToWidth(mv::Node* node, float width);
    /// The node's content width times its scale.
    static float displayedWidth(const mv::Node* node);
    /// The node's content height times its scale.
    static float displayedHeight(const mv::Node* node);
    /// Adds "background.jpg" stretched over `visible` at z-order 0; null when it is missing.
    static mv::Sprite* addBackground(mv::Node* layer, const mv::Size& visible,
                                     bool nearestFilter = false);
    /// Runs `action` whenever the back key is released while `node` is in the running scene.
    static void onBackKeyReleased(mv::Node* node, std::function<void()> action);
    /// The decimal text of `value`.
    static std::string decimal(int value);
};
