#pragma once
// The shop: the coin balance, three hero models, the radar, the rewarded-video
// offer and an exit button. Purchases and selections are stored at once.

#include <array>
#include <vector>

#include "core/base/Geometry.h"
#include "core/nodes/Layer.h"
#include "screens/ShopRules.h"

namespace mv {
class ClippingNode;
class Label;
class Menu;
class MenuItem;
class MenuItemImage;
class Scene;
class Sprite;
}  // namespace mv

/// The shop layer, tag 33 in its scene; pushed over the main menu.
class SetupScene : public mv::Layer {
  public:
    /// Tag of the shop layer in its scene, and of the lock on model 3's button.
    static constexpr int kTag = 33;
    /// Tag of the rewarded-video offer panel in the shop layer.
    static constexpr int kOfferPanelTag = 2;
    /// Corner radius of the offer panel's rounded outline.
    static constexpr float kOfferPanelRadius = 60.0f;
    /// Coins credited for one watched rewarded video.
    static constexpr int kReward = 5;
    /// Prices of model 2, model 3 and the radar.
    static constexpr int kTank2Price = 10;
    static constexpr int kTank3Price = 20;
    static constexpr int kRadarPrice = 30;
    /// Seconds the selector takes to move under a newly selected model.
    static constexpr float kSelectorMoveDuration = 0.2f;

    /// A new scene holding one shop layer under tag 33.
    static mv::Scene* createScene();
    /// A new, autoreleased shop layer; null when the base layer fails.
    static SetupScene* create();
    /// Builds the shop from the stored settings.
    bool init() override;
    ~SetupScene() override = default;

    /// Exit button: back to the main menu below.
    void OpenMain(mv::Ref* sender);
    /// Model 1: selects it.
    void tank1Callback(mv::Ref* sender);
    /// Model 2: buys it when not owned, then selects it.
    void tank2Callback(mv::Ref* sender);
    /// Model 3: buys it when not owned, then selects it.
    void tank3Callback(mv::Ref* sender);
    /// Radar: buys it when not owned.
    void armorCallback(mv::Ref* sender);
    /// Video-offer button: opens the offer panel.
    void rewardedVideoCallback(mv::Ref* sender);
    /// Watch item of the panel: asks for the video and closes the panel.
    void showRewardedVideo(mv::Ref* sender);
    /// Close item of the panel: closes it.
    void closeLayer(mv::Ref* sender);
    /// Credits one reward: +5 coins, the buttons that become affordable, the label, the store.
    void rewardPlayer();

    /// A clipping node whose stencil is the filled rounded rectangle of `size`
    /// with its lower left corner at (0, 0).
    static mv::ClippingNode* createRoundedRectMaskNode(mv::Size size, float radius, int segments);
    /// The closed outline of that rounded rectangle: 4 × segments + 1 points.
    static std::vector<mv::Vec2> roundedRectOutline(mv::Size size, float radius, int segments);
    /// Writes `segments` points of a cubic Bézier curve into `points` from `start` on
    /// (the list is not grown).
    static void appendCubicBezier(int start, std::vector<mv::Vec2>& points, mv::Vec2 p0,
                                  mv::Vec2 p1, mv::Vec2 p2, mv::Vec2 p3, unsigned segments);

    /// Makes rewards earned through the activity credit the running shop.
    static void installRewardEntry();
    /// Credits one reward to the running shop; nothing when no shop is running.
    static void rewardRunningShop();

  private:
    SetupScene() = default;
    void loadSettings();
    void addBalance();
    void addButtons();
    void addSelector();
    void placeBalanceLabel();
    void showBalance();
    void select(int model, mv::MenuItem* button);
    mv::MenuItemImage* makeItem(const char* normal, const char* selected, const char* disabled,
                                float height, void (SetupScene::*handler)(mv::Ref*));
    mv::Layer* makePriceTag(mv::MenuItem* button);
    void fillPriceTag(mv::Layer* tag, int price);
    void putBoughtMark(mv::Layer* tag, mv::MenuItem* button);

    /// The products on sale, in the order of their buttons.
    enum Product { kModel1, kModel2, kModel3, kRadar, kProductCount };
    /// The members that show and hold a product: its button, its tag (null:
    /// none) and its owned copy (null: always owned).
    struct ProductParts {
        mv::MenuItemImage* SetupScene::*item;
        mv::Layer* SetupScene::*priceTag;
        bool SetupScene::*owned;
    };
    /// A product's button pictures; the lock (null: none) shows while it waits
    /// for its prerequisite.
    struct ProductPictures {
        const char* normal;
        const char* selected;
        const char* disabled;
        const char* lock;
    };
    /// One row of the product table.
    struct ProductRow {
        ProductParts parts;
        ProductPictures pictures;
        void (SetupScene::*handler)(mv::Ref*);
        ShopRules::Product product;
    };
    static const ProductRow kProducts[kProductCount];

    bool owns(int product) const;
    ShopRules::Look lookOf(int product) const;
    void refreshProducts();
    void showLock(int product, bool shown);
    void showTag(int product, ShopRules::Tag tag);
    void tapProduct(int product);
    void buy(int product);
    void claim(int product);
    void closeOfferPanel();

    mv::Label* _coinsLabel = nullptr;
    mv::Sprite* _coinIcon = nullptr;
    mv::Menu* _menu = nullptr;
    mv::MenuItemImage* _exitItem = nullptr;
    mv::MenuItemImage* _videoOfferItem = nullptr;
    mv::MenuItemImage* _tank1Item = nullptr;
    mv::MenuItemImage* _tank2Item = nullptr;
    mv::MenuItemImage* _tank3Item = nullptr;
    mv::MenuItemImage* _armorItem = nullptr;
    mv::Layer* _tank2PriceTag = nullptr;
    mv::Layer* _tank3PriceTag = nullptr;
    mv::Layer* _armorPriceTag = nullptr;
    mv::Sprite* _selector = nullptr;
    bool _soundOn = false;
    bool _tank2Owned = false;
    bool _tank3Owned = false;
    int _tank = 0;
    bool _radarOwned = false;
    /// The look each product's button was last given; a refresh changes only what differs.
    std::array<ShopRules::Look, kProductCount> _shown{};
};
