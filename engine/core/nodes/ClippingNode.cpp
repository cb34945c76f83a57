/*
 * Draws its subtree between a pushed and a popped clip area taken from the stencil. The stencil is
 * not a child: it is retained separately, is not drawn here, and its transform counts as relative
 * to this node.
 */
#include "core/nodes/ClippingNode.h"

#include "core/nodes/DrawNode.h"
#include "core/render/RenderQueue.h"

namespace mv {

ClippingNode* ClippingNode::create(Node* stencil) {
    auto* node = new ClippingNode();
    node->init();
    node->setStencil(stencil);
    node->autorelease();
    return node;
}

ClippingNode::~ClippingNode() {
    safeRelease(_stencil);
}

void ClippingNode::setStencil(Node* stencil) {
    // Retaining first keeps the stencil alive when the same one is set again and this node holds
    // its last reference.
    safeRetain(stencil);
    safeRelease(_stencil);
    _stencil = stencil;
}

void ClippingNode::visit(RenderQueue& queue, const AffineTransform& parentToWorld,
                         uint8_t parentOpacity) {
    if (!isVisible())
        return;
    if (!_stencil) {
        Node::visit(queue, parentToWorld, parentOpacity);
        return;
    }
    AffineTransform toWorld = parentToWorld * getNodeToParentTransform();
    AffineTransform stencilToWorld = toWorld * _stencil->getNodeToParentTransform();
    std::vector<Vec2> area;
    if (auto* draw = dynamic_cast<DrawNode*>(_stencil)) {
        area = draw->getTriangles();
    } else {
        Size s = _stencil->getContentSize();
        // Two triangles, three points each, covering the content rectangle.
        area = {{0, 0}, {s.width, 0},        {s.width, s.height},
                {0, 0}, {s.width, s.height}, {0, s.height}};
    }
    queue.setCurrentGlobalZ(getGlobalZOrder());
    queue.pushClip(stencilToWorld, area);
    Node::visit(queue, parentToWorld, parentOpacity);
    queue.popClip();
}

}  // namespace mv
