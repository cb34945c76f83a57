// Drawing order from local z-order, insertion order and global z-order.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "EngineTestHarness.h"
#include "core/director/Director.h"
#include "core/nodes/Scene.h"
#include "core/nodes/Sprite.h"
#include "core/render/NullRenderDevice.h"
#include "core/render/RenderView.h"
#include "core/render/Texture.h"

using namespace mv;

namespace {
// Remembers the texture of every batch in drawing order.
class OrderDevice : public NullRenderDevice {
  public:
    OrderDevice() : NullRenderDevice(Size(400, 300)) {}
    void drawTriangles(TextureId t, const std::vector<Vertex>& v,
                       const std::vector<int>& i) override {
        // A sprite is two triangles, six indices. Noting the texture once per six gives one entry
        // for each sprite, even if several arrive in one call.
        for (size_t k = 0; k < i.size() / 6; ++k)
            order.push_back(t);
        NullRenderDevice::drawTriangles(t, v, i);
    }
    std::vector<TextureId> order;
};

struct Fixture {
    test::EngineTestHarness harness{Size(400, 300)};
    OrderDevice* device;
    Scene* scene;
    Fixture() {
        auto d = std::make_unique<OrderDevice>();
        // The plain pointer is taken before the move below gives the device to the render view.
        // The view owns it from then on; the fixture only looks at it.
        device = d.get();
        Director::getInstance().setRenderView(RenderView::createWithDevice("order", std::move(d)));
        scene = Scene::create();
        harness.run(scene);
    }
    Sprite* sprite(Node* parent, int z, float globalZ = 0) {
        static const uint8_t pixel[4] = {255, 255, 255, 255};
        // Each sprite gets a texture of its own, so a texture id in the recorded order stands for
        // exactly one sprite.
        Texture* t = Texture::create(device->createTexture(1, 1, pixel), "");
        Sprite* s = Sprite::createWithTexture(t);
        s->setPosition(200, 150);
        s->setGlobalZOrder(globalZ);
        parent->addChild(s, z);
        return s;
    }
    std::vector<TextureId> draw() {
        // Cleared first, so the result holds one frame and a test may draw more than once.
        device->order.clear();
        Director::getInstance().drawFrame();
        return device->order;
    }
    static TextureId id(Sprite* s) { return s->getTexture()->getId(); }
};
}  // namespace

TEST(DrawOrder, LocalZThenInsertionOrder) {
    Fixture f;
    Sprite* a = f.sprite(f.scene, 2);
    Sprite* b = f.sprite(f.scene, 1);
    Sprite* c = f.sprite(f.scene, 2);
    Sprite* d = f.sprite(f.scene, -1);
    // By local z: d at -1, b at 1, then a and c. Those two share 2, so the one added first is
    // drawn first.
    EXPECT_EQ(f.draw(), (std::vector<TextureId>{Fixture::id(d), Fixture::id(b), Fixture::id(a),
                                                Fixture::id(c)}));
}

TEST(DrawOrder, NegativeChildrenDrawBelowTheirParent) {
    Fixture f;
    Sprite* parent = f.sprite(f.scene, 0);
    // A negative z puts a child before its own parent, while a child at 1 follows it.
    Sprite* below = f.sprite(parent, -1);
    Sprite* above = f.sprite(parent, 1);
    EXPECT_EQ(f.draw(), (std::vector<TextureId>{Fixture::id(below), Fixture::id(parent),
                                                Fixture::id(above)}));
}

TEST(DrawOrder, GlobalZOrderWinsAcrossTheScene) {
    Fixture f;
    Node* deep = Node::create();
    f.scene->addChild(deep, 10);
    // By local order alone this sprite would be drawn first, since the others hang under a node at
    // 10. Its global z of 0.6 puts it last, after 0.4 and after the sprite left at 0.
    Sprite* topmost = f.sprite(f.scene, 0, 0.6f);
    Sprite* high = f.sprite(deep, 0, 0.4f);
    Sprite* normal = f.sprite(deep, 0);
    EXPECT_EQ(f.draw(), (std::vector<TextureId>{Fixture::id(normal), Fixture::id(high),
                                                Fixture::id(topmost)}));
}

TEST(DrawOrder, InvisibleNodesAndTheirChildrenAreNotDrawn) {
    Fixture f;
    Sprite* hidden = f.sprite(f.scene, 0);
    // This child is never hidden itself; it has to vanish because its parent is invisible.
    f.sprite(hidden, 0);
    Sprite* shown = f.sprite(f.scene, 1);
    hidden->setVisible(false);
    EXPECT_EQ(f.draw(), (std::vector<TextureId>{Fixture::id(shown)}));
}
