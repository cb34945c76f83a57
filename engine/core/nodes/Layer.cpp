/*
 * Creates a plain node sized to the director's visible area, which is read once during init.
 */
#include "core/nodes/Layer.h"

#include "core/director/Director.h"

namespace mv {

Layer* Layer::create() {
    auto* layer = new Layer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool Layer::init() {
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

}  // namespace mv
