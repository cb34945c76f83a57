/*
 * Serves all items of a menu through one touch listener bound to the menu node. _selected holds
 * the item under the finger: a touch began sets it, moves switch it, and the end clears it and
 * activates the item. While it is set, a further touch began is refused.
 */
#include "core/menus/Menu.h"

#include "core/director/Director.h"
#include "core/input/EventListenerTouchOneByOne.h"
#include "core/input/Touch.h"
#include "core/menus/MenuItem.h"

namespace mv {

Menu* Menu::create() {
    return createWithArray({});
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    auto* menu = new Menu();
    if (menu->initWithArray(items)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool Menu::initWithArray(const std::vector<MenuItem*>& items) {
    if (!Node::init())
        return false;
    setContentSize(Director::getInstance().getVisibleSize());
    for (MenuItem* item : items)
        if (item)
            addItem(item);
    auto* listener = EventListenerTouchOneByOne::create();
    // Swallowing applies only to claimed touches; one that hits no item is not claimed and goes on
    // to the listeners below.
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
    listener->onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
    listener->onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t); };
    listener->onTouchCancelled = [this](Touch*, Event*) {
        if (_selected)
            _selected->unselected();
        _selected = RefPtr<MenuItem>();
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                        this);
    return true;
}

void Menu::addItem(MenuItem* item) {
    addChild(item);
}

bool Menu::shownOnScreen() const {
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    Vec2 local = convertToNodeSpace(touch->getLocation());
    const auto& children = getChildren();
    // Walks the children backwards, so where items overlap the later one gets the touch.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch) {
    if (!_enabled || !shownOnScreen() || _selected)
        return false;
    _selected = RefPtr<MenuItem>(itemForTouch(touch));
    if (!_selected)
        return false;
    _selected->selected();
    return true;
}

// The selection follows the finger and may pass to another item or to none, so the item activated
// at the end need not be the one first touched.
void Menu::onTouchMoved(Touch* touch) {
    MenuItem* current = itemForTouch(touch);
    if (current == _selected.get())
        return;
    if (_selected)
        _selected->unselected();
    _selected = RefPtr<MenuItem>(current);
    if (_selected)
        _selected->selected();
}

void Menu::onTouchEnded(Touch* touch) {
    // The local reference keeps the item alive while its handler runs, and _selected is emptied
    // first so that the menu can take a new touch.
    RefPtr<MenuItem> item = _selected;
    _selected = RefPtr<MenuItem>();
    if (!item)
        return;
    item->unselected();
    // Activate only when the touch still ends on the item and the menu is usable.
    if (_enabled && itemForTouch(touch) == item.get())
        item->activate();
}

// Once the node stops running, the dispatcher skips its listener and the touch's end does not
// arrive. A selection left behind would make onTouchBegan refuse touches when the menu is shown
// again, so it is dropped here.
void Menu::onExit() {
    if (_selected)
        _selected->unselected();
    _selected = RefPtr<MenuItem>();
    Node::onExit();
}

}  // namespace mv
