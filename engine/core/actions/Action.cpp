/*
 * Keeps the clock of timed actions: starting resets it, and each step turns elapsed time into
 * progress for update.
 */
#include "core/actions/Action.h"

#include <algorithm>

namespace mv {

void Action::startWithTarget(Node* target) {
    _target = target;
    _done = false;
}

void FiniteTimeAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    _elapsed = 0.0;
}

double FiniteTimeAction::step(double dt) {
    if (_done)
        return dt;
    _elapsed += dt;
    // A duration of 0 always ends here, so the division below never meets it.
    if (_elapsed + kTimeEpsilon >= _duration) {
        _done = true;
        update(1.0f);
        // With a duration of 1.0 and 1.25 elapsed, 0.25 is left over.
        return std::max(0.0, _elapsed - _duration);
    }
    update(static_cast<float>(_elapsed / _duration));
    return -1.0;
}

}  // namespace mv
