// The rewarded-video offer: the panel, its outline, and the rewards.

#include "ShopFixture.h"
#include "base/SharedValues.h"
#include "core/menus/MenuItemLabel.h"
#include "core/nodes/ClippingNode.h"
#include "core/nodes/DrawNode.h"
#include "core/nodes/LayerGradient.h"
#include "platform/RewardEntry.h"
#include "screens/HelloWorld.h"

using namespace screens_test;

namespace {

// Opens the shop with chosen settings, taps its video offer and checks the panel that appears,
// then calls rewardPlayerAndroid directly to check what a reward brings. The constructor installs
// the reward entry before a test body runs, and the destructor sets an empty handler so that none
// outlives its test. panel() searches the shop afresh on each call, and its null result is how the
// tests see that the panel has closed. The last tests need no shop: they check SetupScene's
// outline, curve and mask helpers on their own.
class OfferPanelTest : public ShopFixture {
  protected:
    OfferPanelTest() { SetupScene::installRewardEntry(); }
    ~OfferPanelTest() override { setRewardHandler({}); }

    mv::ClippingNode* panel() const {
        return dynamic_cast<mv::ClippingNode*>(shop->getChildByTag(SetupScene::kOfferPanelTag));
    }
    // Goes from the panel to its gradient and on to the gradient's menu, so the panel must be
    // open. Item 0 is watch and item 1 is close; a hidden item is still in the list, so visibility
    // has to be checked apart from the count.
    std::vector<mv::MenuItem*> panelItems() const {
        auto* gradient = firstChildOfType<mv::LayerGradient>(panel());
        return childrenOfType<mv::MenuItem>(firstChildOfType<mv::Menu>(gradient));
    }
};

TEST_F(OfferPanelTest, OpensCentredWithTwoItemsAndDisablesTheShop) {
    openShop({5});
    tapButton(VideoOffer);
    mv::ClippingNode* root = panel();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->getLocalZOrder(), 15);
    // A 1280x720 panel centred on a 1920x1080 screen: (1920 - 1280) / 2 = 320 and (1080 - 720) / 2
    // = 180.
    EXPECT_EQ(root->getPosition(), mv::Vec2(320, 180));
    EXPECT_NE(dynamic_cast<mv::DrawNode*>(root->getStencil()), nullptr);
    auto* gradient = firstChildOfType<mv::LayerGradient>(root);
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->getContentSize(), mv::Size(1280, 720));
    EXPECT_EQ(gradient->getStartColor(), (mv::Color4B{0, 255, 255, 245}));
    EXPECT_EQ(gradient->getEndColor(), (mv::Color4B{128, 128, 128, 245}));
    EXPECT_FALSE(menu()->isEnabled());

    auto items = panelItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_TRUE(items[0]->isVisible());
    EXPECT_EQ(items[0]->getPosition(), mv::Vec2(640, 360));
    EXPECT_NEAR(shownHeight(items[0]), 1080.0f / 19, 0.01f);
    // Item positions count from the panel's own corner: 1024 is 0.8 of its width, 120 a sixth of
    // its height.
    EXPECT_NEAR(items[1]->getPositionX(), 1024.0f, 0.01f);
    EXPECT_NEAR(items[1]->getPositionY(), 120.0f, 0.01f);
    EXPECT_NEAR(shownHeight(items[1]), 60.0f, 0.01f);
    EXPECT_EQ(dynamic_cast<mv::MenuItemLabel*>(items[1])->getLabel()->getString(), "Close");
}

TEST_F(OfferPanelTest, ClosingLeavesEverythingAsBefore) {
    openShop({15});
    // Taken before the panel opens, to compare button by button once it has closed.
    const std::vector<bool> before = enabled();
    tapButton(VideoOffer);
    tapButton(Exit);  // the shop menu takes no taps while the panel is open
    ASSERT_EQ(runningLayer<SetupScene>(), shop);
    h.tap(panel()->convertToWorldSpace(mv::Vec2(1024, 120)));
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(menu()->isEnabled());
    EXPECT_EQ(enabled(), before);
    EXPECT_EQ(_coins, 15);
    EXPECT_EQ(activity->calls["showRewarded"], 0);
}

