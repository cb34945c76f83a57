#pragma once
// Where a node's subtree can draw, so that a visit can leave out a whole
// subtree that lies outside the output. The box holds every child whatever
// its rotation: a child reaches at most as far from its position as the
// farthest corner of its own box lies from its anchor, times its larger scale.
//
// A node without children (a figure's part) keeps its reach from one frame
// to the next, so that a figure's box reads only its parts' places and kept
// reaches. Invariant: a node's kept reach, unless stale, belongs to a node
// without children and equals what measuring it gives now. That depends on
// its draw extent, content size, anchor and scale only, never on its place,
// turn or visibility; each of their setters marks it stale, and so does
// adding a child. A class whose getDrawExtent answers otherwise than its
// content size says calls Node::drawExtentChanged. A node with children is
// measured anew each time, sorting its children as their visit would.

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
    /// How far from its position `node`'s subtree can draw, whatever its
    /// turn: the kept reach of a node without children (measured again when
    /// stale), measured anew otherwise; +infinity when unknown.
    static float reach(const Node& node);
    /// The same, measured from the extents of the whole subtree.
    static float measureReach(const Node& node);
    /// Adds the square around `child`'s position that holds its subtree.
    static bool addChild(const Node& child, Box& box);
};

}  // namespace mv
