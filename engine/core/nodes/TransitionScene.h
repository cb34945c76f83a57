#pragma once
#include "core/nodes/Scene.h"

namespace mv {

/// A scene that shows the change from the running scene to a new one over a
/// duration, then puts the new scene in its place. Input reaches neither
/// scene while it plays.
class TransitionScene : public Scene {
  public:
    enum class Style {
        /// The old scene folds to a line about the vertical axis, then the new one unfolds.
        FlipX,
        /// The same about the horizontal axis.
        FlipY,
        /// The new scene slides up from the bottom over the old one.
        MoveInFromBottom,
    };
    /// A transition to `scene` from the director's running scene.
    static TransitionScene* create(Style style, float duration, Scene* scene);
    ~TransitionScene() override;
    bool isTransition() const override { return true; }
    void onEnter() override;
    void update(float dt) override;
    void visit(RenderQueue& queue, const AffineTransform& parentToWorld,
               uint8_t parentOpacity) override;
    Scene* getInScene() const { return _in; }
    Scene* getOutScene() const { return _out; }
    /// Progress from 0 to 1.
    float getProgress() const;

  private:
    TransitionScene(Style style, float duration, Scene* in, Scene* out);
    AffineTransform foldAbout(float factor) const;

    Style _style;
    float _duration;
    double _elapsed = 0.0;
    Scene* _in;
    Scene* _out;
    bool _finished = false;
};

/// A flip-X transition to `scene`.
TransitionScene* TransitionFlipX(float duration, Scene* scene);
/// A flip-Y transition to `scene`.
TransitionScene* TransitionFlipY(float duration, Scene* scene);
/// A move-in-from-bottom transition to `scene`.
TransitionScene* TransitionMoveInB(float duration, Scene* scene);

}  // namespace mv
