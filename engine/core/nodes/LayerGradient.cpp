/*
 * Draws one quad over the layer's content size with separate top and bottom colours; Layer::init
 * supplies the visible size.
 */
#include "core/nodes/LayerGradient.h"

#include "core/render/RenderQueue.h"

namespace mv {

LayerGradient* LayerGradient::create(const Color4B& start, const Color4B& end) {
    auto* layer = new LayerGradient();
    if (layer->initWithColors(start, end)) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LayerGradient::initWithColors(const Color4B& start, const Color4B& end) {
    if (!Layer::init())
        return false;
    _start = start;
    _end = end;
    return true;
}

void LayerGradient::draw(RenderQueue& queue, const AffineTransform& nodeToWorld, uint8_t opacity) {
    Color4B top = _start;
    Color4B bottom = _end;
    // Both ends fade by the same factor: alphas of 255 and 100 at opacity 51 become 51 and 20.
    top.a = static_cast<uint8_t>(top.a * opacity / 255);
    bottom.a = static_cast<uint8_t>(bottom.a * opacity / 255);
    queue.addColorQuad(nodeToWorld, getContentSize(), top, bottom);
}

}  // namespace mv
