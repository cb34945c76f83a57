#pragma once
// What a monkey player sees of the running scene: which screen it is, which
// level layer or shop runs, and where its tappable buttons stand.

#include <string>
#include <vector>

#include "core/base/Geometry.h"

namespace mv {
class Node;
class Scene;
}  // namespace mv
class GameScene;
class SetupScene;

namespace morvanta::soak {

/// Read-only queries on the director's running scene.
class SceneProbe {
  public:
    /// A short name of the running screen ("main menu", "level 3", "pause",
    /// "shop", "offer panel", "level select", "result"); empty during a
    /// transition or when nothing runs.
    static std::string screenName();
    /// The running level layer (tag 55), or null.
    static GameScene* runningLevel();
    /// The running shop layer (tag 33), or null.
    static SetupScene* runningShop();
    /// World centres of every visible, enabled menu item in an enabled menu
    /// and every visible, enabled button of the running scene.
    static std::vector<mv::Vec2> tapTargets();

  private:
    static mv::Scene* runningNonTransition();
    static void collectTargets(mv::Node* node, std::vector<mv::Vec2>& targets);
    static bool tappable(mv::Node* node);
    static bool shownWithAncestors(const mv::Node* node);
};

}  // namespace morvanta::soak
