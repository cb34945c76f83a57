// Subtrees wholly outside the output are left out of the visit; everything
// that can reach the output, however it is moved, turned or scaled, is still
// drawn exactly as before, and the actions of left-out nodes still run.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "EngineTestHarness.h"
#include "core/actions/MoveBy.h"
#include "core/director/Director.h"
#include "core/nodes/Scene.h"
#include "core/nodes/Sprite.h"
#include "core/render/NullRenderDevice.h"
#include "core/render/RenderQueue.h"
#include "core/render/Texture.h"

using namespace mv;

namespace {

constexpr float kSide = 10.0f;
const Size kScreen(100, 100);

// A sprite that counts its draws; `knownExtent` false makes it one whose
// subtree is never left out, the reference for what a full visit gives.
class CountingSprite : public Sprite {
  public:
    static CountingSprite* make(Texture* texture, bool knownExtent = true) {
        auto* sprite = new CountingSprite();
        sprite->_known = knownExtent;
        sprite->initWithTexture(texture, Rect(0, 0, kSide, kSide));
        sprite->autorelease();
        return sprite;
    }
    void draw(RenderQueue& queue, const AffineTransform& toWorld, uint8_t opacity) override {
        ++draws;
        Sprite::draw(queue, toWorld, opacity);
    }
    bool getDrawExtent(Rect& extent) const override {
        return _known && Sprite::getDrawExtent(extent);
    }
    void setKnown(bool known) {
        _known = known;
        drawExtentChanged();
    }
    int draws = 0;

  private:
    bool _known = true;
};

// A node that draws a quad far from its own (empty) content and cannot say so.
class FarDrawer : public Node {
  public:
    static FarDrawer* make(Vec2 at) {
        auto* node = new FarDrawer();
        node->init();
        node->_at = at;
        node->autorelease();
        return node;
    }
    void draw(RenderQueue& queue, const AffineTransform& toWorld, uint8_t) override {
        AffineTransform shifted = toWorld * AffineTransform{1, 0, 0, 1, _at.x, _at.y};
        queue.addColorQuad(shifted, Size(kSide, kSide), Color4B{}, Color4B{});
    }

  private:
    Vec2 _at;
};

struct Fixture {
    test::EngineTestHarness harness{kScreen};
    NullRenderDevice device{kScreen};
    Texture* texture;
    Fixture() {
        static const uint8_t pixel[4] = {255, 255, 255, 255};
        texture = Texture::create(device.createTexture(1, 1, pixel), "");
        texture->retain();
    }
    ~Fixture() { texture->release(); }
    // A figure: a sprite with one part sprite at its centre, as the game's are.
    CountingSprite* figure(Vec2 position, CountingSprite** part, bool known = true) {
        CountingSprite* root = CountingSprite::make(texture, known);
        root->setPosition(position);
        *part = CountingSprite::make(texture, known);
        (*part)->setPosition(kSide / 2, kSide / 2);
        root->addChild(*part);
        return root;
    }
    // The queue of one visit of `root` on a 100 x 100 output, y up.
    static RenderQueue visit(Node* root) {
        RenderQueue queue(AffineTransform::identity(), kScreen);
        root->visit(queue, AffineTransform::identity(), 255);
        return queue;
    }
};

struct CullCase {
    const char* name;
    Vec2 position;                            // of the figure (anchor at its centre)
    std::function<void(Node*, Node*)> shape;  // turns, scales or moves root and part
    bool drawn;                               // the part is drawn
    size_t quads;                             // quads the queue keeps
};

}  // namespace

