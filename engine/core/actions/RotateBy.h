#pragma once
#include "core/actions/Action.h"

namespace mv {

/// Turns a node by an angle (degrees, clockwise) over a duration, in
/// increments, so several rotate-bys running side by side add up.
class RotateBy : public FiniteTimeAction {
  public:
    static RotateBy* create(float duration, float deltaDegrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    RotateBy(float duration, float delta) : FiniteTimeAction(duration), _delta(delta) {}
    float _delta;
    float _done_t = 0.0f;
};

}  // namespace mv
