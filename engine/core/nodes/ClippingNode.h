#pragma once
#include "core/nodes/Node.h"

namespace mv {

/// A node whose children show only inside the filled area of its stencil
/// node (a draw node's polygons, or any node's content rectangle), exact to
/// the pixel. Inside it, children draw in tree order at the clipping node's
/// global z-order.
class ClippingNode : public Node {
  public:
    /// A clipping node with `stencil` (retained; may be null: nothing clips).
    static ClippingNode* create(Node* stencil = nullptr);
    ~ClippingNode() override;
    Node* getStencil() const { return _stencil; }
    void setStencil(Node* stencil);
    void visit(RenderQueue& queue, const AffineTransform& parentToWorld,
               uint8_t parentOpacity) override;

  private:
    ClippingNode() = default;
    Node* _stencil = nullptr;
};

}  // namespace mv
