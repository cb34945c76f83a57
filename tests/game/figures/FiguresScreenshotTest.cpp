// Draws every figure at rest and mid-walk, a fire and a water with the real
// SDL renderer off-screen, saves the picture and checks a few pixels.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineTestHarness.h"
#include "core/director/Director.h"
#include "core/nodes/LayerColor.h"
#include "core/nodes/Scene.h"
#include "core/render/RenderView.h"
#include "figures/Enemy.h"
#include "figures/Fire.h"
#include "figures/Water.h"
#include "sdl/SdlRenderDevice.h"
#include "storage/SettingsStore.h"

namespace {

// Builds one ground-coloured scene holding two rows of figures and the two hazards, runs it for
// half a second and renders it into an off-screen SDL device. The device is created first and
// handed to the view, which the director then draws through; the figures join the scene after the
// harness has started running it. Once the frame is saved, pixels are read back at spots where a
// figure, flame or wave must cover the ground.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr mv::Color4B kGround{70, 90, 60, 255};
constexpr float kZoom = 1.6f;

bool isGround(const mv::Color4B& c) {
    return c.r == kGround.r && c.g == kGround.g && c.b == kGround.b;
}

}  // namespace

TEST(FiguresScreenshot, EveryFigureAndHazardDrawsOverTheGround) {
    mv::test::EngineTestHarness harness(mv::Size(kWidth, kHeight));
    auto owned = mv::SdlRenderDevice::createHeadless(kWidth, kHeight);
    ASSERT_NE(owned, nullptr);
    // Keep the raw pointer before the move below empties owned, since the pixel reads at the end
    // still need the device.
    mv::SdlRenderDevice* device = owned.get();
    auto* view = mv::RenderView::createWithDevice("figures", std::move(owned));
    view->setDesignResolutionSize(kWidth, kHeight, mv::ResolutionPolicy::NoBorder);
    mv::Director::getInstance().setRenderView(view);

    mv::Scene* scene = mv::Scene::create();
    scene->addChild(mv::LayerColor::create(kGround, kWidth, kHeight));
    harness.run(scene);
    mv::SettingsStore::shared().setInt("tank", 2);

    // Row one at rest, row two mid-walk: the hero, then the six zombie kinds.
    std::vector<mv::Node*> drawn;
    // 1280 / 8 = 160, so type 0 stands at x 160 and type 1 at 320; the rows lie at y 590 and 360.
    const float columnWidth = kWidth / 8.0f;
    for (int row = 0; row < 2; ++row) {
        for (int type = 0; type <= Enemy::kLastZombieType; ++type) {
            Enemy* figure = Enemy::create(type);
            ASSERT_NE(figure, nullptr);
            figure->setPosition(columnWidth * (type + 1), kHeight - 130.0f - 230.0f * row);
            figure->setScale(kZoom);
            scene->addChild(figure);
            if (row == 0)
                figure->resetLayers();
            if (row == 1 && type == Enemy::kHeroType)
                figure->walk();
            drawn.push_back(figure);
        }
    }
    Fire* fire = Fire::create();
    Water* water = Water::create();
    ASSERT_NE(fire, nullptr);
    ASSERT_NE(water, nullptr);
    fire->setPosition(columnWidth * 3, 120.0f);
    water->setPosition(columnWidth * 5, 120.0f);
    for (mv::Node* hazard : {static_cast<mv::Node*>(fire), static_cast<mv::Node*>(water)}) {
        hazard->setScale(kZoom);
        scene->addChild(hazard);
    }
    harness.advance(0.5);
    mv::Director::getInstance().drawFrame();
    ASSERT_TRUE(device->saveFrame("figures.png"));

    // World y grows upwards while device rows count from the top, so y 590 is read at row 130.
    auto pixelAt = [&](mv::Vec2 world) {
        mv::Color4B c;
        EXPECT_TRUE(
            device->readPixel(static_cast<int>(world.x), static_cast<int>(kHeight - world.y), c));
        return c;
    };
    for (mv::Node* figure : drawn) {
        EXPECT_FALSE(isGround(pixelAt(figure->getPosition())))
            << "figure at " << figure->getPositionX() << ", " << figure->getPositionY();
    }
    EXPECT_FALSE(
        isGround(pixelAt(fire->convertToWorldSpace(fire->getChildByTag(11)->getPosition()))));
    mv::Node* wave = water->getChildren().front();
    EXPECT_FALSE(isGround(pixelAt(water->convertToWorldSpace(wave->getPosition()))));
    // A bare corner serves as control: without it, a frame in which the ground was not drawn could
    // pass the checks above.
    EXPECT_TRUE(isGround(pixelAt(mv::Vec2(5, 5))));
}
