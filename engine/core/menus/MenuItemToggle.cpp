/*
 * Cycles through a list of child items, showing one at a time and passing press and enabled
 * changes on to them. Changes of state go through setSelectedIndex, which keeps visibility, size
 * and position in step. After a successful init the list is not empty, which the methods that
 * index it rely on.
 */
#include "core/menus/MenuItemToggle.h"

namespace mv {

MenuItemToggle* MenuItemToggle::create(Callback callback, const std::vector<MenuItem*>& states) {
    auto* item = new MenuItemToggle();
    if (item->initWithItems(std::move(callback), states)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemToggle::initWithItems(Callback callback, const std::vector<MenuItem*>& states) {
    if (states.empty() || !Node::init())
        return false;
    for (MenuItem* s : states)
        if (!s)
            return false;
    _callback = std::move(callback);
    _states = states;
    for (MenuItem* s : _states) {
        s->setAnchorPoint({0.5f, 0.5f});
        addChild(s);
    }
    setSelectedIndex(0);
    return true;
}

void MenuItemToggle::setSelectedIndex(size_t index) {
    if (index >= _states.size())
        return;
    _index = index;
    for (size_t i = 0; i < _states.size(); ++i)
        _states[i]->setVisible(i == _index);
    MenuItem* shown = _states[_index];
    setContentSize(shown->getContentSize());
    Size s = shown->getContentSize();
    // The state is anchored at its centre, so half its size makes it fill the item's box from the
    // origin.
    shown->setPosition(s.width / 2, s.height / 2);
}

void MenuItemToggle::activate() {
    if (!isEnabled())
        return;
    // Wraps round: with three states, index 2 goes to (2 + 1) % 3 = 0.
    setSelectedIndex((_index + 1) % _states.size());
    MenuItem::activate();
}

void MenuItemToggle::selected() {
    MenuItem::selected();
    _states[_index]->selected();
}

void MenuItemToggle::unselected() {
    MenuItem::unselected();
    _states[_index]->unselected();
}

void MenuItemToggle::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    for (MenuItem* s : _states)
        s->setEnabled(enabled);
}

}  // namespace mv
