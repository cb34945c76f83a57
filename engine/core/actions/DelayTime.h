#pragma once
#include "core/actions/Action.h"

namespace mv {

/// Does nothing for a duration; used as a step of a sequence.
class DelayTime : public FiniteTimeAction {
  public:
    static DelayTime* create(float duration);
    void update(float) override {}

  private:
    explicit DelayTime(float duration) : FiniteTimeAction(duration) {}
};

}  // namespace mv
