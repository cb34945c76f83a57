/*
 * Turns touches or a direct press() into one click handler call and draws the image that fits the
 * current state. The touch listener made in initWithImages claims a touch that hits the button,
 * keeps _pressed in step with the finger, and clicks only if the touch ends inside. draw() reads
 * _pressed and _bright to choose the image.
 */
#include "core/menus/Button.h"

#include "core/director/Director.h"
#include "core/input/EventListenerTouchOneByOne.h"
#include "core/input/Touch.h"
#include "core/nodes/Sprite.h"
#include "core/render/RenderQueue.h"
#include "core/render/Texture.h"

namespace mv {

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled) {
    auto* button = new Button();
    if (button->initWithImages(normal, pressed, disabled)) {
        button->autorelease();
        return button;
    }
    delete button;
    return nullptr;
}

Button::~Button() {
    safeRelease(_normal);
    safeRelease(_pressedImage);
    safeRelease(_disabled);
}

bool Button::initWithImages(const std::string& normal, const std::string& pressed,
                            const std::string& disabled) {
    if (!Node::init())
        return false;
    setAnchorPoint({0.5f, 0.5f});
    _normal = Sprite::create(normal);
    if (!_normal)
        return false;
    // The images are not added as children, so the button keeps its own references and releases
    // them in the destructor.
    _normal->retain();
    // An empty name or a failed load leaves null here, and draw() then falls back to the normal
    // image.
    if ((_pressedImage = pressed.empty() ? nullptr : Sprite::create(pressed)))
        _pressedImage->retain();
    if ((_disabled = disabled.empty() ? nullptr : Sprite::create(disabled)))
        _disabled->retain();
    // Calls the base directly, because the button's own setContentSize would turn _adapt off.
    Node::setContentSize(_normal->getContentSize());
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event*) {
        if (!_touchEnabled || !_enabled || !hit(t))
            return false;
        _pressed = true;
        return true;
    };
    // Sliding off the button lifts it and sliding back presses it again, so only the place where
    // the touch ends decides the click.
    listener->onTouchMoved = [this](Touch* t, Event*) { _pressed = hit(t); };
    listener->onTouchEnded = [this](Touch* t, Event*) {
        bool inside = _pressed && hit(t);
        _pressed = false;
        if (inside && _enabled && _click) {
            // The handler may drop the last reference to the button or replace _click, so the
            // button is retained and a copy of the handler is called.
            retain();
            auto handler = _click;
            handler(this);
            release();
        }
    };
    listener->onTouchCancelled = [this](Touch*, Event*) { _pressed = false; };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(listener,
                                                                                        this);
    return true;
}

void Button::press() {
    if (!_touchEnabled || !_enabled || !_click)
        return;
    retain();
    auto handler = _click;
    handler(this);
    release();
}

bool Button::hit(Touch* touch) const {
    // A hidden ancestor hides the button too, though its own visible flag is still set.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    Vec2 local = convertToNodeSpace(touch->getLocation());
    Size s = getContentSize();
    return Rect(0, 0, s.width, s.height).containsPoint(local);
}

void Button::ignoreContentAdaptWithSize(bool adapt) {
    _adapt = adapt;
    if (_adapt && _normal)
        Node::setContentSize(_normal->getContentSize());
}

void Button::setContentSize(const Size& size) {
    _adapt = false;
    Node::setContentSize(size);
}

void Button::draw(RenderQueue& queue, const AffineTransform& nodeToWorld, uint8_t opacity) {
    Sprite* image = _normal;
    // The dim look wins over the pressed one, and it depends on _bright alone, not on _enabled.
    if (!_bright && _disabled)
        image = _disabled;
    else if (_pressed && _pressedImage)
        image = _pressedImage;
    if (!image || !image->getTexture() || opacity == 0)
        return;
    const Color3B& c = getColor();
    image->setContentSize(image->getTextureRect().size);
    // The quad takes the button's content size, not the image's: an 80 by 40 image on a 160 by 40
    // button is drawn twice as wide.
    queue.addTexturedQuad(image->getTexture()->getId(), image->getTexture()->getPixelSize(),
                          image->getTextureRect(), nodeToWorld, getContentSize(),
                          Color4B{c.r, c.g, c.b, opacity});
}

}  // namespace mv
