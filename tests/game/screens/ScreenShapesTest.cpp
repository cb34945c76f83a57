// Every screen on the five screen shapes players have: nothing the player
// needs lies under the stand-in banner, and every language's texts fit the
// rewarded-video offer. Measured from the built nodes, not from screenshots.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AdOverlay.h"
#include "EngineTestHarness.h"
#include "ScreenTestSupport.h"
#include "base/SharedValues.h"
#include "core/menus/Menu.h"
#include "core/menus/MenuItem.h"
#include "core/menus/MenuItemLabel.h"
#include "core/nodes/Label.h"
#include "core/nodes/LayerColor.h"
#include "core/nodes/LayerGradient.h"
#include "core/nodes/Sprite.h"
#include "figures/Enemy.h"
#include "hud/HudLayer.h"
#include "level/GuideTexts.h"
#include "level/PausePanel.h"
#include "level/PlayerGuide.h"
#include "platform/LocalizedString.h"
#include "screens/GameOverScene.h"
#include "screens/HelloWorld.h"
#include "screens/LevelSelectScene.h"
#include "screens/ScreenLayout.h"
#include "screens/SetupScene.h"
#include "sdl/SdlRenderDevice.h"
#include "system/Platform.h"

using namespace screens_test;

namespace {

/// The most the background's brightness may vary under one button.
constexpr int kCalmRange = 40;

// In each test one of these sizes serves as both the window and the design resolution, so one node
// unit is one pixel. The last shape is upright, 1080 wide, and there width is the scarce
// direction.
const std::vector<mv::Size> kShapes = {
    {1280, 720}, {1920, 1080}, {2340, 1080}, {1024, 768}, {1080, 1920}};

/// One language code per shipped language file.
const std::vector<std::string> kLanguages = {"en", "lt", "de", "it", "ru", "pl", "fr",
                                             "es", "pt", "nb", "ja", "ko", "zh", "tw"};

// Turns 1280 by 720 into "1280x720". The result ends up in test names, where gtest allows only
// letters, digits and underscores and wants each name once, so two shapes must not share the same
// whole numbers.
std::string shapeName(const mv::Size& s) {
    return std::to_string(static_cast<int>(s.width)) + "x" +
           std::to_string(static_cast<int>(s.height));
}

/// The rectangle a node covers on screen.
mv::Rect worldRect(const mv::Node* node) {
    // Takes two opposite corners to world space and orders them afterwards. A mirrored node can
    // give a.x = 100 and b.x = 60; min and abs turn that into a left edge of 60 and a width of 40,
    // so the overlap tests can rely on positive sizes.
    const mv::Size size = node->getContentSize();
    const mv::Vec2 a = node->convertToWorldSpace(mv::Vec2(0, 0));
    const mv::Vec2 b = node->convertToWorldSpace(mv::Vec2(size.width, size.height));
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

bool shownOnScreen(const mv::Node* node) {
    // A node's own flag is not enough: a hidden ancestor hides it too, so the walk goes from the
    // node up to the root.
    for (const mv::Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return true;
}

/// What the player needs to see or tap: every visible menu item, label and
/// picture under `root`, except full-screen backgrounds.
void collectParts(const mv::Node* root, const mv::Size& screen, std::vector<const mv::Node*>& out) {
    for (const mv::Node* child : root->getChildren()) {
        // Menus and layers are no parts themselves; the recursion goes through them to the items,
        // labels and sprites inside. The walk is depth first in child order, and the guide test
        // relies on that order for its zombies and its title.
        const bool part = dynamic_cast<const mv::MenuItem*>(child) != nullptr ||
                          dynamic_cast<const mv::Label*>(child) != nullptr ||
                          dynamic_cast<const mv::Sprite*>(child) != nullptr;
        const mv::Rect rect = worldRect(child);
        // Both sides must reach the screen's size. On 1920 x 1080 a 1920 x 1080 sprite is a
        // backdrop, but a strip of 1920 x 80 is still a part. The children of a backdrop are still
        // visited below.
        const bool backdrop = rect.size.width >= screen.width && rect.size.height >= screen.height;
        if (part && !backdrop && shownOnScreen(child)) {
            out.push_back(child);
            continue;  // a part's own children lie within it
        }
        collectParts(child, screen, out);
    }
}

/// Describes the parts that the banner covers ("" when none); `count`
/// receives the number of parts looked at.
std::string partsUnderBanner(const mv::Node* root, const mv::Size& screen, size_t& count) {
    const mv::Rect banner = morvanta::desktop::AdOverlay::bannerRect(screen);
    std::vector<const mv::Node*> parts;
    collectParts(root, screen, parts);
    // An empty result alone does not tell a clear screen from one with nothing on it, so the
    // caller also checks this number.
    count = parts.size();
    std::string covered;
    for (const mv::Node* part : parts) {
        // Each covered part adds its lower left corner and size to the text, so a failed
        // comparison with "" prints where the offending parts lie.
        const mv::Rect r = worldRect(part);
        // Touching edges do not count: a part may end where the banner begins.
        const bool overlaps = r.minX() < banner.maxX() && banner.minX() < r.maxX() &&
                              r.minY() < banner.maxY() && banner.minY() < r.maxY();
        if (overlaps) {
            covered += " [" + std::to_string(r.minX()) + "," + std::to_string(r.minY()) + " " +
                       std::to_string(r.size.width) + "x" + std::to_string(r.size.height) + "]";
        }
    }
    return covered;
}

/// True when `point` lies inside the rounded rectangle of `box` with the
/// offer panel's corner radius, kept `padding` from its straight edges.
bool insideRoundedShape(mv::Vec2 point, mv::Size box, float padding) {
    const float r = SetupScene::kOfferPanelRadius;
    // Cheap test against the straight edges. It cannot judge the corners, where a point may keep
    // its distance from both edges and still lie outside the arc.
    if (point.x < padding || point.x > box.width - padding || point.y < padding ||
        point.y > box.height - padding) {
        return false;
    }
    // Finds the nearest point of the inner box that lies r inside each edge; in a corner this is
    // the arc's centre. With r = 20, padding 4 and a 200 x 100 box, (5,5) clamps to (20,20), which
    // is 21.2 away and more than 16, so it is outside. (10,50) clamps to (20,50), 10 away, and is
    // inside. The box must be at least 2r wide and high, since std::clamp needs its lower bound
    // not above its upper one.
    const float cx = std::clamp(point.x, r, box.width - r);
    const float cy = std::clamp(point.y, r, box.height - r);
    return (point - mv::Vec2(cx, cy)).length() <= r - padding;
}

/// True when all of `rect` shows through the offer panel's rounded mask, with
/// a small margin so that no letter touches the edge.
bool insideRoundedPanel(const mv::Rect& rect, mv::Size box) {
    // The margin grows with the panel: a box 600 wide keeps 12 units free on every side.
    const float padding = box.width * 0.02f;
    // Testing four corners is enough because the rounded shape is convex: when the corners are
    // inside, so is everything between them.
    for (const mv::Vec2 corner :
         {rect.origin, mv::Vec2(rect.maxX(), rect.minY()), mv::Vec2(rect.minX(), rect.maxY()),
          mv::Vec2(rect.maxX(), rect.maxY())}) {
        if (!insideRoundedShape(corner, box, padding)) {
            return false;
        }
    }
    return true;
}

// Runs every test once per shape. The harness and the view both take their size from the
// parameter, and each screen is built on a director that was reset just before.
class ScreenShapesTest : public ::testing::TestWithParam<mv::Size> {
  protected:
    ScreenShapesTest() : h(GetParam()) {
        // Texts are measured as the game renders them, with the real fonts.
        const mv::Size shape = GetParam();
        auto device = mv::SdlRenderDevice::createHeadless(static_cast<int>(shape.width),
                                                          static_cast<int>(shape.height));
        // Without a device the harness's own view stays in place. The tests that read pixels or
        // measure the offer texts therefore check the device's type first and fail there, not
        // later with misleading numbers.
        if (device != nullptr) {
            auto* view = mv::RenderView::createWithDevice("shapes", std::move(device));
            // Design size and device size are equal, so nothing is scaled or cropped and the
            // background test can use node coordinates as pixel positions.
            view->setDesignResolutionSize(shape.width, shape.height,
                                          mv::ResolutionPolicy::NoBorder);
            mv::Director::getInstance().setRenderView(view);
        }
    }
    ~ScreenShapesTest() override {
        // The language code and the text cache are shared by the whole process and outlive the
        // fixture. Without this step, later tests would start with the last language of the list.
        mv::Platform::setLanguageCode("");
        PurgeLocalizedStringCache();
    }

    /// Runs the scene that `make` builds on a freshly reset director.
    mv::Node* runScene(const std::function<mv::Scene*()>& make) {
        // The reset has to come before make(), as it drops every scene. Nodes from an earlier call
        // must not be used after this point; callers keep rectangles or strings instead.
        restartDirector();
        h.run(make());
        return mv::Director::getInstance().getRunningScene();
    }
    SetupScene* runShop(int coins) {
        // The balance is stored before the scene is created, because the shop is built from the
        // stored settings. The result is null when the tagged child is not a SetupScene.
        mv::SettingsStore::shared().setInt("coins", coins);
        mv::Node* scene = runScene(&SetupScene::createScene);
        return dynamic_cast<SetupScene*>(scene->getChildByTag(SetupScene::kTag));
    }

    /// A screen to build, and whether it lies on the menu background.
    struct Screen {
        const char* name;
        // Builds the screen only when called. Each call replaces the scene before it, so one
        // screen has to be examined before the next is built.
        std::function<mv::Node*()> build;
        // False for the screens whose parts are not judged against the menu background; the
        // calmness test skips them.
        bool onBackground;
    };
    /// Every screen with its buttons, counters and labels, built from settings that
    /// give the longest numbers.
    std::vector<Screen> screens() {
        const mv::Size screen = GetParam();
        mv::SettingsStore& store = mv::SettingsStore::shared();
        store.setInt("level", 3);
        store.setInt("unlocked", 5);
        store.setInt("coinsCollected", 12345);
        return {
            {"main menu", [this] { return runScene(&HelloWorld::createScene); }, true},
            {"level select", [this] { return runScene(&LevelSelectScene::createScene); }, true},
            {"shop", [this] { return static_cast<mv::Node*>(runShop(35)); }, true},
            {"offer panel",
             [this] {
                 // The callback opens the offer on top of the shop. The whole shop is returned, so
                 // the buttons behind the panel are examined along with it.
                 SetupScene* shop = runShop(99999);
                 shop->rewardedVideoCallback(nullptr);
                 return static_cast<mv::Node*>(shop);
             },
             false},
            {"result, won",
             [this] {
                 // Both result screens read the same key, so it is written at build time. Written
                 // while the list is put together, the last value would hold for both.
                 mv::SettingsStore::shared().setBool("won", true);
                 return runScene(&GameOverScene::createScene);
             },
             true},
            {"result, lost",
             [this] {
                 mv::SettingsStore::shared().setBool("won", false);
                 return runScene(&GameOverScene::createScene);
             },
             true},
            {"pause panel",
             [this, screen] {
                 // The level is made exactly as large as the view and the view is centred on it,
                 // so the panel is laid out for the plain screen rectangle.
                 PausePanel::Content content;
                 content.visible = screen;
                 content.viewCentre = mv::Vec2(screen.width / 2, screen.height / 2);
                 content.levelSize = screen;
                 content.killed = 28;
                 content.total = 32;
                 content.coins = 999;
                 return runScene([content] {
                     mv::Scene* scene = mv::Scene::create();
                     scene->addChild(PausePanel::create(content, {}));
                     return scene;
                 });
             },
             false},
            {"level display",
             [this] {
                 return runScene([] {
                     HudLayer* hud = HudLayer::create();
                     // The counters are filled through the same update methods that report
                     // changes, with three digits of coins and two-digit kill numbers, so the
                     // labels are measured at a realistic width.
                     hud->numCollectedChanged(999);
                     hud->enemyKilled(28, 32);
                     mv::Scene* scene = mv::Scene::create();
                     scene->addChild(hud);
                     return scene;
                 });
             },
             false},
        };
    }

    mv::test::EngineTestHarness h;
    InstalledActivity activity;
};

TEST_P(ScreenShapesTest, TheBannerCoversNoButtonCounterOrLabelOfAnyScreen) {
    const mv::Size screen = GetParam();
    for (const Screen& s : screens()) {
        SCOPED_TRACE(s.name);
        mv::Node* root = s.build();
        ASSERT_NE(root, nullptr);
        size_t parts = 0;
        EXPECT_EQ(partsUnderBanner(root, screen, parts), "");
        // Guards the check above, which an empty screen would pass. Both are EXPECT, so one bad
        // screen does not keep the others from being examined.
        EXPECT_GE(parts, 3u) << "the screen was not built";
    }
}

/// Brightness of a pixel, 0 to 255.
int luminance(const mv::Color4B& c) {
    // The weights add up to 1000, so white gives 255 and pure green 587 * 255 / 1000 = 149. The
    // channels are promoted to int before the product, so nothing overflows.
    return (299 * c.r + 587 * c.g + 114 * c.b) / 1000;
}

// Works in two passes: first it gathers where the parts of all background screens lie, then it
// draws the background alone and samples it at those places. Drawn with the screens, the buttons
// would hide what is to be measured.
TEST_P(ScreenShapesTest, TheBackgroundIsCalmUnderEveryButtonAndLabel) {
    const mv::Size screen = GetParam();
    auto* device =
        dynamic_cast<mv::SdlRenderDevice*>(&mv::Director::getInstance().getRenderDevice());
    ASSERT_NE(device, nullptr);
    std::vector<mv::Rect> spots;
    for (const Screen& s : screens()) {
        if (!s.onBackground)
            continue;
        // The nodes live only until the next build, so their rectangles are copied into `spots` at
        // once.
        std::vector<const mv::Node*> parts;
        collectParts(s.build(), screen, parts);
        for (const mv::Node* part : parts)
            spots.push_back(worldRect(part));
    }
    // With too few spots the loop below would pass while having looked at hardly anything.
    ASSERT_GT(spots.size(), 20u);
    // The background alone, as the screens stretch it.
    runScene([screen] {
        mv::Scene* scene = mv::Scene::create();
        ScreenLayout::addBackground(scene, screen);
        return scene;
    });
    // Running the scene puts no pixels on the device; readPixel needs a drawn frame.
    mv::Director::getInstance().drawFrame();
    constexpr int kGrid = 12;
    for (const mv::Rect& spot : spots) {
        std::vector<int> values;
        for (int i = 0; i < kGrid; ++i) {
            for (int j = 0; j < kGrid; ++j) {
                // Samples the middle of each of 12 x 12 cells, never the very edge. A spot at x =
                // 100 that is 120 wide is read at 105, 115 and so on up to 215.
                const float x = spot.minX() + spot.size.width * (i + 0.5f) / kGrid;
                const float y = spot.minY() + spot.size.height * (j + 0.5f) / kGrid;
                mv::Color4B c;
                // Nodes count y from the bottom and pixels from the top: on a 1080 high screen y =
                // 700.5 becomes row 379. Samples that cannot be read are left out.
                if (device->readPixel(static_cast<int>(x), static_cast<int>(screen.height - y), c))
                    values.push_back(luminance(c));
            }
        }
        // Must stay ahead of minmax_element, whose results are dereferenced and would point past
        // the end of an empty list.
        ASSERT_FALSE(values.empty());
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        // Calm: no figure, edge or title under a button; mid-dark, so white icons
        // with dark outlines and black digits both read on it.
        EXPECT_LE(*high - *low, kCalmRange)
            << "busy background under " << spot.minX() << "," << spot.minY() << " "
            << spot.size.width << "x" << spot.size.height;
        // The spread and the two limits catch different things. A flat white area has no spread
        // but breaks the upper limit, while values from 60 to 110 keep both limits and fail on
        // their spread of 50.
        EXPECT_GE(*low, 40);
        EXPECT_LE(*high, 170);
    }
}

TEST_P(ScreenShapesTest, EveryLanguagesTextsFitTheOfferPanel) {
    ASSERT_NE(dynamic_cast<mv::SdlRenderDevice*>(&mv::Director::getInstance().getRenderDevice()),
              nullptr)
        << "texts must be measured with the real fonts";
    for (const std::string& language : kLanguages) {
        SCOPED_TRACE(language);
        mv::Platform::setLanguageCode(language);
        // Has to follow the change of language and precede the building of the shop; texts still
        // cached from the previous language would otherwise be measured again.
        PurgeLocalizedStringCache();
        SetupScene* shop = runShop(0);
        ASSERT_NE(shop, nullptr);
        shop->rewardedVideoCallback(nullptr);
        mv::Node* panel = shop->getChildByTag(SetupScene::kOfferPanelTag);
        ASSERT_NE(panel, nullptr);
        auto* gradient = firstChildOfType<mv::LayerGradient>(panel);
        ASSERT_NE(gradient, nullptr);
        auto items = childrenOfType<mv::MenuItem>(firstChildOfType<mv::Menu>(gradient));
        // The checks below use the items by index, so a missing one has to end the test here.
        ASSERT_EQ(items.size(), 2u);
        const mv::Size box = gradient->getContentSize();
        // The mask test expects coordinates counted from the panel's lower left corner. With the
        // panel at (400,200), an item at (450,260) becomes (50,60). Subtracting is enough as long
        // as the panel is drawn at scale 1.
        const mv::Vec2 panelOrigin = gradient->convertToWorldSpace(mv::Vec2(0, 0));
        for (mv::MenuItem* item : items) {
            const mv::Rect r = worldRect(item);
            // A text without width would fit any panel, so the fit check alone would miss it.
            EXPECT_GT(r.size.width, 0.0f) << "no text drawn";
            const mv::Rect inPanel(r.origin - panelOrigin, r.size);
            EXPECT_TRUE(insideRoundedPanel(inPanel, box))
                << "text cut by the panel: " << inPanel.minX() << ".." << inPanel.maxX() << " x "
                << inPanel.minY() << ".." << inPanel.maxY() << " in " << box.width << " x "
                << box.height;
        }
        // The two texts never overlap.
        const mv::Rect watch = worldRect(items[0]);
        // The menu holds the watch text first and the close text second. As y grows upwards, the
        // top of the close text must stay below the bottom of the watch text; swapping the two
        // items fails here.
        const mv::Rect close = worldRect(items[1]);
        EXPECT_LT(close.maxY(), watch.minY()) << "close text runs into the watch text";
    }
}

TEST_P(ScreenShapesTest, ThePlayersGuideFitsInEveryLanguage) {
    const mv::Size screen = GetParam();
    const mv::Rect whole(0, 0, screen.width, screen.height);
    for (const std::string& language : kLanguages) {
        SCOPED_TRACE(language);
        // Both starting values are needed: a guide that always set the flag to false would go
        // unnoticed if the flag had been false before.
        for (const bool walkingBefore : {true, false}) {
            walking = walkingBefore;
            mv::Node* root = runScene([screen, language] {
                mv::Scene* scene = mv::Scene::create();
                scene->addChild(PlayerGuide::create(screen, language));
                return scene;
            });
            EXPECT_EQ(walking, walkingBefore) << "the guide's figures touched the walk flag";
            const GuideTexts& texts = GuideTexts::forLanguage(language);
            std::vector<const mv::Node*> parts;
            collectParts(root, screen, parts);
            // Sorts the parts by type. Zombies give their kind, labels their place and text, and
            // the pictures left over are only counted. A complete guide has 30 parts: 6 zombies, 4
            // labels, 4 wares and 16 hazard pictures.
            std::vector<int> kinds;
            std::vector<mv::Rect> labels;
            std::vector<std::string> strings;
            for (const mv::Node* part : parts) {
                const mv::Rect r = worldRect(part);
                // Half a unit of slack absorbs rounding in the layout; anything further out counts
                // as off the screen.
                EXPECT_TRUE(r.minX() >= -0.5f && r.maxX() <= screen.width + 0.5f &&
                            r.minY() >= -0.5f && r.maxY() <= screen.height + 0.5f)
                    << "off the screen: " << r.minX() << ".." << r.maxX() << " x " << r.minY()
                    << ".." << r.maxY();
                if (const auto* zombie = dynamic_cast<const Enemy*>(part))
                    kinds.push_back(zombie->getID());
                if (const auto* label = dynamic_cast<const mv::Label*>(part)) {
                    EXPECT_GT(r.size.width, 0.0f) << "no text drawn";
                    // Filled in step with `strings`, so one index names the same label in both and
                    // the messages can quote the texts that meet.
                    labels.push_back(r);
                    strings.push_back(label->getString());
                }
            }
            EXPECT_EQ(kinds, (std::vector<int>{1, 2, 3, 4, 5, 6}));
            // ASSERT, because strings[0] is read right after. The title must also be the first
            // label in drawing order.
            ASSERT_EQ(strings.size(), 4u);  // title, hazards, close, and the rules' block
            EXPECT_EQ(strings[0], texts.title);
            // No text runs into another.
            for (size_t i = 0; i < labels.size(); ++i)
                for (size_t j = i + 1; j < labels.size(); ++j)
                    EXPECT_FALSE(labels[i].intersects(labels[j]))
                        << strings[i] << " meets " << strings[j];
            // Water, fire and spikes under each kind that they kill: 3 + 3 + 3 + 2 + 3 + 2.
            EXPECT_EQ(parts.size() - kinds.size() - labels.size() - 4, 16u)
                << "hazard pictures (besides the four wares)";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapesTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<mv::Size>& shape) {
                             // Gives names ending in "/1280x720" instead of a bare index, so a
                             // failure tells its shape and a filter can pick one.
                             return shapeName(shape.param);
                         });

}  // namespace

namespace {

/// Draws `picture` over a plain `ground` and reads the pixels of its middle.
std::vector<mv::Color4B> pictureOver(mv::test::EngineTestHarness& h, mv::SdlRenderDevice& device,
                                     const std::string& picture, mv::Color4B ground) {
    restartDirector();
    mv::Scene* scene = mv::Scene::create();
    scene->addChild(mv::LayerColor::create(ground, 400, 400));
    // A picture that cannot be loaded yields an empty list, which the caller treats as a failure.
    mv::Sprite* sprite = mv::Sprite::create(picture);
    if (sprite == nullptr)
        return {};
    sprite->setPosition(200, 200);
    scene->addChild(sprite, 1);
    h.run(scene);
    mv::Director::getInstance().drawFrame();
    std::vector<mv::Color4B> pixels;
    const mv::Size size = sprite->getContentSize();
    // The middle half of the picture: inside its rounded edges.
    for (float y = 200 - size.height / 4; y < 200 + size.height / 4; y += 4) {
        // Every fourth pixel is read. A picture 80 wide and centred on 200 is sampled at x = 180,
        // 184 and so on up to 216.
        for (float x = 200 - size.width / 4; x < 200 + size.width / 4; x += 4) {
            mv::Color4B c;
            EXPECT_TRUE(device.readPixel(static_cast<int>(x), static_cast<int>(400 - y), c));
            // Added even when the read failed, so that equal indexes in two runs stand for the
            // same spot of the picture.
            pixels.push_back(c);
        }
    }
    return pixels;
}

// Draws each picture over black and over white and compares pixel by pixel. An opaque picture
// looks the same both times, while one that is 90% opaque differs by about 25.
TEST(DisabledPictures, NothingShowsThroughAGreyedOutButton) {
    mv::test::EngineTestHarness h(mv::Size(400, 400));
    auto owned = mv::SdlRenderDevice::createHeadless(400, 400);
    ASSERT_NE(owned, nullptr);
    // Taken before the pointer is moved into the view. The move hands over ownership but leaves
    // the device where it is, so the reference stays good while the view keeps it.
    mv::SdlRenderDevice& device = *owned;
    auto* view = mv::RenderView::createWithDevice("disabled", std::move(owned));
    view->setDesignResolutionSize(400, 400, mv::ResolutionPolicy::NoBorder);
    mv::Director::getInstance().setRenderView(view);
    for (const char* picture :
         {"tank2Dis.png", "tank3Dis.png", "armorDis.png", "levelBtnDis.png"}) {
        SCOPED_TRACE(picture);
        const auto onBlack = pictureOver(h, device, picture, {0, 0, 0, 255});
        const auto onWhite = pictureOver(h, device, picture, {255, 255, 255, 255});
        // Two empty lists have equal sizes and no differing pixels, so a missing picture would
        // pass without this check.
        ASSERT_FALSE(onBlack.empty());
        ASSERT_EQ(onBlack.size(), onWhite.size());
        // A difference of up to 4 is put down to rounding; that admits pixels from about 98.5%
        // opacity upwards.
        int seeThrough = 0;
        for (size_t i = 0; i < onBlack.size(); ++i)
            seeThrough += std::abs(luminance(onBlack[i]) - luminance(onWhite[i])) > 4 ? 1 : 0;
        EXPECT_EQ(seeThrough, 0) << "of " << onBlack.size() << " pixels";
    }
}

}  // namespace
