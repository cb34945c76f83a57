/*
 * Keeps each listener retained under its node and hands touches and keys to those whose node runs
 * in the given scene. The order of delivery is rebuilt from the node tree at each touch began and
 * each key, so it follows the current z-orders. Listeners that claim a touch go into _claimed, and
 * the moves and the end go to that list, so a began has to come before them. _claimed holds no
 * references of its own; removal therefore takes a listener out of it before releasing.
 */
#include "core/input/EventDispatcher.h"

#include <algorithm>

#include "core/input/Event.h"
#include "core/input/EventListenerKeyboard.h"
#include "core/input/EventListenerTouchOneByOne.h"
#include "core/input/Touch.h"
#include "core/nodes/Node.h"
#include "core/nodes/Scene.h"

namespace mv {

EventDispatcher::~EventDispatcher() {
    clear();
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    assert(listener && node && "listener and node are required");
    assert(!listener->isRegistered() && "a listener can be added once");
    // This reference belongs to the dispatcher and is given back in removeEventListener,
    // removeListenersForNode or clear, whichever drops the listener.
    listener->retain();
    listener->setNode(node);
    listener->setRegistered(true);
    // A listener added to a node that is not running starts paused, and isLive rejects it until
    // pauseListenersForNode or setPaused resumes it.
    listener->setPaused(!node->isRunning());
    _byNode[node].push_back(listener);
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->isRegistered())
        return;
    auto it = _byNode.find(listener->getNode());
    if (it == _byNode.end())
        return;
    auto& list = it->second;
    auto pos = std::find(list.begin(), list.end(), listener);
    if (pos == list.end())
        return;
    list.erase(pos);
    if (list.empty())
        _byNode.erase(it);
    // The release below may drop the last reference, so the pointer has to leave _claimed first.
    std::erase(_claimed, listener);
    // Clearing the flag also matters to a delivery in progress: its list may still hold this
    // listener, and isLive then skips it.
    listener->setRegistered(false);
    listener->release();
}

void EventDispatcher::removeListenersForNode(Node* node) {
    auto it = _byNode.find(node);
    if (it == _byNode.end())
        return;
    // The list leaves the map before any release, so the loop walks a local vector and not an
    // entry that other calls could change.
    std::vector<EventListener*> list;
    list.swap(it->second);
    _byNode.erase(it);
    for (EventListener* l : list) {
        std::erase(_claimed, l);
        l->setRegistered(false);
        l->release();
    }
}

void EventDispatcher::pauseListenersForNode(Node* node, bool paused) {
    auto it = _byNode.find(node);
    if (it == _byNode.end())
        return;
    for (EventListener* l : it->second)
        l->setPaused(paused);
}

size_t EventDispatcher::listenerCount(const Node* node) const {
    auto it = _byNode.find(node);
    return it == _byNode.end() ? 0 : it->second.size();
}

// The registered test comes first, because removal leaves the listener's node pointer as it was
// and it must not be followed after that.
bool EventDispatcher::isLive(const EventListener* listener, const Scene* scene) const {
    if (!listener->isRegistered() || !listener->isEnabled() || listener->isPaused())
        return false;
    const Node* node = listener->getNode();
    return node && node->isRunning() && node->getScene() == scene;
}

// Collects the listeners bottom to top and returns them top first. With a child A at local z -1, a
// child B at 0, one listener on each and one on the scene, the walk gives A, scene, B and the
// result is B, scene, A. If A has global z 1 and the others 0, the result is A, B, scene.
std::vector<EventListener*> EventDispatcher::listenersInDrawOrder(Scene* scene, bool touch) const {
    struct Ranked {
        float globalZ;
        size_t order;
        EventListener* listener;
    };
    std::vector<Ranked> ranked;
    size_t order = 0;
    // Walk the tree in drawing order: negative children, the node, the rest.
    auto walk = [&](auto&& self, Node* node) -> void {
        const auto& children = node->getChildren();
        size_t i = 0;
        // This split relies on the children being sorted by local z-order, since it stops at the
        // first one that is not negative.
        for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i)
            self(self, children[i]);
        auto it = _byNode.find(node);
        if (it != _byNode.end()) {
            for (EventListener* l : it->second) {
                bool isTouch = l->getKind() == EventListener::Kind::TouchOneByOne;
                if (isTouch == touch)
                    ranked.push_back({node->getGlobalZOrder(), order++, l});
            }
        }
        for (; i < children.size(); ++i)
            self(self, children[i]);
    };
    if (scene)
        walk(walk, scene);
    // Global z decides first; the stable sort keeps the walk order among equal values.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const Ranked& a, const Ranked& b) { return a.globalZ < b.globalZ; });
    std::vector<EventListener*> result;
    result.reserve(ranked.size());
    for (auto it = ranked.rbegin(); it != ranked.rend(); ++it)
        result.push_back(it->listener);
    return result;
}

