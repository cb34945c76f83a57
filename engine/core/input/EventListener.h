#pragma once
#include "core/base/Ref.h"

namespace mv {

class Node;

/// Base of input listeners; each is bound to one node and fires only while
/// that node is in the running scene and not paused.
class EventListener : public Ref {
  public:
    enum class Kind { TouchOneByOne, Keyboard };
    Kind getKind() const { return _kind; }
    /// Disabled listeners do not fire.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    /// The node the listener is bound to (set by the dispatcher).
    Node* getNode() const { return _node; }
    void setNode(Node* node) { _node = node; }
    bool isPaused() const { return _paused; }
    void setPaused(bool paused) { _paused = paused; }
    bool isRegistered() const { return _registered; }
    void setRegistered(bool registered) { _registered = registered; }

  protected:
    explicit EventListener(Kind kind) : _kind(kind) {}

  private:
    Kind _kind;
    Node* _node = nullptr;
    bool _enabled = true;
    bool _paused = false;
    bool _registered = false;
};

}  // namespace mv
