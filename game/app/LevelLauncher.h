#pragma once
// The way from the menus into a level, kept in the application layer so that
// the menu screens need not know the level layer (which hands back to them).

namespace mv {
class Scene;
}

/// Starts levels for the menu screens.
class LevelLauncher {
  public:
    /// A new scene with the level of the "level" setting, or one that returns
    /// to the main menu on its first frame when that level cannot be built.
    static mv::Scene* createLevelScene();
};
