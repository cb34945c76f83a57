/*
 * Draws one solid quad over the layer's content size. Creation without a size reads the director's
 * visible size and goes on through the sized init.
 */
#include "core/nodes/LayerColor.h"

#include "core/director/Director.h"
#include "core/render/RenderQueue.h"

namespace mv {

LayerColor* LayerColor::create(const Color4B& color) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* layer = new LayerColor();
    if (layer->initWithColor(color, width, height)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size visible = Director::getInstance().getVisibleSize();
    return initWithColor(color, visible.width, visible.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init())
        return false;
    _fill = color;
    // Layer::init has just set the visible size, so the requested size must come after it.
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(RenderQueue& queue, const AffineTransform& nodeToWorld, uint8_t opacity) {
    Color4B c = _fill;
    // The division rounds down: alpha 1 at opacity 254 becomes 0, and the quad is left out.
    c.a = static_cast<uint8_t>(c.a * opacity / 255);
    if (c.a == 0)
        return;
    queue.addColorQuad(nodeToWorld, getContentSize(), c, c);
}

}  // namespace mv
