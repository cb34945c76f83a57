/*
 * Turns image file names into sprites and hands them to the inherited initWithNodes, which adopts
 * them as looks and decides whether the item is valid.
 */
#include "core/menus/MenuItemImage.h"

#include "core/nodes/Sprite.h"

namespace mv {

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     Callback callback) {
    return create(normal, selected, "", std::move(callback));
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, Callback callback) {
    Sprite* n = Sprite::create(normal);
    // An empty name leaves this look null, which initWithNodes accepts; only the normal look is
    // required.
    Sprite* s = selected.empty() ? nullptr : Sprite::create(selected);
    Sprite* d = disabled.empty() ? nullptr : Sprite::create(disabled);
    auto* item = new MenuItemImage();
    if (item->initWithNodes(n, s, d, std::move(callback))) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}

}  // namespace mv
