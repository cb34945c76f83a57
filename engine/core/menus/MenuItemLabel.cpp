/*
 * Wraps a label as the child of a menu item, showing a press by scaling the label and the disabled
 * state by recolouring it. Items made from plain text read the shared default font and size when
 * they are created, so changing the defaults later leaves existing items as they are. The state
 * methods work directly on the label, so initWithLabel has to succeed before they run.
 */
#include "core/menus/MenuItemLabel.h"

#include "core/nodes/Label.h"

namespace mv {

namespace {
std::string gDefaultFont = "fonts/menu.ttf";
float gDefaultSize = 32.0f;
constexpr float kPressedGrowth = 1.2f;
const Color3B kDisabledColor{126, 126, 126};
}  // namespace

void MenuItemLabel::setDefaultFont(const std::string& fontFile, float size) {
    gDefaultFont = fontFile;
    gDefaultSize = size;
}

const std::string& MenuItemLabel::getDefaultFontFile() {
    return gDefaultFont;
}

float MenuItemLabel::getDefaultFontSize() {
    return gDefaultSize;
}

MenuItemLabel* MenuItemLabel::create(const std::string& text, Callback callback) {
    return create(Label::createWithTTF(text, gDefaultFont, gDefaultSize), std::move(callback));
}

MenuItemLabel* MenuItemLabel::create(Label* label, Callback callback) {
    auto* item = new MenuItemLabel();
    if (item->initWithLabel(label, std::move(callback))) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

bool MenuItemLabel::initWithLabel(Label* label, Callback callback) {
    if (!label || !Node::init())
        return false;
    _label = label;
    _callback = std::move(callback);
    label->setAnchorPoint({0, 0});
    label->setPosition(0, 0);
    addChild(label);
    setContentSize(label->getContentSize());
    return true;
}

void MenuItemLabel::selected() {
    MenuItem::selected();
    _label->setScale(kPressedGrowth);
    Size s = getContentSize();
    // The label grows from its lower left corner, so it moves back by half the growth to stay
    // centred: a width of 100 becomes 120, giving x = -10.
    _label->setPosition(-s.width * (kPressedGrowth - 1) / 2, -s.height * (kPressedGrowth - 1) / 2);
}

void MenuItemLabel::unselected() {
    MenuItem::unselected();
    _label->setScale(1.0f);
    _label->setPosition(0, 0);
}

void MenuItemLabel::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    _label->setColor(enabled ? Color3B::WHITE : kDisabledColor);
}

}  // namespace mv
