/*
 * Keeps the scene tree: ownership of children, their order, transforms, running state and the
 * depth-first walk that draws them. A parent holds a reference to each child, while the child's
 * pointer back is plain and is cleared on detaching. Child order and the transform to the parent
 * are lazy: changes only mark them stale, and the next reader brings them up to date. Schedules,
 * actions and listeners live in the director's managers; onEnter and onExit resume and pause them,
 * and cleanup or destruction removes them.
 */
#include "core/nodes/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/actions/Action.h"
#include "core/actions/ActionManager.h"
#include "core/base/Prefetch.h"
#include "core/director/Director.h"
#include "core/director/Scheduler.h"
#include "core/input/EventDispatcher.h"
#include "core/nodes/Scene.h"
#include "core/nodes/SubtreeBounds.h"
#include "core/render/RenderQueue.h"
#include "system/FloatMath.h"

namespace mv {

namespace {
// Shared by all nodes and only counts up, so a later arrival has the higher number whichever
// parent it joins.
uint64_t gNextArrival = 1;
// One fixed key lets unscheduleUpdate and isUpdateScheduled find the entry that scheduleUpdate
// made.
const std::string kUpdateKey = "__update__";
}  // namespace

Node::Node() = default;

Node::~Node() {
    for (Node* child : _children) {
        // A child may outlive this node when others hold it, so its pointer back is cleared before
        // the reference is given up.
        child->_parent = nullptr;
        child->release();
    }
    // The callback made by scheduleUpdate captures this node's address, so it must not stay
    // registered after the node is gone.
    Director& director = Director::getInstance();
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAll(this);
    director.getEventDispatcher().removeListenersForNode(this);
}

Node* Node::create() {
    auto* node = new Node();
    if (node->init()) {
        node->autorelease();
        return node;
    }
    delete node;
    return nullptr;
}

bool Node::init() {
    return true;
}

// --- children -------------------------------------------------------------

void Node::addChild(Node* child) {
    addChild(child, child->_localZOrder, child->_tag);
}

void Node::addChild(Node* child, int localZOrder) {
    addChild(child, localZOrder, child->_tag);
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    assert(child && "addChild of null");
    assert(child->_parent == nullptr && "child already has a parent");
    assert(child != this && "a node cannot be its own child");
    insertChild(child, localZOrder, tag);
    // A child added to a running node enters at once; otherwise it waits for this node's onEnter.
    if (_running)
        child->onEnter();
}

void Node::insertChild(Node* child, int localZOrder, int tag) {
    child->retain();
    child->_tag = tag;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = gNextArrival++;
    child->_parent = this;
    _children.push_back(child);
    _childrenDirty = true;
    markReachStale();  // the kept reach no longer holds the whole subtree
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : _children)
        if (child->_tag == tag)
            return child;
    return nullptr;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return _children;
}

// Orders children by local z-order, then by arrival: z-orders 1, 0, 0 in order of arrival become
// second, third, first. A clean list returns at once, so repeated visits do not sort again.
void Node::sortChildren() const {
    if (!_childrenDirty)
        return;
    std::stable_sort(_children.begin(), _children.end(), [](const Node* a, const Node* b) {
        if (a->_localZOrder != b->_localZOrder)
            return a->_localZOrder < b->_localZOrder;
        return a->_orderOfArrival < b->_orderOfArrival;
    });
    _childrenDirty = false;
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(_children.begin(), _children.end(), child);
    if (it != _children.end())
        detachChild(static_cast<size_t>(it - _children.begin()), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag))
        removeChild(child, cleanup);
}

void Node::removeAllChildren() {
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // Taking the last child each time means that erasing it moves no others.
    while (!_children.empty())
        detachChild(_children.size() - 1, cleanup);
}

void Node::detachChild(size_t index, bool cleanup) {
    Node* child = _children[index];
    // Keep the child alive through onExit and cleanup, which may run user code.
    child->retain();
    // onExit runs before cleanup and while the parent is still set, so code called there can still
    // reach the rest of the tree.
    if (child->_running)
        child->onExit();
    // Without cleanup, a child that was running keeps its actions, schedules and listeners paused,
    // and they go on when it enters a running tree again.
    if (cleanup)
        child->cleanup();
    // Erasing keeps the remaining children in their order, so no new sort is needed.
    _children.erase(_children.begin() + static_cast<std::ptrdiff_t>(index));
    child->_parent = nullptr;
    child->release();  // the parent's reference
    child->release();  // the guard above
}

void Node::removeFromParent() {
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (_parent)
        _parent->removeChild(this, cleanup);
}

// Goes through the whole subtree and removes for good what pause only stops.
void Node::cleanup() {
    Director& director = Director::getInstance();
    director.getActionManager().removeAllActionsFromTarget(this);
    director.getScheduler().unscheduleAll(this);
    director.getEventDispatcher().removeListenersForNode(this);
    for (Node* child : _children)
        child->cleanup();
}

