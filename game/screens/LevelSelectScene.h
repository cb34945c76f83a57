#pragma once
// The level select: one button per level in a grid of five columns; levels up
// to the stored "unlocked" number can be entered.

#include "base/Progress.h"
#include "core/base/Geometry.h"
#include "core/nodes/Layer.h"

namespace mv {
class Button;
class Scene;
}  // namespace mv

/// The level select layer, pushed over the main menu.
class LevelSelectScene : public mv::Layer {
  public:
    /// Number of levels in the game.
    static constexpr int kLevelCount = Progress::kLastLevel;

    /// A new scene holding one level select layer.
    static mv::Scene* createScene();
    /// A new, autoreleased level select layer; null when the base layer fails.
    static LevelSelectScene* create();
    /// Builds the grid; false only when the base layer cannot be initialised.
    bool init() override;
    ~LevelSelectScene() override = default;

    /// Click handler of a level button (its tag is the level number): stores it and starts the
    /// level.
    void enterLevel(mv::Ref* sender);
    /// Exit button: back to the main menu below.
    void ReturnMain(mv::Ref* sender);

    /// The scale that makes a label of `label` fill three quarters of `button` along its longer
    /// side.
    static float numberLabelScale(const mv::Size& label, const mv::Size& button);

  private:
    LevelSelectScene() = default;
    void addLevelButton(int level, mv::Vec2 position, float side, bool open);
    void addNumberLabel(mv::Button* button, int level, bool open);
    void addExitButton(mv::Vec2 position, float width);
};
