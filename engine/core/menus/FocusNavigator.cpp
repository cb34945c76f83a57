/*
 * Moves a focus over the usable buttons of a scene and draws a ring around the focused one. Each
 * key press collects the targets afresh from the node tree, checks that the remembered node is
 * still among them, and then shows, moves or presses the focus. _focused remembers the node and
 * _shown tells whether the ring is visible; they are separate so that hiding the ring does not
 * lose the place.
 */
#include "core/menus/FocusNavigator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/menus/Button.h"
#include "core/menus/Menu.h"
#include "core/menus/MenuItem.h"
#include "core/nodes/Node.h"
#include "core/nodes/Scene.h"
#include "core/render/RenderQueue.h"

namespace mv {
namespace {

constexpr float kRingEdgeWidth = 2.0f;
/// A button must lie at least this far in the pressed direction to be reached.
constexpr float kMinimumStep = 1.0f;

bool shownOnScreen(const Node* node) {
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible())
            return false;
    return true;
}

bool isTarget(const Node* node) {
    if (!node->isRunning() || !shownOnScreen(node))
        return false;
    if (const auto* item = dynamic_cast<const MenuItem*>(node)) {
        // An item counts only as a direct child of an enabled Menu; with another parent the cast
        // gives null and the item is left out.
        const auto* menu = dynamic_cast<const Menu*>(item->getParent());
        return menu && menu->isEnabled() && item->isEnabled();
    }
    if (const auto* button = dynamic_cast<const Button*>(node))
        return button->isEnabled() && button->isTouchEnabled();
    return false;
}

// The walk also goes below hidden nodes and below targets; isTarget rejects the hidden ones by
// looking up their parents.
void collect(Node* node, std::vector<Node*>& out) {
    if (isTarget(node))
        out.push_back(node);
    for (Node* child : node->getChildren())
        collect(child, out);
}

// World y points up, so Up is +1. The zero vector doubles as the sign that a key is not an arrow.
Vec2 directionOf(KeyCode key) {
    switch (key) {
        case KeyCode::Left:
            return {-1, 0};
        case KeyCode::Right:
            return {1, 0};
        case KeyCode::Up:
            return {0, 1};
        case KeyCode::Down:
            return {0, -1};
        default:
            return {0, 0};
    }
}

Vec2 centreOf(const Node* node) {
    const Rect box = FocusNavigator::worldBox(node);
    return {box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2};
}

/// Two triangles filling the rectangle from (x0, y0) to (x1, y1).
void addBar(std::vector<Vec2>& points, float x0, float y0, float x1, float y1) {
    points.insert(points.end(), {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y0}, {x1, y1}, {x0, y1}});
}

/// A frame of `width` just outside `box`.
std::vector<Vec2> frameAround(const Rect& box, float width) {
    const float x0 = box.origin.x - width;
    const float y0 = box.origin.y - width;
    const float x1 = box.origin.x + box.size.width + width;
    const float y1 = box.origin.y + box.size.height + width;
    std::vector<Vec2> points;
    addBar(points, x0, y0, x1, y0 + width);  // bottom
    addBar(points, x0, y1 - width, x1, y1);  // top
    // The side bars span only the height between the bottom and top bars, so the corners are not
    // covered twice. For a box at (10, 10) of 20 by 10 and width 5, the frame runs from (5, 5) to
    // (35, 25) and the sides from y 10 to 20.
    addBar(points, x0, y0 + width, x0 + width, y1 - width);
    addBar(points, x1 - width, y0 + width, x1, y1 - width);
    return points;
}

Rect grown(const Rect& box, float by) {
    return Rect(box.origin.x - by, box.origin.y - by, box.size.width + 2 * by,
                box.size.height + 2 * by);
}

}  // namespace

std::vector<Node*> FocusNavigator::targets(Scene* scene) {
    std::vector<Node*> out;
    if (scene)
        collect(scene, out);
    return out;
}

Rect FocusNavigator::worldBox(const Node* node) {
    return node->getWorldBoundingBox();
}

