#pragma once
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "core/actions/Action.h"

namespace mv {

/// Runs finite actions one after the other; the time left over when one step
/// ends passes on to the next within the same frame.
class Sequence : public Action {
  public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override;
    /// Total duration of the steps.
    double getDuration() const;
    /// Restarts from the first step on the same target (used by repeats).
    void restart();

  private:
    explicit Sequence(const std::vector<FiniteTimeAction*>& actions);
    std::vector<FiniteTimeAction*> _actions;
    size_t _current = 0;
    bool _currentStarted = false;
};

}  // namespace mv
