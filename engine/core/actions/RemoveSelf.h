#pragma once
#include "core/actions/Action.h"

namespace mv {

/// Removes its node from the node's parent, with cleanup.
class RemoveSelf : public FiniteTimeAction {
  public:
    static RemoveSelf* create();
    void update(float t) override;

  private:
    RemoveSelf() : FiniteTimeAction(0.0) {}
};

}  // namespace mv