TEST(SubtreeCulling, ASubtreeIsLeftOutOnlyWhenNothingOfItCanReachTheOutput) {
    auto none = [](Node*, Node*) {};
    const std::vector<CullCase> cases = {
        {"wholly left of the output", {-50, 50}, none, false, 0},
        {"wholly above the output", {50, 150}, none, false, 0},
        {"far below, mirrored and scaled down",
         {50, -40},
         [](Node* r, Node*) { r->setScale(-0.5f); },
         false,
         0},
        {"right edge touching the output's left edge", {-5, 50}, none, true, 2},
        {"left edge touching the output's right edge", {105, 50}, none, true, 2},
        {"outside unturned, a corner enters when turned by 45",
         {-6, 50},
         [](Node* r, Node*) { r->setRotation(45); },
         true,
         2},
        {"outside unscaled, enters when scaled by 5",
         {-20, 50},
         [](Node* r, Node*) { r->setScale(5); },
         true,
         2},
        {"a part scaled by 8 reaches in from a figure outside",
         {-30, 50},
         [](Node*, Node* p) { p->setScale(8); },
         true,
         1},
        {"a part moved onto the output from a figure outside",
         {-50, 50},
         [](Node*, Node* p) { p->setPosition(80, 5); },
         true,
         1},
        {"a turned part whose corner reaches in",
         {-11, 50},
         [](Node*, Node* p) {
             p->setPosition(3, 5);
             p->setAnchorPoint({0, 0});
             p->setRotation(45);
         },
         true,
         1},
        {"a hidden part that would be on the output",
         {-50, 50},
         [](Node*, Node* p) {
             p->setPosition(80, 5);
             p->setVisible(false);
         },
         false,
         0},
    };
    for (const CullCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        CountingSprite* part = nullptr;
        CountingSprite* root = f.figure(c.position, &part);
        c.shape(root, part);
        RenderQueue queue = Fixture::visit(root);
        EXPECT_EQ(part->draws, c.drawn ? 1 : 0);
        EXPECT_EQ(queue.quadCount(), c.quads);
        // The same figure visited in full gives the very same queue.
        CountingSprite* fullPart = nullptr;
        CountingSprite* full = f.figure(c.position, &fullPart, false);
        c.shape(full, fullPart);
        EXPECT_TRUE(queue.sameFrame(Fixture::visit(full)));
    }
}

TEST(SubtreeCulling, AGrandchildOnTheOutputKeepsItsAncestorsVisited) {
    Fixture f;
    CountingSprite* part = nullptr;
    CountingSprite* root = f.figure({-50, 50}, &part);
    CountingSprite* grandchild = CountingSprite::make(f.texture);
    grandchild->setPosition(70, 5);
    part->addChild(grandchild);
    RenderQueue queue = Fixture::visit(root);
    EXPECT_EQ(grandchild->draws, 1);
    EXPECT_EQ(queue.quadCount(), 1u);
}

TEST(SubtreeCulling, ANodeThatCannotTellWhereItDrawsIsNeverLeftOut) {
    Fixture f;
    CountingSprite* part = nullptr;
    CountingSprite* root = f.figure({-50, 50}, &part);
    root->addChild(FarDrawer::make({80, 0}));  // lands at x 25 to 35
    EXPECT_EQ(Fixture::visit(root).quadCount(), 1u);
}

// Seeded figures of three levels around the output's edges, turned, scaled
// and mirrored at random: the queue with subtrees left out equals the queue of
// a visit of everything.
TEST(SubtreeCulling, RandomFiguresGiveTheQueueOfAFullVisit) {
    Fixture f;
    std::mt19937 random(29);
    std::uniform_real_distribution<float> place(-80, 180), turn(0, 360), scale(-3, 3),
        offset(-30, 30), anchor(-0.5f, 1.5f);
    auto build = [&](bool known, const std::vector<float>& v) {
        size_t k = 0;
        auto node = [&]() {
            CountingSprite* n = CountingSprite::make(f.texture, known);
            n->setPosition(v[k], v[k + 1]);
            n->setRotation(v[k + 2]);
            n->setScale(v[k + 3], v[k + 4]);
            n->setAnchorPoint({v[k + 5], v[k + 6]});
            k += 7;
            return n;
        };
        CountingSprite* root = node();
        CountingSprite* a = node();
        CountingSprite* b = node();
        root->addChild(a);
        root->addChild(b, -1);
        a->addChild(node());
        return root;
    };
    int left = 0;
    for (int i = 0; i < 400; ++i) {
        std::vector<float> values;
        for (int n = 0; n < 4; ++n) {
            bool isRoot = n == 0;
            values.insert(
                values.end(),
                {isRoot ? place(random) : offset(random), isRoot ? place(random) : offset(random),
                 turn(random), scale(random), scale(random), anchor(random), anchor(random)});
        }
        RenderQueue culled = Fixture::visit(build(true, values));
        RenderQueue full = Fixture::visit(build(false, values));
        ASSERT_TRUE(culled.sameFrame(full)) << "figure " << i;
        left += full.quadCount() == 0;
    }
    EXPECT_GT(left, 50);  // the draw covers both outcomes
}

