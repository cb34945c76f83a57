#pragma once
// What the desktop host needs from the game, as plain functions, so that the
// host can be run with a stand-in game in tests.

#include <functional>

namespace mv {
class Scene;
}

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
};

}  // namespace morvanta::desktop
