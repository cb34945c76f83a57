#pragma once
#include <functional>

#include "core/actions/Action.h"

namespace mv {

/// Calls a closure once, on the main thread, between frames. Actions that the
/// closure starts count the time left over in this frame as already elapsed,
/// so a loop that re-arms itself keeps its period without drift.
class CallFunc : public FiniteTimeAction {
  public:
    static CallFunc* create(std::function<void()> function);
    double step(double dt) override;
    void update(float t) override;

  private:
    explicit CallFunc(std::function<void()> function)
        : FiniteTimeAction(0.0), _function(std::move(function)) {}
    std::function<void()> _function;
    bool _called = false;
};

}  // namespace mv
