#pragma once
// What the desktop host needs from the game, as plain functions, so that the
// host can be run with a stand-in game in tests.

#include <functional>

namespace mv {
class Node;
class Scene;
class StateHash;
}  // namespace mv

namespace morvanta::desktop {

/// The game's entry points as the activity would use them.
struct GameHooks {
    /// The start hook: creates the one application (mv::Application::getInstance()).
    std::function<void()> start;
    /// Makes the level scene of the stored "level" (for --level). A level that
    /// cannot be played still gives a scene (the one that leads back to the
    /// menu) and sets `playable` to false.
    std::function<mv::Scene*(bool& playable)> createLevelScene;
    /// The reward entry: one watched rewarded video.
    std::function<void()> reward;
    /// Destroys the application made by `start`.
    std::function<void()> shutdown;
    /// The number of the level being played; 0 on every other screen (live reload).
    std::function<int()> runningLevel;
    /// A fresh scene of the running level from its map as it is now; null when
    /// that map cannot be played (live reload keeps the running level then).
    std::function<mv::Scene*()> reloadLevel;
    /// Adds the game's state after a frame to a fingerprint (--state-hash).
    std::function<void(mv::StateHash&)> hashFrame;
    /// Adds what the game keeps after a run (the stored settings) to it.
    std::function<void(mv::StateHash&)> hashEnd;
    /// The player's guide: a page (autoreleased node) covering the visible
    /// area, in the player's language; null or unset: the help key does nothing.
    std::function<mv::Node*()> makeGuide;
};

}  // namespace morvanta::desktop
