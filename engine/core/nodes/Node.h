#pragma once
// The scene-graph node: a transform, a list of children, actions, a per-frame
// hook and input listeners.
//
// Opacity model: every node has its own opacity (0..255); what is drawn is the
// product of a node's opacity and the displayed opacity of its parent, so
// fading a node fades its whole subtree. Colour tints only the node itself.

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "core/base/Geometry.h"
#include "core/base/Ref.h"

namespace mv {

class Action;
class Scene;
class RenderQueue;
class EventListener;

/// A node of the scene graph. Children are retained by their parent; tags and
/// z-orders are integers; equal local z-orders keep the order of insertion.
class Node : public Ref {
  public:
    /// Tag of a node that has none.
    static constexpr int INVALID_TAG = -1;
    /// The first bytes of a node: what an action step reads (count, place,
    /// turn, flags) and the kept reach, and what a visit and the
    /// off-screen test read (up to the z-orders). Hints for fetching ahead;
    /// see the member order.
    static constexpr int kSteppedBytes = 32;
    static constexpr int kVisitedBytes = 120;

    /// Makes an empty, autoreleased node.
    static Node* create();
    ~Node() override;

    /// Second construction step; subclasses extend it. Returns false on failure.
    virtual bool init();

    // --- children -------------------------------------------------------
    /// Adds a child with its current local z-order and tag.
    void addChild(Node* child);
    /// Adds a child with a local z-order.
    void addChild(Node* child, int localZOrder);
    /// Adds a child with a local z-order and a tag.
    void addChild(Node* child, int localZOrder, int tag);
    /// The first child with this tag, or null.
    Node* getChildByTag(int tag) const;
    /// The children in drawing order (local z-order, then insertion).
    const std::vector<Node*>& getChildren() const;
    /// Number of children.
    size_t getChildrenCount() const { return _children.size(); }
    /// The parent, or null.
    Node* getParent() const { return _parent; }
    /// Removes a child; with cleanup its actions, schedules and listeners stop.
    void removeChild(Node* child, bool cleanup = true);
    /// Removes the first child with this tag.
    void removeChildByTag(int tag, bool cleanup = true);
    /// Removes every child.
    void removeAllChildren();
    /// Removes every child, with or without cleanup.
    void removeAllChildrenWithCleanup(bool cleanup);
    /// Removes this node from its parent.
    void removeFromParent();
    /// Removes this node from its parent, with or without cleanup.
    void removeFromParentAndCleanup(bool cleanup);
    /// Stops actions, schedules and listeners of this node and its subtree.
    virtual void cleanup();

    // --- identity and order ---------------------------------------------
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    const std::string& getName() const { return _name; }
    void setName(std::string name) { _name = std::move(name); }
    int getLocalZOrder() const { return _localZOrder; }
    /// Changes the local z-order; the parent re-sorts its children.
    void setLocalZOrder(int z);
    /// Same as setLocalZOrder.
    void setZOrder(int z) { setLocalZOrder(z); }
    float getGlobalZOrder() const { return _globalZOrder; }
    /// Nodes with a higher global z-order draw later across the whole scene;
    /// equal values keep the tree order.
    void setGlobalZOrder(float z) { _globalZOrder = z; }

    // --- transform ------------------------------------------------------
    const Vec2& getPosition() const { return _position; }
    void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    /// Normalised anchor: (0, 0) lower left, (0.5, 0.5) centre, (1, 1) upper right.
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    void setAnchorPoint(const Vec2& a);
    const Size& getContentSize() const { return _contentSize; }
    virtual void setContentSize(const Size& s);
    /// The uniform scale; when x and y differ, the x scale.
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    void setScale(float s);
    void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    /// Rotation in degrees, clockwise.
    float getRotation() const { return _rotation; }
    void setRotation(float degrees);

    /// Transform from this node's space to its parent's space.
    const AffineTransform& getNodeToParentTransform() const;
    /// Transform from this node's space to world (scene) space.
    AffineTransform getNodeToWorldTransform() const;
    /// Transform from world space to this node's space.
    AffineTransform getWorldToNodeTransform() const;
    /// A world point in this node's space.
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    /// A point of this node's space in world space.
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    /// The axis-aligned box, in the parent's space, of the transformed content rectangle.
    Rect getBoundingBox() const;
    /// The same box in world space.
    Rect getWorldBoundingBox() const;

    // --- look -----------------------------------------------------------
    uint8_t getOpacity() const { return _opacity; }
    virtual void setOpacity(uint8_t opacity) { _opacity = opacity; }
    /// Opacity as drawn: own opacity times the parent's displayed opacity.
    uint8_t getDisplayedOpacity() const;
    const Color3B& getColor() const { return _color; }
    virtual void setColor(const Color3B& c) { _color = c; }
    bool isVisible() const { return _visible; }
    virtual void setVisible(bool v) { _visible = v; }