// Picks the target with the lowest score, where sideways distance costs three times as much as
// distance along the arrow. Pressing Right from (0, 0), a button centred at (100, 0) scores 100
// and one at (40, 30) scores 40 + 3 * 30 = 130, so the farther but straight one is chosen.
Node* FocusNavigator::neighbour(const std::vector<Node*>& targets, const Node* from,
                                KeyCode arrow) {
    const Vec2 direction = directionOf(arrow);
    if (!from || direction.isZero())
        return nullptr;
    const Vec2 start = centreOf(from);
    Node* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Node* target : targets) {
        const Vec2 way = centreOf(target) - start;
        const float along = way.x * direction.x + way.y * direction.y;
        // Buttons behind or level with the start fall below the minimum step and cannot be reached
        // with this arrow.
        if (target == from || along < kMinimumStep)
            continue;
        const float sideways = std::abs(way.x * direction.y - way.y * direction.x);
        const float score = along + kSidewaysWeight * sideways;
        // The strict comparison lets the earlier target win a tie.
        if (score < bestScore) {
            bestScore = score;
            best = target;
        }
    }
    return best;
}

// Searches the current targets instead of trusting the stored node, which may have been hidden,
// disabled or taken out of the scene since the last key.
bool FocusNavigator::isUsable(Scene* scene) const {
    if (!_focused || !scene)
        return false;
    const std::vector<Node*> all = targets(scene);
    return std::find(all.begin(), all.end(), _focused.get()) != all.end();
}

Node* FocusNavigator::focused(Scene* scene) const {
    return _shown && isUsable(scene) ? _focused.get() : nullptr;
}

bool FocusNavigator::handleKey(Scene* scene, KeyCode key, bool pressed) {
    const bool arrow = !directionOf(key).isZero();
    // Releases and other keys are reported as unused.
    if (!pressed || (!arrow && key != KeyCode::Enter))
        return false;
    if (!scene || scene->isTransition())
        return false;  // the screens are changing; nothing to focus yet
    const std::vector<Node*> all = targets(scene);
    if (all.empty()) {
        _shown = false;
        return false;
    }
    // A focus that was only hidden is still usable, so the ring comes back on the same button
    // instead of the first one.
    Node* current = isUsable(scene) ? _focused.get() : nullptr;
    if (!current || !_shown) {
        // The first key only shows where the focus is.
        _focused = RefPtr<Node>(current ? current : firstFocus(all));
        _shown = true;
        return true;
    }
    // Reached only while the ring shows, so an Enter that finds it hidden reveals the focus and
    // presses nothing.
    if (key == KeyCode::Enter) {
        press(current);
        return true;
    }
    // With no button in that direction the focus stays put, yet the key still counts as used.
    if (Node* next = neighbour(all, current, key))
        _focused = RefPtr<Node>(next);
    return true;
}

Node* FocusNavigator::firstFocus(const std::vector<Node*>& targets) {
    for (Node* node : targets)
        if (node->getName() == kFirstFocusName)
            return node;
    return targets.empty() ? nullptr : targets.front();
}

void FocusNavigator::press(Node* node) {
    RefPtr<Node> keep(node);  // a handler may remove the button
    if (auto* item = dynamic_cast<MenuItem*>(node))
        item->activate();
    else if (auto* button = dynamic_cast<Button*>(node))
        button->press();
}

void FocusNavigator::draw(RenderQueue& queue, Scene* scene) const {
    const Node* node = focused(scene);
    if (!node)
        return;
    const Rect box = grown(worldBox(node), kRingGap);
    queue.setCurrentGlobalZ(kRingZ);
    // The points are already in world coordinates, hence the identity transform. Measured from the
    // button, the outer edge covers 8 to 10 units, the ring 3 to 8 and the inner edge 3 to 5. The
    // inner edge overlaps the ring and so is added after it, leaving 5 to 8 in the ring colour.
    queue.addTriangles(AffineTransform::identity(),
                       frameAround(grown(box, kRingWidth), kRingEdgeWidth), kRingEdgeColour);
    queue.addTriangles(AffineTransform::identity(), frameAround(box, kRingWidth), kRingColour);
    queue.addTriangles(AffineTransform::identity(), frameAround(box, kRingEdgeWidth),
                       kRingEdgeColour);
}

// Unlike hide(), this also gives up the stored node, so the next key starts again from firstFocus.
void FocusNavigator::clear() {
    _focused = RefPtr<Node>();
    _shown = false;
}

}  // namespace mv
