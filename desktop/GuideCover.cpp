/*
 * Lays the page built by the game's callback over the running scene and keeps input from the game
 * while it is up. filterInput() drives it: it calls open() and close() itself and hands back just
 * the events the game may have. A set _page is what marks the guide as shown, and close() undoes
 * what open() attached and retained.
 */
#include "GuideCover.h"

#include <utility>

#include "core/director/Director.h"
#include "core/nodes/Node.h"
#include "system/Log.h"

namespace morvanta::desktop {
namespace {

constexpr const char* kTag = "desktop";

/// Gives a whole subtree one global z-order, above every scene node.
void raise(mv::Node* node, float z) {
    node->setGlobalZOrder(z);
    for (mv::Node* child : node->getChildren()) {
        raise(child, z);
    }
}

}  // namespace

GuideCover::GuideCover(std::function<mv::Node*()> make) : _make(std::move(make)) {}

GuideCover::~GuideCover() {
    close();
}

void GuideCover::open() {
    if (shown() || !_make) {
        return;
    }
    mv::Node* page = _make();
    if (page == nullptr) {
        mv::Log::warn(kTag, "the game gave no guide to show");
        return;
    }
    mv::Director& director = mv::Director::getInstance();
    mv::Node* root = director.getOverlay();
    if (root == nullptr) {
        _ownRoot = mv::Node::create();
        // This reference keeps the pointer valid until close() compares it with the director's
        // overlay, even if another overlay has replaced it by then.
        _ownRoot->retain();
        director.setOverlay(_ownRoot);
        root = _ownRoot;
    }
    // Runs once over the nodes the page has now; a child added to it later does not get kGuideZ
    // from here.
    raise(page, kGuideZ);
    page->retain();
    root->addChild(page, 10);
    _page = page;
    director.invalidateFrame();
}

void GuideCover::close() {
    if (!shown()) {
        return;
    }
    _page->removeFromParent();
    _page->release();
    _page = nullptr;
    mv::Director& director = mv::Director::getInstance();
    if (_ownRoot != nullptr) {
        // An overlay set by someone else in the meantime is left in place.
        if (director.getOverlay() == _ownRoot) {
            director.setOverlay(nullptr);
        }
        _ownRoot->release();
        _ownRoot = nullptr;
    }
    director.invalidateFrame();
}

std::optional<mv::InputEvent> GuideCover::filterInput(const mv::InputEvent& event) {
    using Type = mv::InputEvent::Type;
    const bool key = event.type == Type::KeyPressed || event.type == Type::KeyReleased;
    if (!shown()) {
        // What closed the guide ends off the game as well.
        if (key && event.type == Type::KeyReleased && event.key == _closingKey) {
            _closingKey = mv::KeyCode::None;
            return std::nullopt;
        }
        if (!key && _closingTouch) {
            // Moves keep the flag up, so a whole drag is withheld; the first other non-key event,
            // such as the touch's end, is withheld too and clears it.
            _closingTouch = event.type == Type::TouchMoved;
            return std::nullopt;
        }
        if (event.type == Type::KeyPressed && event.key == mv::KeyCode::Help) {
            // Not while the key that closed it is held: Shift closes, its '?' must not reopen.
            if (_closingKey == mv::KeyCode::None) {
                open();
            }
            return std::nullopt;
        }
        // The help key's release after the press that opened it.
        return key && event.key == mv::KeyCode::Help ? std::nullopt : std::optional(event);
    }
    if (event.type == Type::KeyPressed) {
        _closingKey = event.key;
        close();
    } else if (event.type == Type::TouchBegan) {
        _closingTouch = true;
        close();
    }
    return std::nullopt;
}

}  // namespace morvanta::desktop
