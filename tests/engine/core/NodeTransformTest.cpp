// Transforms, bounding boxes and point conversion with rotation and scale.

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include "EngineTestHarness.h"
#include "core/nodes/Node.h"

using namespace mv;

namespace {
// Checks how a node's position, anchor, rotation and scale combine into world coordinates and
// back, and how opacity passes down the tree. The tests build small nodes by hand and compare the
// results with values worked out on paper, with y pointing up. Points are compared by coordinate
// with a tolerance of 0.001, because the sines and cosines are not exact in float; the label tells
// which conversion failed.
void expectNear(Vec2 a, Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-3) << what;
    EXPECT_NEAR(a.y, b.y, 1e-3) << what;
}
}  // namespace

// The anchor point (50, 25) lies at (200, 200). The point (100, 25) is 50 to its right; a
// clockwise quarter turn makes that 50 below, so (200, 150).
TEST(NodeTransform, RotationIsClockwiseAboutTheAnchor) {
    test::EngineTestHarness h;
    Node* n = Node::create();
    n->setContentSize(Size(100, 50));
    n->setAnchorPoint({0.5f, 0.5f});
    n->setPosition(200, 200);
    n->setRotation(90);
    // The right-hand middle of the content turns clockwise to below the centre.
    expectNear(n->convertToWorldSpace({100, 25}), {200, 150}, "right middle");
    expectNear(n->convertToWorldSpace({50, 25}), {200, 200}, "anchor stays");
    expectNear(n->convertToNodeSpace({200, 150}), {100, 25}, "inverse");
}

// The box is the upright rectangle around the turned content. At 90 degrees width and height swap;
// at 45 degrees each half side is (50 + 25) * 0.7071 = 53.033; scaling by 2 and 0.5 gives 200 by
// 25 around the same centre.
TEST(NodeTransform, BoundingBoxCoversTheTransformedContent) {
    test::EngineTestHarness h;
    struct Case {
        float rotation, sx, sy;
        Rect box;
    } cases[] = {
        {0, 1, 1, Rect(150, 175, 100, 50)},
        {90, 1, 1, Rect(175, 150, 50, 100)},
        {0, 2, 0.5f, Rect(100, 187.5f, 200, 25)},
        {45, 1, 1, Rect(200 - 53.033f, 200 - 53.033f, 106.066f, 106.066f)},
    };
    for (const Case& c : cases) {
        Node* n = Node::create();
        n->setContentSize(Size(100, 50));
        n->setAnchorPoint({0.5f, 0.5f});
        n->setPosition(200, 200);
        n->setRotation(c.rotation);
        n->setScale(c.sx, c.sy);
        Rect b = n->getBoundingBox();
        EXPECT_NEAR(b.minX(), c.box.minX(), 1e-2) << c.rotation;
        EXPECT_NEAR(b.minY(), c.box.minY(), 1e-2) << c.rotation;
        EXPECT_NEAR(b.size.width, c.box.size.width, 1e-2) << c.rotation;
        EXPECT_NEAR(b.size.height, c.box.size.height, 1e-2) << c.rotation;
    }
}

TEST(NodeTransform, ConversionGoesThroughEveryAncestor) {
    test::EngineTestHarness h;
    Node* parent = Node::create();
    parent->setPosition(100, 0);
    parent->setScale(2);
    Node* child = Node::create();
    child->setPosition(10, 10);
    child->setRotation(180);
    parent->addChild(child);
    // The half turn makes (5, 0) into (-5, 0), the child's position moves it to (5, 10), and the
    // parent doubles that and adds 100 to x: (110, 20).
    expectNear(child->convertToWorldSpace({5, 0}), {100 + 2 * (10 - 5), 20}, "world");
    expectNear(child->convertToNodeSpace({110, 20}), {5, 0}, "back");
}

TEST(NodeTransform, OpacityCascadesToTheSubtree) {
    test::EngineTestHarness h;
    Node* a = Node::create();
    Node* b = Node::create();
    a->addChild(b);
    a->setOpacity(128);
    b->setOpacity(128);
    // Opacities multiply as fractions of 255: 128 * 128 / 255 is about 64.25, stored as 64.
    EXPECT_EQ(b->getDisplayedOpacity(), 64);
}

// A node moved after its transform was made remakes only the offset: the
// transform is bit for bit the one of a node given the same values at once,
// whatever else changed before or after the move.
TEST(NodeTransform, AMovedNodeHasTheTransformOfOneMadeAnew) {
    test::EngineTestHarness h;
    auto same = [](const AffineTransform& x, const AffineTransform& y) {
        return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
    };
    using Step = std::function<void(Node*)>;
    const std::vector<std::pair<const char*, std::vector<Step>>> cases = {
        {"moved", {[](Node* n) { n->setPosition(-3.3f, 71.7f); }}},
        {"moved twice",
         {[](Node* n) { n->setPosition(5, 5); }, [](Node* n) { n->setPosition(-3.3f, 71.7f); }}},
        {"turned, then moved",
         {[](Node* n) { n->setRotation(33); }, [](Node* n) { n->setPosition(-3.3f, 71.7f); }}},
        {"moved, then turned",
         {[](Node* n) { n->setPosition(-3.3f, 71.7f); }, [](Node* n) { n->setRotation(33); }}},
        {"moved, then scaled",
         {[](Node* n) { n->setPosition(-3.3f, 71.7f); }, [](Node* n) { n->setScale(-2.5f); }}},
        {"moved, then anchored",
         {[](Node* n) { n->setPosition(-3.3f, 71.7f); },
          [](Node* n) {
              n->setAnchorPoint({0.2f, 0.9f});
          }}},
        {"scaled and moved with no making between", {[](Node* n) {
             n->setScale(-2.5f);
             n->setPosition(-3.3f, 71.7f);
         }}},
        {"moved, then resized",
         {[](Node* n) { n->setPosition(-3.3f, 71.7f); },
          [](Node* n) { n->setContentSize(Size(13, 7)); }}},
    };
    for (const auto& [name, steps] : cases) {
        SCOPED_TRACE(name);
        Node* kept = Node::create();
        kept->setContentSize(Size(40, 30));
        kept->setAnchorPoint({0.5f, 0.5f});
        kept->setRotation(17);
        kept->setScale(1.5f, 0.75f);
        for (const Step& step : steps) {
            kept->getNodeToParentTransform();  // made between the changes
            step(kept);
        }
        Node* anew = Node::create();
        anew->setContentSize(kept->getContentSize());
        anew->setAnchorPoint(kept->getAnchorPoint());
        anew->setRotation(kept->getRotation());
        anew->setScale(kept->getScaleX(), kept->getScaleY());
        anew->setPosition(kept->getPosition());
        EXPECT_TRUE(same(kept->getNodeToParentTransform(), anew->getNodeToParentTransform()));
    }
}