TEST_F(OfferPanelTest, WatchAsksForTheVideoAndClosesAtOnce) {
    openShop({0});
    tapButton(VideoOffer);
    // The watch item sits at (640, 360) in the panel, so the panel's offset is added to get the
    // screen point.
    h.tap(mv::Vec2(320 + 640, 180 + 360));
    EXPECT_EQ(activity->calls["showRewarded"], 1);
    EXPECT_EQ(panel(), nullptr);
    EXPECT_TRUE(menu()->isEnabled());
    EXPECT_EQ(_coins, 0) << "coins come only with the reward";
}

TEST_F(OfferPanelTest, WatchItemHiddenWhenNoVideoIsReadyAtOpening) {
    openShop({0});
    // Changed after the shop is built but before the tap, so the item can only be hidden if
    // readiness is asked for when the panel opens.
    activity->rewardedReady = false;
    tapButton(VideoOffer);
    auto items = panelItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_FALSE(items[0]->isVisible());
    EXPECT_TRUE(items[1]->isVisible());
}

TEST_F(OfferPanelTest, RewardsMakeItemsAffordable) {
    struct Case {
        const char* name;
        ShopSettings settings;
        int coinsAfter;
        std::vector<bool> enabled;  // model 2, model 3, radar
    };
    // Each reward adds 5 coins. From 15 the balance becomes 20, still short of the radar's 30;
    // from 25 it reaches 30 and the radar is enabled. Model 3 also needs model 2 to be owned,
    // which is why it stays disabled even at the int maximum.
    const Case cases[] = {
        {"25 without radar", {25, true}, 30, {true, true, true}},
        {"15, model 2 not owned", {15}, 20, {true, false, false}},
        {"5", {5}, 10, {true, false, false}},
        {"15, model 2 owned", {15, true}, 20, {true, true, false}},
        {"radar owned", {25, true, true, true}, 30, {true, true, true}},
        // A balance at the int maximum stays there instead of wrapping negative.
        {"at the maximum", {2147483645}, 2147483647, {true, false, true}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openShop(c.settings);
        // Starts logging only after openShop, so the exact list below holds the reward's own
        // events: one write of the coins, then one flush.
        SettingsLog log;
        rewardPlayerAndroid();
        EXPECT_EQ(_coins, c.coinsAfter);
        EXPECT_EQ(enabled(), c.enabled);
        EXPECT_EQ(log.events,
                  (std::vector<std::string>{"coins=" + std::to_string(c.coinsAfter), "flush"}));
        mv::Label* label = balance();
        EXPECT_EQ(label->getString(), std::to_string(c.coinsAfter));
        mv::Sprite* icon = coinIcon();
        // The label is placed by its centre, so its x must move with the width of the number: half
        // the label plus one icon width to the right of the icon.
        EXPECT_NEAR(label->getPositionX(),
                    icon->getPositionX() + shownWidth(label) / 2 + shownWidth(icon), 0.01f);
    }
    // The balance becomes 20, enough for model 3 in the table above when model 2 is owned. Here it
    // is not, so the lock stays.
    openShop({15});
    rewardPlayerAndroid();
    EXPECT_TRUE(locked());
}

TEST_F(OfferPanelTest, TwoRewardsInARow) {
    openShop({0});
    rewardPlayerAndroid();
    rewardPlayerAndroid();
    EXPECT_EQ(_coins, 10);
    EXPECT_EQ(mv::SettingsStore::shared().getInt("coins"), 10);
    EXPECT_EQ(h.audio().playsOf("coin2.wav"), 2);

    // The last setting turns the sound off. Two plays were counted above, so the 0 also needs
    // openShop to start the audio record afresh.
    openShop({0, false, false, false, 1, false});
    rewardPlayerAndroid();
    EXPECT_EQ(h.audio().playsOf("coin2.wav"), 0);
}

TEST_F(OfferPanelTest, ARewardWhileThePanelIsOpenCounts) {
    openShop({0});
    tapButton(VideoOffer);
    rewardPlayerAndroid();
    EXPECT_EQ(_coins, 5);
    EXPECT_NE(panel(), nullptr);
}

TEST_F(OfferPanelTest, ARewardWithoutARunningShopIsDropped) {
    // The store and _coins start at the same 12, so a change to either one would show.
    mv::SettingsStore::shared().setInt("coins", 12);
    _coins = 12;
    h.run(HelloWorld::createScene());
    SettingsLog log;
    rewardPlayerAndroid();
    EXPECT_TRUE(log.events.empty());
    EXPECT_EQ(_coins, 12);
    EXPECT_EQ(mv::SettingsStore::shared().getInt("coins"), 12);
}

TEST(RoundedRectOutline, SixtyFivePointsClosedAtTheFirstCorner) {
    const mv::Size size(1280, 720);
    auto points = SetupScene::roundedRectOutline(size, 60, 16);
    // Four corners of 16 points each, plus one point that repeats the first: 4 * 16 + 1 = 65.
    ASSERT_EQ(points.size(), 65u);
    EXPECT_EQ(points.front(), mv::Vec2(0, 60));
    EXPECT_EQ(points.back(), points.front());
    struct Corner {
        size_t index;
        mv::Vec2 start;
    };
    // Corner k begins at index 16 * k, one radius of 60 away from the rectangle's corner: the
    // second at x = 1280 - 60 = 1220, the third at y = 720 - 60 = 660.
    for (const Corner& c :
         {Corner{16, {1220, 0}}, Corner{32, {1280, 660}}, Corner{48, {60, 720}}}) {
        EXPECT_NEAR(points[c.index].x, c.start.x, 1e-3f) << c.index;
        EXPECT_NEAR(points[c.index].y, c.start.y, 1e-3f) << c.index;
    }
    for (const mv::Vec2& p : points) {
        EXPECT_GE(p.x, 0.0f);
        EXPECT_LE(p.x, 1280.0f);
        EXPECT_GE(p.y, 0.0f);
        EXPECT_LE(p.y, 720.0f);
    }
    // The last point of a corner stops short of its end: t never reaches 1.
    EXPECT_GT(points[15].x, 0.0f);
    EXPECT_LT(points[15].x, 60.0f);
    EXPECT_GT(points[15].y, 0.0f);
}

TEST(RoundedRectOutline, NoSegmentsLeavesOnlyTheClosingPoint) {
    // With 0 segments the corners write nothing, and the closing point (0, radius) is all that is
    // left.
    auto points = SetupScene::roundedRectOutline(mv::Size(100, 50), 10, 0);
    EXPECT_EQ(points, (std::vector<mv::Vec2>{{0, 10}}));
}

TEST(CubicBezier, WritesItsSegmentsFromTheStartIndexWithoutGrowing) {
    std::vector<mv::Vec2> points(4, mv::Vec2(-1, -1));
    // Two segments give t = 0 and t = 0.5, written to indexes 1 and 2. At t = 0.5 the two control
    // points at 8 weigh 0.375 + 0.125, which makes 4. The end point, t = 1, is not written, so
    // index 3 keeps its -1.
    SetupScene::appendCubicBezier(1, points, {0, 0}, {0, 0}, {8, 8}, {8, 8}, 2);
    EXPECT_EQ(points[0], mv::Vec2(-1, -1));
    EXPECT_EQ(points[1], mv::Vec2(0, 0));
    EXPECT_EQ(points[2], mv::Vec2(4, 4));
    EXPECT_EQ(points[3], mv::Vec2(-1, -1));

    // Five points from index 3 would need 8 places. The vector keeps its 4, so only the first
    // point is stored.
    SetupScene::appendCubicBezier(3, points, {1, 1}, {1, 1}, {1, 1}, {1, 1}, 5);
    EXPECT_EQ(points.size(), 4u);
    EXPECT_EQ(points[3], mv::Vec2(1, 1));
    SetupScene::appendCubicBezier(0, points, {9, 9}, {9, 9}, {9, 9}, {9, 9}, 0);
    EXPECT_EQ(points[0], mv::Vec2(-1, -1));
}

TEST(RoundedRectMask, StencilFillsTheOutline) {
    mv::test::EngineTestHarness h;
    mv::ClippingNode* mask = SetupScene::createRoundedRectMaskNode(mv::Size(200, 100), 20, 4);
    ASSERT_NE(mask, nullptr);
    auto* stencil = dynamic_cast<mv::DrawNode*>(mask->getStencil());
    ASSERT_NE(stencil, nullptr);
    EXPECT_FALSE(stencil->getTriangles().empty());
}

}  // namespace