TEST(SubtreeCulling, ActionsOfALeftOutSubtreeStillRun) {
    Fixture f;
    Director& director = Director::getInstance();
    Scene* scene = Scene::create();
    CountingSprite* part = nullptr;
    CountingSprite* root = f.figure({-500, 50}, &part);
    scene->addChild(root);
    f.harness.run(scene);
    part->runAction(MoveBy::create(1.0, {600, 0}));
    for (int i = 0; i < 30; ++i) {
        f.harness.step();
        director.drawFrame();
    }
    EXPECT_EQ(part->draws, 0);
    EXPECT_GT(part->getPositionX(), kSide / 2 + 250);
    for (int i = 0; i < 40; ++i) {
        f.harness.step();
        director.drawFrame();
    }
    EXPECT_FLOAT_EQ(part->getPositionX(), kSide / 2 + 600);
    EXPECT_GT(part->draws, 0);  // moved onto the output, drawn again
}

namespace {

// A figure of three levels (root, part, grandchild) and what a test does to it.
struct Figure {
    CountingSprite* root;
    CountingSprite* part;
    CountingSprite* grandchild;
};

Figure threeLevels(Fixture& f, Vec2 position, bool known) {
    Figure fig{};
    fig.root = f.figure(position, &fig.part, known);
    fig.grandchild = CountingSprite::make(f.texture, known);
    fig.grandchild->setPosition(kSide / 2, kSide / 2);
    fig.part->addChild(fig.grandchild);
    return fig;
}

struct ChangeCase {
    const char* name;
    std::function<void(Fixture&, Figure&)> change;
    int partDraws;  // after the change
};

}  // namespace

// The reach kept from an earlier visit: each change that makes a left-out
// subtree reach the output (or go) shows in the next visit, deep or not.
TEST(SubtreeCulling, AKeptReachFollowsEveryChangeOfTheSubtree) {
    const std::vector<ChangeCase> cases = {
        {"part moved onto the output", [](Fixture&, Figure& g) { g.part->setPosition(60, 5); }, 1},
        {"part scaled", [](Fixture&, Figure& g) { g.part->setScale(12); }, 1},
        {"part's anchor moved",
         [](Fixture&, Figure& g) {
             g.part->setAnchorPoint({-5, 0});
         },
         1},
        {"part's texture rect widened",
         [](Fixture&, Figure& g) { g.part->setTextureRect(Rect(0, 0, 120, kSide)); }, 1},
        {"grandchild moved onto the output",
         [](Fixture&, Figure& g) { g.grandchild->setPosition(60, 5); }, 1},
        {"grandchild scaled", [](Fixture&, Figure& g) { g.grandchild->setScale(-15); }, 1},
        {"grandchild's anchor moved",
         [](Fixture&, Figure& g) {
             g.grandchild->setAnchorPoint({-5, 0});
         },
         1},
        {"grandchild's texture rect widened",
         [](Fixture&, Figure& g) { g.grandchild->setTextureRect(Rect(0, 0, 120, kSide)); }, 1},
        {"new child of the grandchild on the output",
         [](Fixture& f, Figure& g) {
             CountingSprite* far = CountingSprite::make(f.texture);
             far->setPosition(60, 0);
             g.grandchild->addChild(far);
         },
         1},
        {"a node that cannot tell added deep",
         [](Fixture&, Figure& g) {
             g.grandchild->addChild(FarDrawer::make({0, 0}));
         },
         1},
        {"grandchild now cannot tell", [](Fixture&, Figure& g) { g.grandchild->setKnown(false); },
         1},
        {"hidden far grandchild shown", [](Fixture&, Figure& g) { g.grandchild->setVisible(true); },
         1},
        {"part turned: the reach stays", [](Fixture&, Figure& g) { g.part->setRotation(90); }, 0},
        {"far grandchild removed", [](Fixture&, Figure& g) { g.part->removeChild(g.grandchild); },
         0},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        Figure kept = threeLevels(f, {-50, 50}, true);
        Figure all = threeLevels(f, {-50, 50}, false);
        bool farHidden = std::string(c.name).find("hidden") != std::string::npos;
        bool farStart = farHidden || std::string(c.name).find("removed") != std::string::npos;
        for (Figure* g : {&kept, &all}) {
            if (farStart)
                g->grandchild->setPosition(60, 5);
            g->grandchild->setVisible(!farHidden);
        }
        Fixture::visit(kept.root);  // measures and keeps the reaches
        EXPECT_EQ(kept.part->draws, farStart && !farHidden ? 1 : 0);
        kept.part->draws = 0;
        c.change(f, kept);
        c.change(f, all);
        RenderQueue queue = Fixture::visit(kept.root);
        EXPECT_EQ(kept.part->draws, c.partDraws);
        EXPECT_TRUE(queue.sameFrame(Fixture::visit(all.root)));
    }
}

