#pragma once
// The result screen after a won or lost level: title, the level's coins after
// a win, the unlock of the next level, a jingle and the interstitial rhythm,
// and the home and next-level / replay buttons.

#include "core/nodes/Layer.h"

namespace mv {
class Scene;
}  // namespace mv

/// The result layer, tag 77 in its scene.
class GameOverScene : public mv::Layer {
  public:
    /// Tag of the result layer in its scene.
    static constexpr int kTag = 77;
    /// Seconds after the screen starts before the jingle and the ad.
    static constexpr float kJingleDelay = 0.6f;

    /// A new scene holding one result layer under tag 77.
    static mv::Scene* createScene();
    /// A new, autoreleased result layer; null when the base layer fails.
    static GameOverScene* create();
    /// Builds the screen from the stored outcome; false only when the base layer fails.
    bool init() override;
    ~GameOverScene() override = default;

    /// Home button: a fresh main menu.
    void OpenMain(mv::Ref* sender);
    /// Second button: the next level after a win, the same level after a loss.
    void playNext(mv::Ref* sender);

  private:
    GameOverScene() = default;
    void addCoinsOfLevel(const mv::Size& visible);
    void addButtons(const mv::Size& visible, int level);
    void playJingleAndAd();

    bool _soundOn = false;
    bool _levelWon = false;
};
