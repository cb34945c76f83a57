#pragma once
#include <cstdint>

#include "core/actions/Action.h"

namespace mv {

/// Changes a node's opacity to a value over a duration, from the opacity the
/// node has when the action starts.
class FadeTo : public FiniteTimeAction {
  public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

  protected:
    FadeTo(float duration, uint8_t opacity) : FiniteTimeAction(duration), _end(opacity) {}

  private:
    uint8_t _start = 255;
    uint8_t _end;
};

/// Fades a node to full opacity.
class FadeIn : public FadeTo {
  public:
    static FadeIn* create(float duration);

  private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

/// Fades a node to full transparency.
class FadeOut : public FadeTo {
  public:
    static FadeOut* create(float duration);

  private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

}  // namespace mv
