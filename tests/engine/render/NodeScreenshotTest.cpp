// Screenshots of every node kind, drawn headless through the SDL software
// renderer from fixtures made here, checked at chosen pixels.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "EngineTestHarness.h"
#include "TempFolder.h"
#include "core/director/Director.h"
#include "core/menus/Button.h"
#include "core/nodes/ClippingNode.h"
#include "core/nodes/DrawNode.h"
#include "core/nodes/Label.h"
#include "core/nodes/LayerColor.h"
#include "core/nodes/LayerGradient.h"
#include "core/nodes/Scene.h"
#include "core/nodes/Sprite.h"
#include "core/nodes/TransitionScene.h"
#include "core/render/RenderView.h"
#include "core/render/Texture.h"
#include "sdl/SdlRenderDevice.h"

using namespace mv;

namespace {

// Each test builds a Screen, adds nodes to its scene, advances the harness clock if a transition
// is running, calls draw() and then reads pixels back with at(). Those reads see whatever the last
// draw left, so a change to a node shows up only after another draw(). Colours are compared by
// near() or EXPECT_NEAR with a tolerance, because blending and rounding shift channels slightly.
// The last test sets up its own harness and device, since Screen is fixed at 400 × 300.
constexpr int kWidth = 400;
constexpr int kHeight = 300;
// An absolute path, so the label test depends on this font being installed at exactly this place.
const char* kFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// `device` is a borrowed pointer: the constructor moves the device itself into the render view, so
// it must not be deleted here or used after the view drops it. `harness` has a member initialiser
// and therefore exists before the constructor body reaches for the Director.
struct Screen {
    test::EngineTestHarness harness{Size(kWidth, kHeight)};
    SdlRenderDevice* device = nullptr;
    Scene* scene = nullptr;