bool EventDispatcher::dispatchTouchBegan(Scene* scene, Touch* touch) {
    // Claims belong to one touch, so a new began drops those of the one before.
    _claimed.clear();
    std::vector<EventListener*> listeners = listenersInDrawOrder(scene, true);
    for (EventListener* l : listeners)
        l->retain();
    Event event(Event::Type::Touch);
    for (EventListener* l : listeners) {
        if (!isLive(l, scene))
            continue;
        // The cast holds because listenersInDrawOrder was asked for touch listeners only.
        auto* t = static_cast<EventListenerTouchOneByOne*>(l);
        if (!t->onTouchBegan || !t->onTouchBegan(touch, &event))
            continue;
        _claimed.push_back(l);
        // Without swallowing or a stop the loop goes on, so several listeners can claim the same
        // touch.
        if (t->isSwallowTouches() || event.isStopped())
            break;
    }
    for (EventListener* l : listeners)
        l->release();
    return !_claimed.empty();
}

bool EventDispatcher::deliver(const std::vector<EventListener*>& listeners, Scene* scene,
                              Event::Type type,
                              const std::function<void(EventListener*, Event*)>& handle) {
    // Handlers may remove listeners or nodes: keep every listener alive until the end.
    for (EventListener* l : listeners)
        l->retain();
    Event event(type);
    for (EventListener* l : listeners) {
        // Asked just before each call, so a listener that an earlier handler disabled or paused is
        // skipped.
        if (!isLive(l, scene))
            continue;
        handle(l, &event);
        if (event.isStopped())
            break;
    }
    for (EventListener* l : listeners)
        l->release();
    return event.isStopped();
}

void EventDispatcher::dispatchTouchMoved(Scene* scene, Touch* touch) {
    deliver(_claimed, scene, Event::Type::Touch, [touch](EventListener* l, Event* e) {
        auto* t = static_cast<EventListenerTouchOneByOne*>(l);
        if (t->onTouchMoved)
            t->onTouchMoved(touch, e);
    });
}

void EventDispatcher::dispatchTouchEnded(Scene* scene, Touch* touch, bool cancelled) {
    std::vector<EventListener*> claimed;
    // The claims move to a local list first: the touch is over for the dispatcher before a handler
    // runs, and a removal inside a handler edits _claimed, not the list being walked.
    claimed.swap(_claimed);
    deliver(claimed, scene, Event::Type::Touch, [touch, cancelled](EventListener* l, Event* e) {
        auto* t = static_cast<EventListenerTouchOneByOne*>(l);
        auto& handler = cancelled ? t->onTouchCancelled : t->onTouchEnded;
        if (handler)
            handler(touch, e);
    });
}

// Uses the same top-first order as touches. Running a handler does not use up the key; it passes
// on until one calls stopPropagation.
bool EventDispatcher::dispatchKey(Scene* scene, KeyCode key, bool pressed) {
    return deliver(listenersInDrawOrder(scene, false), scene, Event::Type::Keyboard,
                   [key, pressed](EventListener* l, Event* e) {
                       auto* k = static_cast<EventListenerKeyboard*>(l);
                       auto& handler = pressed ? k->onKeyPressed : k->onKeyReleased;
                       if (handler)
                           handler(key, e);
                   });
}

void EventDispatcher::clear() {
    auto all = std::move(_byNode);
    // A moved-from map has no specified content, so it is emptied explicitly.
    _byNode.clear();
    _claimed.clear();
    for (auto& [node, list] : all)
        for (EventListener* l : list) {
            l->setRegistered(false);
            l->release();
        }
}

}  // namespace mv