namespace {

// What the random changes below set on a node.
struct NodeState {
    Vec2 position{kSide / 2, kSide / 2};
    float turn = 0;
    Vec2 scale{1, 1};
    Vec2 anchor{0.5f, 0.5f};
    Size size{kSide, kSide};
    bool visible = true;

    enum Member { kPosition, kTurn, kScale, kAnchor, kSize, kVisible, kMembers };

    /// Sets one member on `n`, and only that one.
    void apply(int member, Sprite* n) const {
        switch (member) {
            case kPosition:
                n->setPosition(position);
                break;
            case kTurn:
                n->setRotation(turn);
                break;
            case kScale:
                n->setScale(scale.x, scale.y);
                break;
            case kAnchor:
                n->setAnchorPoint(anchor);
                break;
            case kSize:
                n->setTextureRect(Rect(Vec2(), size));
                break;
            default:
                n->setVisible(visible);
                break;
        }
    }
    void applyTo(Sprite* n) const {
        for (int member = 0; member < kMembers; ++member)
            apply(member, n);
    }
};

// Three levels made anew from their states: nothing kept from before.
Figure fresh(Fixture& f, const NodeState (&states)[3], bool known) {
    Figure g = threeLevels(f, {}, known);
    CountingSprite* nodes[3] = {g.root, g.part, g.grandchild};
    for (int k = 0; k < 3; ++k)
        states[k].applyTo(nodes[k]);
    return g;
}

int draws(const Figure& g) {
    return g.root->draws + g.part->draws * 10 + g.grandchild->draws * 100;
}

}  // namespace

// Seeded changes between visits of kept figures: each visit leaves out what a
// figure made anew leaves out, and gives the queue of a visit of everything.
TEST(SubtreeCulling, RandomChangesBetweenVisitsGiveWhatAFigureMadeAnewGives) {
    Fixture f;
    std::mt19937 random(31);
    std::uniform_real_distribution<float> place(-60, 160), offset(-25, 25), turn(0, 360),
        scale(-2, 2), anchor(-0.5f, 1.5f), size(1, 30);
    std::uniform_int_distribution<int> pick(0, 2), what(0, NodeState::kMembers - 1);
    Figure kept = threeLevels(f, {}, true);
    NodeState states[3];
    int leftOut = 0, drawn = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        int node = pick(random);
        NodeState& s = states[node];
        const int member = what(random);
        switch (member) {
            case NodeState::kPosition:
                s.position = node == 0 ? Vec2(place(random), place(random))
                                       : Vec2(offset(random), offset(random));
                break;
            case NodeState::kTurn:
                s.turn = turn(random);
                break;
            case NodeState::kScale:
                s.scale = {scale(random), scale(random)};
                break;
            case NodeState::kAnchor:
                s.anchor = {anchor(random), anchor(random)};
                break;
            case NodeState::kSize:
                s.size = {size(random), size(random)};
                break;
            default:
                s.visible = node == 0 || pick(random) != 0;
                break;
        }
        CountingSprite* nodes[3] = {kept.root, kept.part, kept.grandchild};
        s.apply(member, nodes[node]);
        int before = draws(kept);
        RenderQueue queue = Fixture::visit(kept.root);
        Figure anew = fresh(f, states, true);
        Fixture::visit(anew.root);
        ASSERT_EQ(draws(kept) - before, draws(anew)) << "frame " << frame;
        ASSERT_TRUE(queue.sameFrame(Fixture::visit(fresh(f, states, false).root)))
            << "frame " << frame;
        leftOut += anew.root->draws == 0;
        drawn += queue.quadCount() > 0;
    }
    // The draw covers both outcomes, many times over.
    EXPECT_GT(leftOut, 100);
    EXPECT_GT(drawn, 100);
}
