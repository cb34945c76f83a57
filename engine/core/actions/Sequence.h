#pragma once
#include <cstddef>
#include <cstdint>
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
    void prepareStep() const override;
    /// Total duration of the steps.
    double getDuration() const;
    /// Restarts from the first step on the same target (used by repeats).
    void restart();

  private:
    /// Steps held in the sequence itself: most sequences have two, and a
    /// step of such a sequence then reads no second block of memory.
    static constexpr size_t kHeld = 2;

    // From `count` steps in a row (no copy of the list: the walk loops make
    // many sequences every frame).
    Sequence(FiniteTimeAction* const* actions, size_t count);
    FiniteTimeAction* at(size_t i) const { return i < kHeld ? _held[i] : _more[i - kHeld]; }

    // The members a step reads first, then the steps beyond the held ones.
    uint32_t _current = 0;
    uint32_t _count = 0;
    bool _currentStarted = false;
    FiniteTimeAction* _held[kHeld] = {};
    std::vector<FiniteTimeAction*> _more;
};

}  // namespace mv
