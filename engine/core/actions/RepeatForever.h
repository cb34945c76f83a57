#pragma once
#include "core/actions/Action.h"

namespace mv {

class Sequence;

/// Repeats a sequence without end; left-over time starts the next round.
class RepeatForever : public Action {
  public:
    static RepeatForever* create(Sequence* sequence);
    ~RepeatForever() override;
    void startWithTarget(Node* target) override;
    double step(double dt) override;
    void stop() override;
    void prepareStep() const override;

  private:
    explicit RepeatForever(Sequence* sequence);
    Sequence* _inner;
};

}  // namespace mv
