#pragma once
#include "core/actions/Action.h"
#include "core/base/Geometry.h"

namespace mv {

/// Moves a node by an offset over a duration. The offset is applied in
/// increments, so several move-bys running side by side add up.
class MoveBy : public FiniteTimeAction {
  public:
    static MoveBy* create(float duration, const Vec2& delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    MoveBy(float duration, const Vec2& delta) : FiniteTimeAction(duration), _delta(delta) {}
    Vec2 _delta;
    float _done_t = 0.0f;
};

}  // namespace mv
