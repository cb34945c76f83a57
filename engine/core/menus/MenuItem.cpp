#include "core/menus/MenuItem.h"

namespace mv {

MenuItem::MenuItem() {
    setAnchorPoint({0.5f, 0.5f});
}

void MenuItem::activate() {
    if (!_enabled || !_callback)
        return;
    // The handler may remove this item; keep it alive while it runs.
    retain();
    auto callback = _callback;
    callback(this);
    release();
}

}  // namespace mv
