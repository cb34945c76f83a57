#pragma once
#include "core/actions/Action.h"
#include "core/base/Geometry.h"

namespace mv {

/// Moves a node in a straight line to a position over a duration.
class MoveTo : public FiniteTimeAction {
  public:
    static MoveTo* create(float duration, const Vec2& position);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    MoveTo(float duration, const Vec2& position) : FiniteTimeAction(duration), _end(position) {}
    Vec2 _start;
    Vec2 _end;
};

}  // namespace mv
