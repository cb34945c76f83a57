#pragma once
#include <functional>

#include "core/nodes/Node.h"

namespace mv {

/// Base of menu items: a node that a menu activates when it is tapped.
/// Disabled or invisible items ignore taps. Default anchor: the centre.
class MenuItem : public Node {
  public:
    /// The handler: a bound operation that receives the pressed item.
    using Callback = std::function<void(Ref* sender)>;

    void setCallback(Callback callback) { _callback = std::move(callback); }
    /// Runs the handler (enabled items only).
    virtual void activate();
    /// Shows the pressed look.
    virtual void selected() { _selected = true; }
    /// Shows the normal look again.
    virtual void unselected() { _selected = false; }
    bool isSelected() const { return _selected; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    /// The item's box in its parent's space, used for hit tests.
    Rect rect() const { return getBoundingBox(); }

  protected:
    MenuItem();
    Callback _callback;

  private:
    bool _selected = false;
    bool _enabled = true;
};

}  // namespace mv
