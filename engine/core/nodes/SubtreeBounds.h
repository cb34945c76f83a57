#pragma once
// Where a node's subtree can draw, so that a visit can leave out a whole
// subtree that lies outside the output. The box holds every child whatever
// its rotation: a child reaches at most as far from its position as the
// farthest corner of its own box lies from its anchor, times its larger scale.
//
// That reach is kept in the node from one frame to the next. It depends on
// the node's draw extent, content size, anchor and scale, on which children
// it has and which are visible, and on their places and reaches; never on
// the node's own place, turn, visibility or order, nor on its children's
// turns. Invariants:
// - a node's kept reach, unless stale, equals what measuring it now gives;
// - whatever changes a node's reach marks it stale, and with it every
//   ancestor up to the first one that is stale already. The walk may stop
//   there: an ancestor measured since then did not read that stale node
//   (it was hidden, or an earlier child could not tell), or it would have
//   measured it again.
// Node's setters keep them; a class whose getDrawExtent answers otherwise
// than its content size says calls Node::drawExtentChanged.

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
    /// The kept reach of `node`, measured again when stale; +infinity when unknown.
    static float reach(const Node& node);
    /// How far from its position `node`'s subtree can draw, whatever its
    /// turn; +infinity when unknown.
    static float measureReach(const Node& node);
    /// Adds the square around `child`'s position that holds its subtree.
    static bool addChild(const Node& child, Box& box);
};

}  // namespace mv
