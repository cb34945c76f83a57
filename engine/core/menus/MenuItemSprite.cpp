/*
 * Shows one of up to three child nodes, depending on whether the item is enabled and pressed. The
 * looks are added once and kept; a state change only flips their visibility. Each state method
 * first lets the base class store the flag and then calls updateLook, which reads the flags back,
 * so the reverse order would show the previous state.
 */
#include "core/menus/MenuItemSprite.h"

namespace mv {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       Callback callback) {
    auto* item = new MenuItemSprite();
    if (item->initWithNodes(normal, selected, disabled, std::move(callback))) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Callback callback) {
    return create(normal, selected, nullptr, std::move(callback));
}

bool MenuItemSprite::initWithNodes(Node* normal, Node* selected, Node* disabled,
                                   Callback callback) {
    if (!normal || !Node::init())
        return false;
    _callback = std::move(callback);
    _normal = normal;
    _selectedImage = selected;
    _disabled = disabled;
    for (Node* look : {normal, selected, disabled}) {
        if (!look)
            continue;
        // All looks share the same lower left corner, so switching between them does not shift the
        // picture.
        look->setAnchorPoint({0, 0});
        look->setPosition(0, 0);
        addChild(look);
    }
    setContentSize(normal->getContentSize());
    updateLook();
    return true;
}

void MenuItemSprite::updateLook() {
    bool enabled = isEnabled();
    bool pressed = isSelected();
    Node* shown = _normal;
    // Disabled wins over pressed, and a missing look falls back to the normal one.
    if (!enabled && _disabled)
        shown = _disabled;
    else if (enabled && pressed && _selectedImage)
        shown = _selectedImage;
    for (Node* look : {_normal, _selectedImage, _disabled})
        if (look)
            look->setVisible(look == shown);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    updateLook();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateLook();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateLook();
}

}  // namespace mv
