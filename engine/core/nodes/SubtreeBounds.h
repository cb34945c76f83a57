#pragma once
// Where a node's subtree can draw, so that a visit can leave out a whole
// subtree that lies outside the output. The box holds every child whatever
// its rotation: a child reaches at most as far from its position as the
// farthest corner of its own box lies from its anchor, times its larger scale.

#include "core/base/Geometry.h"

namespace mv {

class Node;
class RenderQueue;

/// Bounds of subtrees in output pixels.
class SubtreeBounds {
  public:
    /// True when nothing `node` and its visible descendants draw can reach
    /// the output of `queue` under `nodeToWorld`; false also whenever a node
    /// of the subtree cannot tell where it draws. Sorts the children of every
    /// visible node it looks at, as their visit would.
    static bool outsideOutput(const Node& node, const RenderQueue& queue,
                              const AffineTransform& nodeToWorld);
    /// The global z-order that visiting `node` leaves current in a queue.
    static float lastGlobalZ(const Node& node);

  private:
    struct Box {
        float minX = 0, minY = 0, maxX = 0, maxY = 0;
        void add(float x, float y);
    };
    /// The box in `node`'s space holding what its subtree draws; false when unknown.
    static bool extent(const Node& node, Box& box);
    /// Adds the square around `child`'s position that holds its subtree.
    static bool addChild(const Node& child, Box& box);
};

}  // namespace mv