    // --- life cycle -----------------------------------------------------
    /// Called when the node enters a running scene; resumes its actions, schedules and listeners.
    virtual void onEnter();
    /// Called when the node leaves the running scene; pauses them.
    virtual void onExit();
    /// True between onEnter and onExit.
    bool isRunning() const { return _running; }
    /// The scene this node belongs to, or null.
    Scene* getScene() const;

    // --- per-frame hook and schedules -----------------------------------
    /// Calls `update(dt)` once per frame from now on.
    void scheduleUpdate();
    /// Stops the per-frame `update` calls.
    void unscheduleUpdate();
    /// True while `update` is scheduled.
    bool isUpdateScheduled() const;
    /// The per-frame hook, with the seconds since the last frame.
    virtual void update(float dt);
    /// Calls `callback(dt)` every `interval` seconds (0: every frame) under `key`.
    void schedule(std::function<void(float)> callback, float interval, const std::string& key);
    /// Stops the callback scheduled under `key`.
    void unschedule(const std::string& key);
    /// Pauses actions, schedules and listeners of this node only.
    void pause();
    /// Resumes what `pause` stopped.
    void resume();

    // --- actions --------------------------------------------------------
    /// Starts an action on this node; returns it.
    Action* runAction(Action* action);
    /// Stops every action of this node.
    void stopAllActions();
    /// Stops one action.
    void stopAction(Action* action);
    /// Number of actions running on this node.
    size_t getNumberOfRunningActions() const;

    // --- drawing --------------------------------------------------------
    /// Emits this node and its subtree into the queue in drawing order.
    virtual void visit(RenderQueue& queue, const AffineTransform& parentToWorld,
                       uint8_t parentOpacity);
    /// Emits this node's own content (the subtree is handled by visit).
    virtual void draw(RenderQueue& queue, const AffineTransform& nodeToWorld, uint8_t opacity);
    /// The rectangle of this node's space that its own `draw` stays within;
    /// false when it cannot tell (the default). A visit leaves out a subtree
    /// lying wholly outside the output only when each node of it can tell, so
    /// a class that draws elsewhere than it says, or overrides `visit`, keeps
    /// this default. A class whose answer changes otherwise than with its
    /// content size calls `drawExtentChanged` when it does.
    virtual bool getDrawExtent(Rect& extent) const;

  protected:
    /// Tells the off-screen test that `getDrawExtent` now answers otherwise.
    void drawExtentChanged() { markReachStale(); }
    Node();
    /// Sorts the children by local z-order, keeping insertion order for ties.
    void sortChildren() const;
    void setParent(Node* parent) { _parent = parent; }

  private:
    friend class SubtreeBounds;

    /// How much of the transform must be made again before it is used.
    enum class TransformState : uint8_t { Fresh, Moved, Dirty };
    /// `_ownReach` of a node with children, or whose extent, anchor or scale
    /// changed since it was measured.
    static constexpr float kStaleReach = -1.0f;

    void insertChild(Node* child, int localZOrder, int tag);
    void detachChild(size_t index, bool cleanup);
    void markTransformDirty() { _transformState = TransformState::Dirty; }
    /// The place changed, nothing else of the transform.
    void markMoved() {
        if (_transformState == TransformState::Fresh)
            _transformState = TransformState::Moved;
    }
    /// This node's own reach must be measured again.
    void markReachStale() { _ownReach = kStaleReach; }
    /// The axis-aligned box of the content rectangle after `t`.
    Rect contentBoxUnder(const AffineTransform& t) const;
    /// A hint before visiting child `i`: fetches what the next visits read.
    void fetchAheadOfVisit(size_t i) const;

    // The members an action step, a probe and a visit read come first, so
    // that a figure's part stepped or passed over costs one or two cache
    // lines; the order changes nothing else.
    Vec2 _position;
    float _rotation = 0.0f;
    mutable TransformState _transformState = TransformState::Dirty;
    mutable bool _childrenDirty = false;
    bool _visible = true;
    uint8_t _opacity = 255;
    // How far from its position this node, while it has no children, can
    // draw, whatever its turn; +infinity when it cannot tell, kStaleReach
    // when it has children or changed since measured (see SubtreeBounds).
    mutable float _ownReach = kStaleReach;
    Node* _parent = nullptr;
    mutable std::vector<Node*> _children;
    mutable AffineTransform _transform;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    int _localZOrder = 0;
    float _globalZOrder = 0.0f;
    int _tag = INVALID_TAG;
    Color3B _color = Color3B::WHITE;
    bool _running = false;
    uint64_t _orderOfArrival = 0;
    std::string _name;
};

}  // namespace mv