    Screen() {
        auto d = SdlRenderDevice::createHeadless(kWidth, kHeight);
        // The raw pointer has to be taken before the move below, which leaves `d` empty.
        device = d.get();
        Director::getInstance().setRenderView(RenderView::createWithDevice("shot", std::move(d)));
        scene = Scene::create();
        harness.run(scene);
    }
    Sprite* solid(Color4B c, int w, int h) {
        // Four bytes per pixel in the order r, g, b, a, with no padding between rows; a 100 × 20
        // sprite takes 8000 bytes.
        std::vector<uint8_t> pixels(static_cast<size_t>(w * h * 4));
        for (size_t i = 0; i < pixels.size(); i += 4) {
            pixels[i] = c.r;
            pixels[i + 1] = c.g;
            pixels[i + 2] = c.b;
            pixels[i + 3] = c.a;
        }
        return Sprite::createWithTexture(
            Texture::create(device->createTexture(w, h, pixels.data()), ""));
    }
    void draw() { Director::getInstance().drawFrame(); }
    // The pixel at a point in design units (origin lower left).
    Color4B at(float x, float y) {
        Color4B c;
        // Device rows count from the top, so y is flipped: y = 0 reads row 299 and y = 299 reads
        // row 0. Fractions are cut off by the casts. A failed read marks the test as failed but
        // does not stop it.
        EXPECT_TRUE(device->readPixel(static_cast<int>(x), static_cast<int>(kHeight - 1 - y), c));
        return c;
    }
};

// Alpha is left out of the comparison. The tolerance is inclusive and applies to each channel
// separately, so 255 against 247 still passes by default.
bool near(Color4B a, Color4B b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

const Color4B kBlack{0, 0, 0, 255};
const Color4B kRed{255, 0, 0, 255};
const Color4B kBlue{0, 0, 255, 255};
const Color4B kWhite{255, 255, 255, 255};

}  // namespace

TEST(NodeScreenshot, RotatedSpriteCoversItsTurnedRectangleOnly) {
    Screen s;
    Sprite* bar = s.solid(kRed, 100, 20);
    bar->setPosition(200, 150);
    bar->setRotation(90);  // clockwise: the bar now stands upright
    s.scene->addChild(bar);
    s.draw();
    // Turned about its centre, the 100 × 20 bar covers x 190 to 210 and y 100 to 200, so both
    // points lie 10 inside its ends. Unturned it would cover x 150 to 250, which includes the
    // black point at 240.
    EXPECT_TRUE(near(s.at(200, 190), kRed));  // inside the turned bar
    EXPECT_TRUE(near(s.at(200, 110), kRed));
    EXPECT_TRUE(near(s.at(240, 150), kBlack));  // where the unturned bar would be
}

TEST(NodeScreenshot, GradientRunsFromTheStartColourAtTheTopToTheEndColourAtTheBottom) {
    Screen s;
    s.scene->addChild(LayerGradient::create(kRed, kBlue));
    s.draw();
    EXPECT_TRUE(near(s.at(200, kHeight - 1), kRed, 12));
    EXPECT_TRUE(near(s.at(200, 0), kBlue, 12));
    Color4B middle = s.at(200, kHeight / 2.0f);
    EXPECT_NEAR(middle.r, 128, 16);
    EXPECT_NEAR(middle.b, 128, 16);
}

TEST(NodeScreenshot, ClippingShowsOnlyInsideTheRoundedStencil) {
    Screen s;
    // A 200 × 200 rounded square with a corner radius of 60, as a polygon.
    std::vector<Vec2> outline;
    const float r = 60, size = 200;
    // The centres go lower right, upper right, upper left, lower left, matching the quarter turns
    // of the angle below. Another order would make the outline cross itself.
    const Vec2 centres[4] = {{size - r, r}, {size - r, size - r}, {r, size - r}, {r, r}};
    for (int corner = 0; corner < 4; ++corner)
        for (int i = 0; i <= 8; ++i) {
            // Each corner adds nine points over 90 degrees. Corner 0 runs from -90 to 0 degrees,
            // from (140, 0) to (200, 60); corner 1 starts at (200, 140), and joining the two gives
            // the straight right edge.
            double a = (-90.0 + 90.0 * corner + 90.0 * i / 8) * 3.14159265358979 / 180;
            outline.push_back(centres[corner] + Vec2(r * std::cos(a), r * std::sin(a)));
        }
    DrawNode* stencil = DrawNode::create();
    stencil->drawPolygon(outline, kWhite, 0, kWhite);
    ClippingNode* clip = ClippingNode::create(stencil);
    clip->setPosition(100, 50);
    // The layer fills the stencil's whole bounding box, so black in a corner can only come from
    // the clipping.
    clip->addChild(LayerColor::create(kWhite, size, size));
    s.scene->addChild(clip);
    s.draw();
    EXPECT_TRUE(near(s.at(200, 150), kWhite));  // centre
    EXPECT_TRUE(near(s.at(101, 150), kWhite));  // middle of the left edge
    // In the stencil's own units this is (4, 4), about 79 from the corner centre (60, 60) and so
    // outside the radius of 60. The point (120, 70) below is (20, 20) there, about 57 away and
    // just inside.
    EXPECT_TRUE(near(s.at(104, 54), kBlack));   // the cut-off lower-left corner
    EXPECT_TRUE(near(s.at(296, 246), kBlack));  // the cut-off upper-right corner
    EXPECT_TRUE(near(s.at(120, 70), kWhite));   // inside the rounding
}

TEST(NodeScreenshot, LabelInkIsTheTextColour) {
    Screen s;
    Label* label = Label::createWithTTF("WWW", kFont, 60);
    label->setTextColor(kRed);
    label->setPosition(200, 150);
    s.scene->addChild(label);
    s.draw();
    Size size = label->getContentSize();
    int ink = 0;
    // Scans the label's box, centred on (200, 150), at every second pixel both ways. Only strongly
    // red pixels count, so the softened edges of the glyphs are ignored.
    for (int y = 0; y < static_cast<int>(size.height); y += 2)
        for (int x = 0; x < static_cast<int>(size.width); x += 2) {
            Color4B c = s.at(200 - size.width / 2 + x, 150 - size.height / 2 + y);
            if (c.r > 200 && c.g < 60 && c.b < 60)
                ++ink;
        }
    EXPECT_GT(ink, 50);
    EXPECT_TRUE(near(s.at(10, 10), kBlack));
}

TEST(NodeScreenshot, OpacityOfAParentFadesItsChildren) {
    Screen s;
    Node* parent = Node::create();
    parent->setOpacity(128);
    Sprite* child = s.solid(kWhite, 50, 50);
    child->setPosition(200, 150);
    parent->addChild(child);
    s.scene->addChild(parent);
    s.draw();
    // White at opacity 128 over black gives 255 × 128 / 255 = 128; a child that ignored its parent
    // would read 255.
    EXPECT_NEAR(s.at(200, 150).r, 128, 6);
}

TEST(NodeScreenshot, ButtonShowsItsDisabledImageWhenDim) {
    Screen s;
    Button* button = Button::create("levelBtn.png", "levelBtnSel.png", "levelBtnDis.png");
    // An assertion, because the lines below dereference the button.
    ASSERT_NE(button, nullptr);
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(Size(120, 120));  // the images stretch to it
    button->setPosition(200, 150);
    s.scene->addChild(button);
    s.draw();
    Color4B bright = s.at(200, 150);
    // 55 right of the centre is inside the half width of 60, so the point is covered only if the
    // image really was stretched.
    EXPECT_FALSE(near(s.at(200 + 55, 150), kBlack, 2));  // stretched to the full size
    button->setBright(false);
    s.draw();
    EXPECT_FALSE(near(s.at(200, 150), bright, 4));
}

TEST(NodeScreenshot, FlipXFoldsTheOldSceneThenUnfoldsTheNewOne) {
    Screen s;
    s.scene->addChild(LayerColor::create(kRed));
    Scene* next = Scene::create();
    next->addChild(LayerColor::create(kBlue));
    Director::getInstance().replaceScene(TransitionFlipX(1.0f, next));
    // The advances add up: 0.25 is before the halfway point of the one-second flip, 0.75 after it
    // and 1.25 past its end. The point at x = 20 is 180 from the centre and stays black while the
    // card is narrower than 360.
    s.harness.advance(0.25);
    s.draw();
    EXPECT_TRUE(near(s.at(200, 150), kRed));   // half-folded old face
    EXPECT_TRUE(near(s.at(20, 150), kBlack));  // beyond the narrowed card
    s.harness.advance(0.5);
    s.draw();
    EXPECT_TRUE(near(s.at(200, 150), kBlue));
    EXPECT_TRUE(near(s.at(20, 150), kBlack));
    s.harness.advance(0.5);
    s.draw();
    EXPECT_TRUE(near(s.at(20, 150), kBlue));  // done: the new scene fills the screen
}

TEST(NodeScreenshot, MoveInFromBottomSlidesTheNewSceneUpOverTheOld) {
    Screen s;
    s.scene->addChild(LayerColor::create(kRed));
    Scene* next = Scene::create();
    next->addChild(LayerColor::create(kBlue));
    Director::getInstance().replaceScene(TransitionMoveInB(1.0f, next));
    s.harness.advance(0.5);
    s.draw();
    // Both points are 20 from an edge, so the checks hold for any new-scene height between those
    // points and do not pin down the exact speed curve.
    EXPECT_TRUE(near(s.at(200, 20), kBlue));  // the lower half is already the new scene
    EXPECT_TRUE(near(s.at(200, 280), kRed));  // the old one still shows above
}

TEST(NodeScreenshot, FramesAreSavedAsPng) {
    Screen s;
    s.scene->addChild(LayerGradient::create(kRed, kBlue));
    s.draw();
    mv::test::TempFolder folder("morvanta-node-shot-");
    const std::string path = folder.file("frame.png");
    // Stops the test when saving fails, since file_size throws for a file that does not exist.
    ASSERT_TRUE(s.device->saveFrame(path));
    EXPECT_GT(std::filesystem::file_size(path), 100u);
}

TEST(NodeScreenshot, AQuarterTurnKeepsTheTextureTheRightWayRound) {
    for (float rotation : {90.0f, -90.0f, 180.0f}) {
        Screen s;
        // Left half red, right half blue.
        std::vector<uint8_t> pixels(40 * 20 * 4);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 40; ++x) {
                uint8_t* p = &pixels[static_cast<size_t>((y * 40 + x) * 4)];
                p[0] = x < 20 ? 255 : 0;
                p[2] = x < 20 ? 0 : 255;
                p[1] = 0;
                p[3] = 255;
            }
        Sprite* sprite = Sprite::createWithTexture(
            Texture::create(s.device->createTexture(40, 20, pixels.data()), ""));
        // Scaled to 160 × 80, the sprite reaches 80 from its centre along its length, so points 50
        // away fall well inside one coloured half.
        sprite->setScale(4);
        sprite->setPosition(200, 150);
        sprite->setRotation(rotation);
        s.scene->addChild(sprite);
        s.draw();
        // Clockwise 90: the right (blue) half points down; -90: up; 180: left.
        Vec2 blueAt = rotation == 90.0f    ? Vec2(200, 100)
                      : rotation == -90.0f ? Vec2(200, 200)
                                           : Vec2(150, 150);
        // Mirrors the blue point through the centre (200, 150): blue at (200, 100) puts red at
        // (200, 200).
        Vec2 redAt = Vec2(400, 300) - blueAt;
        EXPECT_TRUE(near(s.at(blueAt.x, blueAt.y), kBlue)) << rotation;
        EXPECT_TRUE(near(s.at(redAt.x, redAt.y), kRed)) << rotation;
    }
}

