#include "core/nodes/SubtreeBounds.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/base/Prefetch.h"
#include "core/nodes/Node.h"
#include "core/render/RenderQueue.h"

namespace mv {

namespace {

/// Pixels a box must lie beyond the output before its subtree is left out,
/// against the rounding of transforms composed in another order: one pixel,
/// plus a share of the coordinate for far-off ones.
float slack(float v) {
    return 1.0f + std::fabs(v) * 1e-4f;
}

}  // namespace

void SubtreeBounds::Box::add(float x, float y) {
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
}

float SubtreeBounds::reach(const Node& node) {
    // The fast way reads no more of the node than its place does.
    if (node._ownReach != Node::kStaleReach)
        return node._ownReach;
    float measured = measureReach(node);
    if (node.getChildrenCount() == 0)
        node._ownReach = measured;
    return measured;
}

float SubtreeBounds::measureReach(const Node& node) {
    constexpr float kUnknown = std::numeric_limits<float>::infinity();
    Box inner;
    if (!extent(node, inner))
        return kUnknown;
    const Size& size = node.getContentSize();
    float ax = node.getAnchorPoint().x * size.width;
    float ay = node.getAnchorPoint().y * size.height;
    float dx = std::max(std::fabs(inner.minX - ax), std::fabs(inner.maxX - ax));
    float dy = std::max(std::fabs(inner.minY - ay), std::fabs(inner.maxY - ay));
    float scale = std::max(std::fabs(node.getScaleX()), std::fabs(node.getScaleY()));
    float reach = std::sqrt(dx * dx + dy * dy) * scale;
    return std::isfinite(reach) ? reach : kUnknown;
}

bool SubtreeBounds::addChild(const Node& child, Box& box) {
    float r = reach(child);
    const Vec2& p = child.getPosition();
    if (!std::isfinite(r) || !std::isfinite(p.x) || !std::isfinite(p.y))
        return false;
    box.add(p.x - r, p.y - r);
    box.add(p.x + r, p.y + r);
    return true;
}

bool SubtreeBounds::extent(const Node& node, Box& box) {
    Rect own;
    if (!node.getDrawExtent(own) || !std::isfinite(own.minX()) || !std::isfinite(own.minY()) ||
        !std::isfinite(own.maxX()) || !std::isfinite(own.maxY()))
        return false;
    box = {own.minX(), own.minY(), own.minX(), own.minY()};
    box.add(own.maxX(), own.maxY());
    const std::vector<Node*>& children = node.getChildren();
    // The children's places and reaches are read next: fetch them all at once.
    for (const Node* child : children)
        prefetchBytes(child, Node::kSteppedBytes);
    for (const Node* child : children)
        if (child->isVisible() && !addChild(*child, box))
            return false;
    return true;
}

bool SubtreeBounds::outsideOutput(const Node& node, const RenderQueue& queue,
                                  const AffineTransform& nodeToWorld) {
    Box box;
    if (!extent(node, box))
        return false;
    AffineTransform t = queue.getWorldToPixel() * nodeToWorld;
    const Vec2 corners[4] = {t.apply({box.minX, box.minY}), t.apply({box.maxX, box.minY}),
                             t.apply({box.maxX, box.maxY}), t.apply({box.minX, box.maxY})};
    Box pixels{corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const Vec2& c : corners) {
        if (!std::isfinite(c.x) || !std::isfinite(c.y))
            return false;
        pixels.add(c.x, c.y);
    }
    const Size& screen = queue.screenSize();
    return pixels.maxX + slack(pixels.maxX) < 0 || pixels.maxY + slack(pixels.maxY) < 0 ||
           pixels.minX - slack(pixels.minX) > screen.width ||
           pixels.minY - slack(pixels.minY) > screen.height;
}

float SubtreeBounds::lastGlobalZ(const Node& node) {
    const std::vector<Node*>& children = node.getChildren();
    // The visit ends with the last visible child that draws above the node.
    for (auto it = children.rbegin(); it != children.rend() && (*it)->getLocalZOrder() >= 0; ++it)
        if ((*it)->isVisible())
            return lastGlobalZ(**it);
    return node.getGlobalZOrder();
}

}  // namespace mv
