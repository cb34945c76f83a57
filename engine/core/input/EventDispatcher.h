#pragma once
// Delivers touches and keys to the listeners bound to nodes of the running
// scene. Touches go first to the listener whose node is drawn on top.

#include <functional>
#include <unordered_map>
#include <vector>

#include "core/input/Event.h"
#include "core/input/InputEvent.h"

namespace mv {

class EventListener;
class Node;
class Scene;
class Touch;

/// Keeps the listeners and dispatches input to them.
class EventDispatcher {
  public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;
    ~EventDispatcher();

    /// Binds a listener to a node; the node's drawing order is its priority.
    void addEventListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    /// Removes one listener.
    void removeEventListener(EventListener* listener);
    /// Removes every listener bound to `node`.
    void removeListenersForNode(Node* node);
    /// Pauses or resumes the listeners bound to `node`.
    void pauseListenersForNode(Node* node, bool paused);
    /// Number of listeners bound to `node`.
    size_t listenerCount(const Node* node) const;

    /// Delivers a touch began; returns true when a listener claimed it.
    bool dispatchTouchBegan(Scene* scene, Touch* touch);
    /// Delivers a move to the listeners that claimed the touch.
    void dispatchTouchMoved(Scene* scene, Touch* touch);
    /// Delivers the end (or cancel) to the listeners that claimed the touch.
    void dispatchTouchEnded(Scene* scene, Touch* touch, bool cancelled);
    /// Delivers a key press or release to every key listener of the scene;
    /// true when a listener stopped its propagation.
    bool dispatchKey(Scene* scene, KeyCode key, bool pressed);
    /// Drops every listener.
    void clear();

  private:
    std::vector<EventListener*> listenersInDrawOrder(Scene* scene, bool touch) const;
    bool isLive(const EventListener* listener, const Scene* scene) const;
    /// Hands an event to each live listener until one stops it; true when one did.
    bool deliver(const std::vector<EventListener*>& listeners, Scene* scene, Event::Type type,
                 const std::function<void(EventListener*, Event*)>& handle);

    std::unordered_map<const Node*, std::vector<EventListener*>> _byNode;
    std::vector<EventListener*> _claimed;
};

}  // namespace mv
