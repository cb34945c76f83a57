#pragma once
#include "core/nodes/Node.h"

namespace mv {

/// A plain layer: a node of the visible size placed by its lower left corner.
class Layer : public Node {
  public:
    /// Makes an empty, autoreleased layer.
    static Layer* create();
    bool init() override;

  protected:
    Layer() = default;
};

}  // namespace mv