TEST(NodeScreenshot, AFullScreenPictureDrawsAtTheUsualWindowSizes) {
    // Large triangles once crashed the software rasteriser at these sizes.
    for (Size frame : {Size(1280, 720), Size(1920, 1080), Size(1080, 2340)}) {
        test::EngineTestHarness harness(frame);
        auto d = SdlRenderDevice::createHeadless(static_cast<int>(frame.width),
                                                 static_cast<int>(frame.height));
        SdlRenderDevice* device = d.get();
        Director::getInstance().setRenderView(RenderView::createWithDevice("big", std::move(d)));
        Scene* scene = Scene::create();
        // Fills every byte with 200, alpha included; the loop then overwrites each fourth byte,
        // starting at index 3.
        std::vector<uint8_t> pixels(1920 * 1080 * 4, 200);
        for (size_t i = 3; i < pixels.size(); i += 4)
            pixels[i] = 255;  // opaque
        Sprite* picture = Sprite::createWithTexture(
            Texture::create(device->createTexture(1920, 1080, pixels.data()), ""));
        // Each axis has its own factor, so the picture fills the frame even when the shape
        // differs: 1080 × 2340 needs 0.5625 across and about 2.17 down.
        picture->setScale(frame.width / 1920, frame.height / 1080);
        picture->setPosition(frame.width / 2, frame.height / 2);
        scene->addChild(picture);
        harness.run(scene);
        Director::getInstance().drawFrame();
        Color4B c;
        // Reads opposite corners in device coordinates, without the flip in Screen::at, to show
        // that the picture reaches both ends of the frame.
        ASSERT_TRUE(device->readPixel(static_cast<int>(frame.width) - 1,
                                      static_cast<int>(frame.height) - 1, c));
        EXPECT_NEAR(c.r, 200, 4);
        ASSERT_TRUE(device->readPixel(0, 0, c));
        EXPECT_NEAR(c.r, 200, 4);
    }
}
