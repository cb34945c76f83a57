#pragma once
#include "core/actions/Action.h"

namespace mv {

/// Scales a node uniformly to a factor over a duration.
class ScaleTo : public FiniteTimeAction {
  public:
    static ScaleTo* create(float duration, float scale);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    ScaleTo(float duration, float scale) : FiniteTimeAction(duration), _end(scale) {}
    float _startX = 1.0f;
    float _startY = 1.0f;
    float _end;
};

}  // namespace mv
