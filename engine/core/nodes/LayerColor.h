#pragma once
#include "core/nodes/Layer.h"

namespace mv {

/// A layer filled with one colour. The colour's alpha applies to the fill
/// only; the node's opacity still fades the fill and the children.
class LayerColor : public Layer {
  public:
    /// A layer of the visible size in `color`.
    static LayerColor* create(const Color4B& color);
    /// A layer of the given size in `color`.
    static LayerColor* create(const Color4B& color, float width, float height);
    /// Initialises the fill; false only when the base layer cannot be initialised.
    virtual bool initWithColor(const Color4B& color);
    bool initWithColor(const Color4B& color, float width, float height);
    const Color4B& getFillColor() const { return _fill; }
    void setFillColor(const Color4B& color) { _fill = color; }
    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld, uint8_t opacity) override;

  protected:
    LayerColor() = default;

  private:
    Color4B _fill{0, 0, 0, 0};
};

}  // namespace mv
