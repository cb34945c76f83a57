#pragma once
#include <vector>

#include "core/menus/MenuItem.h"

namespace mv {

/// A menu item that switches between states, each shown by an item of its
/// own. A tap moves to the next state before the handler runs.
class MenuItemToggle : public MenuItem {
  public:
    static MenuItemToggle* create(Callback callback, const std::vector<MenuItem*>& states);
    bool initWithItems(Callback callback, const std::vector<MenuItem*>& states);
    /// Index of the state shown.
    size_t getSelectedIndex() const { return _index; }
    void setSelectedIndex(size_t index);
    MenuItem* getSelectedItem() const { return _states.empty() ? nullptr : _states[_index]; }
    void activate() override;
    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  private:
    MenuItemToggle() = default;
    std::vector<MenuItem*> _states;
    size_t _index = 0;
};

}  // namespace mv
