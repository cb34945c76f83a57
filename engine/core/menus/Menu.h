#pragma once
#include <vector>

#include "core/menus/MenuItem.h"
#include "core/nodes/Node.h"

namespace mv {

class MenuItem;
class Touch;

/// Holds menu items and turns taps into their activation: the item under the
/// touch when it begins is selected, and activated when the touch ends on it.
/// A disabled menu, or one inside an invisible node, takes no touches.
class Menu : public Node {
  public:
    static Menu* create();
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool initWithArray(const std::vector<MenuItem*>& items);
    void addItem(MenuItem* item);
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    void onExit() override;

  private:
    Menu() = default;
    bool onTouchBegan(Touch* touch);
    void onTouchMoved(Touch* touch);
    void onTouchEnded(Touch* touch);
    MenuItem* itemForTouch(Touch* touch) const;
    bool shownOnScreen() const;

    bool _enabled = true;
    RefPtr<MenuItem> _selected;  // retained: a handler may remove the item
};

}  // namespace mv
