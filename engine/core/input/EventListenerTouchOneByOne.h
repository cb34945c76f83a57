#pragma once
#include <functional>

#include "core/input/EventListener.h"

namespace mv {

class Touch;
class Event;

/// A listener that handles one touch at a time: `onTouchBegan` claims the touch
/// by returning true; the moves and the end then come to it.
class EventListenerTouchOneByOne : public EventListener {
  public:
    static EventListenerTouchOneByOne* create();
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;
    /// When true, a claimed touch reaches no listener below this one.
    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }

  private:
    EventListenerTouchOneByOne() : EventListener(Kind::TouchOneByOne) {}
    bool _swallow = false;
};

}  // namespace mv