void Node::setLocalZOrder(int z) {
    if (z == _localZOrder)
        return;
    _localZOrder = z;
    // A new z-order counts as a new arrival, which puts the node after the siblings that already
    // have that value.
    _orderOfArrival = gNextArrival++;
    if (_parent)
        _parent->_childrenDirty = true;
}

// --- transform ------------------------------------------------------------

void Node::setPosition(const Vec2& p) {
    _position = p;
    // The position affects only the offset of the transform, not its turn and scale, so it has a
    // mark of its own.
    markMoved();
}

void Node::setAnchorPoint(const Vec2& a) {
    _anchorPoint = a;
    markTransformDirty();
    markReachStale();
}

void Node::setContentSize(const Size& s) {
    _contentSize = s;
    markTransformDirty();
    markReachStale();
}

void Node::setScale(float s) {
    setScale(s, s);
}

void Node::setScale(float sx, float sy) {
    _scaleX = sx;
    _scaleY = sy;
    markTransformDirty();
    markReachStale();
}

void Node::setScaleX(float sx) {
    setScale(sx, _scaleY);
}

void Node::setScaleY(float sy) {
    setScale(_scaleX, sy);
}

void Node::setRotation(float degrees) {
    _rotation = degrees;
    markTransformDirty();
}

// Returns a reference to the cached transform, which a later call may rewrite after a change; copy
// it to keep the old value.
const AffineTransform& Node::getNodeToParentTransform() const {
    if (_transformState == TransformState::Fresh)
        return _transform;
    float ax = _anchorPoint.x * _contentSize.width;
    float ay = _anchorPoint.y * _contentSize.height;
    if (_transformState == TransformState::Moved) {
        // The turn, scale and anchor are those of the last making: only the
        // offset changes, by the very sums the whole making does.
        _transform.tx = _position.x - (_transform.a * ax + _transform.c * ay);
        _transform.ty = _position.y - (_transform.b * ax + _transform.d * ay);
        _transformState = TransformState::Fresh;
        return _transform;
    }
    // parent <- translate(position) * rotate(clockwise) * scale * translate(-anchor)
    // Not std::sin and std::cos: their last bits differ from one C library
    // to another, and a turned figure's box decides what it runs into.
    double radians = -static_cast<double>(_rotation) * std::numbers::pi / 180.0;
    double sine = 0.0, cosine = 1.0;
    FloatMath::sinCos(radians, sine, cosine);
    auto c = static_cast<float>(cosine);
    auto s = static_cast<float>(sine);
    AffineTransform t;
    t.a = c * _scaleX;
    t.b = s * _scaleX;
    t.c = -s * _scaleY;
    t.d = c * _scaleY;
    // The offset puts the anchor on the position: an unrotated 10 by 10 node at scale 2, anchored
    // at its centre and placed at (50, 50), gets tx = 50 - 2 * 5 = 40.
    t.tx = _position.x - (t.a * ax + t.c * ay);
    t.ty = _position.y - (t.b * ax + t.d * ay);
    _transform = t;
    _transformState = TransformState::Fresh;
    return _transform;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each parent is multiplied on the left, so a point passes through this node's transform first
    // and the root's last.
    for (const Node* p = _parent; p; p = p->_parent)
        t = p->getNodeToParentTransform() * t;
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const {
    return getNodeToWorldTransform().inverted();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    return contentBoxUnder(getNodeToParentTransform());
}

Rect Node::getWorldBoundingBox() const {
    return contentBoxUnder(getNodeToWorldTransform());
}

// Takes the upright box around all four corners, since after a turn any of them may be the
// outermost: a 10 by 10 node turned by 45 degrees gives a box about 14.1 wide.
Rect Node::contentBoxUnder(const AffineTransform& t) const {
    Vec2 corners[4] = {t.apply({0, 0}), t.apply({_contentSize.width, 0}),
                       t.apply({0, _contentSize.height}),
                       t.apply({_contentSize.width, _contentSize.height})};
    const Extent e = Extent::of(corners, 4);
    return {e.min.x, e.min.y, e.max.x - e.min.x, e.max.y - e.min.y};
}

uint8_t Node::getDisplayedOpacity() const {
    int value = _opacity;
    // Rounds down at each level: 128 under a parent of 128 gives 128 * 128 / 255 = 64.
    for (const Node* p = _parent; p; p = p->_parent)
        value = value * p->_opacity / 255;
    return static_cast<uint8_t>(value);
}

// --- life cycle -----------------------------------------------------------

void Node::onEnter() {
    // Set before the children enter, so that a child added here from some onEnter is entered by
    // addChild itself.
    _running = true;
    resume();
    // Children may be added or removed by a child's onEnter: iterate over a copy.
    std::vector<Node*> children = getChildren();
    for (Node* child : children)
        child->retain();
    for (Node* child : children) {
        // Skips a child that was removed meanwhile or has already entered; the reference taken
        // above keeps the pointer valid until its turn.
        if (child->_parent == this && !child->_running)
            child->onEnter();
        child->release();
    }
}

// The reverse of onEnter: the children leave first, then this node pauses, and the running flag
// falls last.
void Node::onExit() {
    std::vector<Node*> children = getChildren();
    for (Node* child : children)
        child->retain();
    for (Node* child : children) {
        if (child->_parent == this && child->_running)
            child->onExit();
        child->release();
    }
    pause();
    _running = false;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->_parent)
        n = n->_parent;
    // Null when the topmost node is not a scene, as in a tree that has not been added to one.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// --- schedules ------------------------------------------------------------

void Node::scheduleUpdate() {
    // The callback calls the virtual update, so a subclass only has to override that method.
    schedule([this](float dt) { update(dt); }, 0.0f, kUpdateKey);
}

void Node::unscheduleUpdate() {
    unschedule(kUpdateKey);
}

bool Node::isUpdateScheduled() const {
    return Director::getInstance().getScheduler().isScheduled(this, kUpdateKey);
}

void Node::update(float) {}

// On a node that is not running the entry starts paused, and onEnter resumes it; runAction does
// the same for actions.
void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    Director::getInstance().getScheduler().schedule(this, std::move(callback), interval, key,
                                                    !_running);
}

