#pragma once
#include "core/nodes/Layer.h"

namespace mv {

/// A layer filled with a vertical two-colour gradient: the start colour at the
/// top, the end colour at the bottom.
class LayerGradient : public Layer {
  public:
    static LayerGradient* create(const Color4B& start, const Color4B& end);
    bool initWithColors(const Color4B& start, const Color4B& end);
    const Color4B& getStartColor() const { return _start; }
    const Color4B& getEndColor() const { return _end; }
    void draw(RenderQueue& queue, const AffineTransform& nodeToWorld, uint8_t opacity) override;

  protected:
    LayerGradient() = default;

  private:
    Color4B _start;
    Color4B _end;
};

}  // namespace mv
