// Still screens: a frame that would draw what the screen already shows is
// neither drawn nor presented; any change on screen presents again.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "EngineTestHarness.h"
#include "core/actions/DelayTime.h"
#include "core/actions/MoveBy.h"
#include "core/director/Director.h"
#include "core/input/EventListenerTouchOneByOne.h"
#include "core/nodes/Label.h"
#include "core/nodes/Scene.h"
#include "core/nodes/Sprite.h"
#include "core/render/NullRenderDevice.h"
#include "core/render/RenderView.h"
#include "core/render/Texture.h"

using namespace mv;

namespace {

constexpr float kFrame = test::EngineTestHarness::kFrame;

// A scene with one sprite and one label on a device that counts presents.
struct StillScreen {
    test::EngineTestHarness harness{Size(400, 300)};
    NullRenderDevice* device = nullptr;
    Scene* scene = nullptr;
    Sprite* sprite = nullptr;
    Label* label = nullptr;

    StillScreen() {
        auto d = std::make_unique<NullRenderDevice>(Size(400, 300));
        device = d.get();
        Director& director = Director::getInstance();
        director.setRenderView(RenderView::createWithDevice("still", std::move(d)));
        director.setSkipStillFrames(true);
        scene = Scene::create();
        static const uint8_t pixel[4] = {255, 255, 255, 255};
        sprite = Sprite::createWithTexture(Texture::create(device->createTexture(1, 1, pixel), ""));
        sprite->setScale(20);
        sprite->setPosition(100, 100);
        scene->addChild(sprite);
        label = Label::createWithTTF("12", "fonts/DIGITALDREAM.ttf", 24);
        label->setPosition(300, 200);
        scene->addChild(label);
        harness.run(scene);
    }
    // Runs and draws `count` frames; returns how many were presented.
    uint64_t frames(int count) {
        Director& director = Director::getInstance();
        const uint64_t before = director.getPresentedFrames();
        const size_t deviceBefore = device->frames();
        for (int i = 0; i < count; ++i) {
            director.tick(kFrame);
            director.drawFrame();
        }
        const uint64_t presented = director.getPresentedFrames() - before;
        EXPECT_EQ(device->frames() - deviceBefore, presented) << "the device saw other frames";
        return presented;
    }
};

}  // namespace

TEST(StillFrames, AScreenLeftAloneIsPresentedOnceAndThenNotAgain) {
    StillScreen s;
    EXPECT_EQ(s.frames(1), 1u);
    EXPECT_EQ(s.frames(600), 0u);
    // An action that changes nothing on screen keeps it still.
    s.sprite->runAction(DelayTime::create(1.0f));
    EXPECT_EQ(s.frames(120), 0u);
}

TEST(StillFrames, EveryChangeOnScreenPresentsAgainThenTheScreenIsStillAgain) {
    struct Case {
        const char* change;
        std::function<void(StillScreen&)> make;
        uint64_t presented;  // over the 10 frames after the change
    };
    const Case cases[] = {
        {"a running move, one present per step",
         [](StillScreen& s) { s.sprite->runAction(MoveBy::create(5 * kFrame, Vec2(50, 0))); }, 5},
        {"a tap whose handler recolours the sprite",
         [](StillScreen& s) {
             auto* listener = EventListenerTouchOneByOne::create();
             Sprite* sprite = s.sprite;
             listener->onTouchBegan = [sprite](Touch*, Event*) {
                 sprite->setColor(Color3B{255, 0, 0});
                 return true;
             };
             Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
                 listener, s.scene);
             s.harness.tap({100, 100});
         },
         1},
        {"a label showing a new text", [](StillScreen& s) { s.label->setString("13"); }, 1},
        {"a label told its own text again", [](StillScreen& s) { s.label->setString("12"); }, 0},
        {"a hidden sprite", [](StillScreen& s) { s.sprite->setVisible(false); }, 1},
        {"another scene",
         [](StillScreen& s) {
             (void)s;
             Director::getInstance().replaceScene(Scene::create());
         },
         1},
        {"another clear colour",
         [](StillScreen& s) {
             (void)s;
             Director::getInstance().setClearColor(Color4B{0, 0, 80, 255});
         },
         1},
        {"the window lost its picture",
         [](StillScreen& s) {
             (void)s;
             Director::getInstance().invalidateFrame();
         },
         1},
        {"drawing stopped and started again (the app left the screen and came back)",
         [](StillScreen& s) {
             (void)s;
             Director::getInstance().stopAnimation();
             Director::getInstance().startAnimation();
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        StillScreen s;
        s.frames(2);
        c.make(s);
        EXPECT_EQ(s.frames(10), c.presented);
        EXPECT_EQ(s.frames(10), 0u) << "the screen did not come to rest";
    }
}

TEST(StillFrames, WithoutSkippingEveryFrameIsPresentedAndResetTurnsSkippingOff) {
    StillScreen s;
    Director& director = Director::getInstance();
    director.setSkipStillFrames(false);
    EXPECT_EQ(s.frames(30), 30u);
    director.setSkipStillFrames(true);
    director.reset();
    EXPECT_FALSE(director.isSkippingStillFrames());
}
