#pragma once
#include <functional>

#include "core/input/EventListener.h"
#include "core/input/InputEvent.h"

namespace mv {

class Event;

/// A listener for key presses and releases (the back key is KeyCode::Back, 6).
class EventListenerKeyboard : public EventListener {
  public:
    static EventListenerKeyboard* create();
    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

  private:
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}
};

}  // namespace mv