void Node::unschedule(const std::string& key) {
    Director::getInstance().getScheduler().unschedule(this, key);
}

// Affects this node alone; children are paused through their own onExit.
void Node::pause() {
    Director& director = Director::getInstance();
    director.getScheduler().pauseTarget(this);
    director.getActionManager().pauseTarget(this);
    director.getEventDispatcher().pauseListenersForNode(this, true);
}

void Node::resume() {
    Director& director = Director::getInstance();
    director.getScheduler().resumeTarget(this);
    director.getActionManager().resumeTarget(this);
    director.getEventDispatcher().pauseListenersForNode(this, false);
}

// --- actions --------------------------------------------------------------

Action* Node::runAction(Action* action) {
    assert(action && "runAction of null");
    Director::getInstance().getActionManager().addAction(action, this, !_running);
    return action;
}

void Node::stopAllActions() {
    Director::getInstance().getActionManager().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    Director::getInstance().getActionManager().removeAction(action);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance().getActionManager().getNumberOfRunningActionsInTarget(this);
}

// --- drawing --------------------------------------------------------------

void Node::visit(RenderQueue& queue, const AffineTransform& parentToWorld, uint8_t parentOpacity) {
    if (!_visible)
        return;
    AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    // A subtree wholly outside the output adds nothing: leave out the
    // transforms and draws of its nodes (a single node's own draw is tested
    // by the queue).
    if (!_children.empty() && SubtreeBounds::outsideOutput(*this, queue, toWorld)) {
        // A full visit would have changed the queue's current global z-order, so a skipped subtree
        // still has to set it.
        queue.setCurrentGlobalZ(SubtreeBounds::lastGlobalZ(*this));
        return;
    }
    // The product is handed down, so each child needs only its own opacity and this value.
    auto opacity = static_cast<uint8_t>(_opacity * parentOpacity / 255);
    sortChildren();
    size_t i = 0;
    // Children with a negative local z-order draw below this node.
    for (; i < _children.size() && _children[i]->_localZOrder < 0; ++i) {
        fetchAheadOfVisit(i);
        _children[i]->visit(queue, toWorld, opacity);
    }
    queue.setCurrentGlobalZ(_globalZOrder);
    draw(queue, toWorld, opacity);
    // Carries on where the first loop stopped: with sorted z-orders -1, 0, 2 the first child draws
    // below this node and the other two above it.
    for (; i < _children.size(); ++i) {
        fetchAheadOfVisit(i);
        _children[i]->visit(queue, toWorld, opacity);
    }
}

void Node::fetchAheadOfVisit(size_t i) const {
    // A layer of many figures mostly waits for memory: start fetching the
    // members of the children a few places on, and the child lists of the
    // next ones (whose members were fetched before).
    constexpr size_t kNodeAhead = 4;
    constexpr size_t kListAhead = 2;
    // Nothing is left to fetch near the end of the list: with ten children, i = 5 still reaches
    // child 9, but i = 6 fetches no further members.
    if (i + kNodeAhead < _children.size())
        prefetchBytes(_children[i + kNodeAhead], kVisitedBytes);
    if (i + kListAhead < _children.size())
        prefetch(_children[i + kListAhead]->_children.data());
}

// A plain node draws nothing itself and serves to group and transform its children.
void Node::draw(RenderQueue&, const AffineTransform&, uint8_t) {}

// False tells the caller that no extent is given; the rectangle is left untouched.
bool Node::getDrawExtent(Rect&) const {
    return false;
}

}  // namespace mv
