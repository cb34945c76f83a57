#pragma once
// Actions: changes of a node over time, stepped once per frame by the action
// manager. Timing is exact to the frame: an action of d seconds ends on the
// first frame at which its elapsed time reaches d, and time left over in that
// frame passes on to the next step of a sequence or repeat.

#include "core/base/Ref.h"

namespace mv {

class Node;

/// Base of every action.
class Action : public Ref {
  public:
    /// Tag of an action that has none.
    static constexpr int INVALID_TAG = -1;
    /// The first bytes of an action, which hold what a step of the common
    /// ones reads (a hint for fetching ahead).
    static constexpr int kActionBytes = 64;

    /// Binds the action to its node and takes the start values from it.
    virtual void startWithTarget(Node* target);
    /// Advances by `dt` seconds. Returns the time left over when the action
    /// finished within this step (>= 0), or a negative number while it runs on.
    virtual double step(double dt) = 0;
    /// True once the action has finished.
    virtual bool isDone() const { return _done; }
    /// Called when the action is removed from its node before or after finishing.
    virtual void stop() { _target = nullptr; }
    /// A hint before the next step: starts fetching the objects it will read
    /// beyond this one (the step of a sequence or repeat); changes nothing.
    virtual void prepareStep() const {}
    /// The node the action runs on, or null.
    Node* getTarget() const { return _target; }
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

  protected:
    Action() = default;
    Node* _target = nullptr;
    bool _done = false;

  private:
    int _tag = INVALID_TAG;
};

/// An action with a fixed duration (0 for instant actions), driven by
/// `update(t)` with t running from 0 to 1.
class FiniteTimeAction : public Action {
  public:
    /// Tolerance for float frame times that add up to a duration.
    static constexpr double kTimeEpsilon = 1e-6;

    double getDuration() const { return _duration; }
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    /// Applies the action at progress t in [0, 1].
    virtual void update(float t) = 0;

  protected:
    explicit FiniteTimeAction(double duration) : _duration(duration < 0 ? 0 : duration) {}
    double elapsed() const { return _elapsed; }

  private:
    double _duration;
    double _elapsed = 0.0;
};

}  // namespace mv
