/*
 * Turns wanted on-screen sizes into node scales, and back into displayed sizes for callers that
 * place one node beside another. Scaling works from the unscaled content size, so a second call
 * replaces the first scale and does not compound it. A caller must scale a node before asking for
 * its displayed size.
 */
#include "screens/ScreenLayout.h"

#include <utility>

#include "core/director/Director.h"
#include "core/input/EventListenerKeyboard.h"
#include "core/nodes/Sprite.h"

namespace {
const char* const kBackgroundImage = "background.jpg";
}  // namespace

void ScreenLayout::scaleToHeight(mv::Node* node, float height) {
    const float content = node->getContentSize().height;
    // A label whose font failed to open is empty; leave it unscaled rather than infinite.
    if (content > 0.0f) {
        // A node 200 high asked to be 50 high gets scale 0.25, and its width shrinks by the same
        // factor.
        node->setScale(height / content);
    }
}

void ScreenLayout::scaleToWidth(mv::Node* node, float width) {
    const float content = node->getContentSize().width;
    if (content > 0.0f) {
        node->setScale(width / content);
    }
}

float ScreenLayout::displayedWidth(const mv::Node* node) {
    return node->getContentSize().width * node->getScaleX();
}

float ScreenLayout::displayedHeight(const mv::Node* node) {
    return node->getContentSize().height * node->getScaleY();
}

mv::Sprite* ScreenLayout::addBackground(mv::Node* layer, const mv::Size& visible,
                                        bool nearestFilter) {
    mv::Sprite* background = mv::Sprite::create(kBackgroundImage);
    if (background == nullptr) {
        return nullptr;
    }
    if (nearestFilter) {
        background->setNearestFilter(true);
    }
    const mv::Size content = background->getContentSize();
    if (content.width > 0.0f && content.height > 0.0f) {
        // Width and height are scaled separately, so the picture covers the whole area even if its
        // proportions change.
        background->setScale(visible.width / content.width, visible.height / content.height);
    }
    background->setPosition(visible.width / 2, visible.height / 2);
    layer->addChild(background, 0);
    return background;
}

void ScreenLayout::onBackKeyReleased(mv::Node* node, std::function<void()> action) {
    auto* listener = mv::EventListenerKeyboard::create();
    // The listener keeps the action and runs it long after this call returns, so the action must
    // not capture the caller's locals by reference.
    listener->onKeyReleased = [action = std::move(action)](mv::KeyCode key, mv::Event*) {
        if (key == mv::KeyCode::Back) {
            action();
        }
    };
    mv::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
        listener, node);
}

std::string ScreenLayout::decimal(int value) {
    return std::to_string(value);
}
