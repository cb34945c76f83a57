#pragma once
#include "core/actions/Action.h"

namespace mv {

/// Turns a node to an angle (degrees, clockwise) over a duration, the short way round.
class RotateTo : public FiniteTimeAction {
  public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    RotateTo(float duration, float degrees) : FiniteTimeAction(duration), _end(degrees) {}
    float _start = 0.0f;
    float _end;
    float _diff = 0.0f;
};

}  // namespace mv
