#pragma once
#include "core/nodes/Node.h"

namespace mv {

/// The root of a screen's node tree; its content size is the visible size.
class Scene : public Node {
  public:
    /// Makes an empty, autoreleased scene.
    static Scene* create();
    bool init() override;
    /// True for the scenes that play a transition between two others.
    virtual bool isTransition() const { return false; }

  protected:
    Scene() = default;
};

}  // namespace mv
