/*
 * Runs the shop: four products in a row, the coin balance, a selector under the chosen model and a
 * rewarded-video offer. The table kProducts drives it, tying a product's button, flag, pictures
 * and rules together through pointers to members. A tap goes through tapProduct(), which buys,
 * selects or does both, then flushes the settings once. Coins and ownership live in members that
 * mirror the settings; after either changes, refreshProducts() must run so that locks, tags and
 * enabled states follow. Rewards arrive separately, through a handler that looks up the running
 * shop.
 */
#include "screens/SetupScene.h"

#include "base/Progress.h"
#include "base/SettingsKeys.h"
#include "base/SharedValues.h"
#include "core/actions/MoveTo.h"
#include "core/audio/AudioEngine.h"
#include "core/director/Director.h"
#include "core/menus/Menu.h"
#include "core/menus/MenuItemImage.h"
#include "core/menus/MenuItemLabel.h"
#include "core/nodes/ClippingNode.h"
#include "core/nodes/DrawNode.h"
#include "core/nodes/Label.h"
#include "core/nodes/LayerGradient.h"
#include "core/nodes/Scene.h"
#include "core/nodes/Sprite.h"
#include "platform/LocalizedString.h"
#include "platform/RewardEntry.h"
#include "platform/adsHelper.h"
#include "screens/ScreenLayout.h"
#include "storage/SettingsStore.h"

namespace {
constexpr const char* kFont = "fonts/DIGITALDREAM.ttf";
constexpr float kFontSize = 45.0f;
constexpr const char* kCoinImage = "TileGameResources/coin.png";
constexpr const char* kRewardSound = "audio/coin2.wav";
constexpr const char* kPurchaseSound = "audio/CASH1.WAV";
constexpr float kIconCorner = 25.0f;
constexpr int kSceneZ = 1;
constexpr int kIconZ = 1;
constexpr int kBalanceZ = 2;
constexpr int kLockZ = 1;
constexpr int kMenuZ = 5;
constexpr int kPriceTagZ = 7;
constexpr int kSelectorZ = 8;
constexpr int kPanelZ = 15;
// The price tag is 0.8 × 0.2 of its button, a tenth of the button's width right of centre.
constexpr float kTagWidth = 0.8f;
constexpr float kTagHeight = 0.2f;
// For a button 200 wide centred at x = 500, the tag starts at 500 - 60 = 440 and, being 160 wide,
// ends at 600, which puts its centre at 520.
constexpr float kTagLeft = 0.3f;
// A fraction of the button's height, measured down from its centre. It sets both the tag's lower
// edge and the selector's centre, so changing it moves the two together.
constexpr float kBelowButton = 0.75f;
// Control points at this fraction of the radius make a cubic close to a quarter circle.
constexpr float kCornerControl = 0.44777155f;
constexpr float kPanelRadius = SetupScene::kOfferPanelRadius;
constexpr int kPanelSegments = 16;
constexpr mv::Color4B kPanelTop{0, 255, 255, 245};
constexpr mv::Color4B kPanelBottom{128, 128, 128, 245};
constexpr mv::Color4B kWhite{255, 255, 255, 255};

mv::SettingsStore& store() {
    return mv::SettingsStore::shared();
}

// Each handler writes all its keys first and flushes once after the last,
// so that a crash never stores half a purchase.
void putInt(const char* key, int value) {
    store().setInt(key, value);
}

void putBool(const char* key, bool value) {
    store().setBool(key, value);
}

// Buttons whose pictures could not be loaded stay null, so the callers pass the pointer on without
// checking it.
void setEnabled(mv::MenuItem* item, bool enabled) {
    if (item != nullptr) {
        item->setEnabled(enabled);
    }
}

mv::Size visible() {
    return mv::Director::getInstance().getVisibleSize();
}
}  // namespace

// Model 3 waits for model 2; only the radar keeps a bought mark under it.
const SetupScene::ProductRow SetupScene::kProducts[kProductCount] = {
    {{&SetupScene::_tank1Item, nullptr, nullptr},
     {"tank1.png", "tank1Sel.png", nullptr, nullptr},
     &SetupScene::tank1Callback,
     {1, 0, nullptr, ShopRules::kNoPrerequisite, false}},
    {{&SetupScene::_tank2Item, &SetupScene::_tank2PriceTag, &SetupScene::_tank2Owned},
     {"tank2.png", "tank2Sel.png", "tank2Dis.png", nullptr},
     &SetupScene::tank2Callback,
     {2, kTank2Price, SettingsKeys::kTank2, ShopRules::kNoPrerequisite, false}},
    {{&SetupScene::_tank3Item, &SetupScene::_tank3PriceTag, &SetupScene::_tank3Owned},
     {"tank3.png", "tank3Sel.png", "tank3Dis.png", "tank3Lock.png"},
     &SetupScene::tank3Callback,
     {3, kTank3Price, SettingsKeys::kTank3, kModel2, false}},
    {{&SetupScene::_armorItem, &SetupScene::_armorPriceTag, &SetupScene::_radarOwned},
     {"armor.png", "armorSel.png", "armorDis.png", nullptr},
     &SetupScene::armorCallback,
     {ShopRules::kNoModel, kRadarPrice, SettingsKeys::kRadar, ShopRules::kNoPrerequisite, true}},
};

mv::Scene* SetupScene::createScene() {
    mv::Scene* scene = mv::Scene::create();
    if (SetupScene* layer = SetupScene::create()) {
        // The back-key handler and rewardRunningShop() find the shop by this tag among the scene's
        // direct children. Without it neither would do anything.
        layer->setTag(kTag);
        scene->addChild(layer, kSceneZ, kTag);
    }
    return scene;
}

SetupScene* SetupScene::create() {
    auto* layer = new SetupScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool SetupScene::init() {
    if (!Layer::init()) {
        return false;
    }
    ScreenLayout::onBackKeyReleased(this, [] {
        // While a transition plays the shop is not the running scene: the key waits.
        mv::Scene* running = mv::Director::getInstance().getRunningScene();
        // A tag is just a number that another scene's child may share, so the cast confirms that
        // the child really is a shop.
        if (running != nullptr && dynamic_cast<SetupScene*>(running->getChildByTag(kTag))) {
            mv::Director::getInstance().popScene();
        }
    });
    ScreenLayout::addBackground(this, visible());
    // The order from here on matters. The balance needs the loaded coins, the price tags need
    // buttons that are already scaled and placed, and the menu and the selector need the finished
    // buttons.
    loadSettings();
    addBalance();
    addButtons();
    refreshProducts();

    std::vector<mv::MenuItem*> items;
    for (mv::MenuItem* item : std::initializer_list<mv::MenuItem*>{
             _exitItem, _videoOfferItem, _tank1Item, _tank2Item, _tank3Item, _armorItem}) {
        // An item without its picture is null and is left out, so the rest of the shop still
        // works.
        if (item != nullptr) {
            items.push_back(item);
        }
    }
    _menu = mv::Menu::createWithArray(items);
    _menu->setPosition(0, 0);
    addChild(_menu, kMenuZ);

    addSelector();
    mv::AudioEngine::preload(kRewardSound);
    mv::AudioEngine::preload(kPurchaseSound);
    return true;
}

// Fills the members that the shop works on while it is open. Later changes go to the member and
// its key together, and the keys are not read again, so a new setting needs both writes.
void SetupScene::loadSettings() {
    _coins = store().getInt(SettingsKeys::kCoins);
    _soundOn = store().getBool(SettingsKeys::kSound);
    _tank2Owned = store().getBool(SettingsKeys::kTank2);
    _tank3Owned = store().getBool(SettingsKeys::kTank3);
    _tank = Progress::tank(store());
    _radarOwned = store().getBool(SettingsKeys::kRadar);
}

void SetupScene::addBalance() {
    const float h = ScreenLayout::sizeBase(visible());
    _coinIcon = mv::Sprite::create(kCoinImage);
    if (_coinIcon != nullptr) {
        ScreenLayout::scaleToHeight(_coinIcon, h / 15);
        // Puts the icon's lower left corner at (25, 25): an icon shown 40 x 40 gets its centre at
        // (45, 45).
        _coinIcon->setPosition(kIconCorner + ScreenLayout::displayedWidth(_coinIcon) / 2,
                               kIconCorner + ScreenLayout::displayedHeight(_coinIcon) / 2);
        addChild(_coinIcon, kIconZ);
    }
    _coinsLabel = mv::Label::createWithTTF(ScreenLayout::decimal(_coins), kFont, kFontSize);
    if (_coinsLabel == nullptr) {
        return;
    }
    _coinsLabel->setColor(mv::Color3B::BLACK);
    ScreenLayout::scaleToHeight(_coinsLabel, h / 15);
    placeBalanceLabel();
    addChild(_coinsLabel, kBalanceZ);
}

// With the icon's centre at 45, an icon width of 40 and a text width of 100, the text's centre
// goes to 45 + 50 + 40 = 135. The text then starts at 85, half an icon width past the icon's right
// edge at 65. The result depends on the current text width, so call this after the text is set and
// scaled.
void SetupScene::placeBalanceLabel() {
    // The text's left edge sits one icon width right of the icon's centre.
    const float labelHalf = ScreenLayout::displayedWidth(_coinsLabel) / 2;
    if (_coinIcon == nullptr) {
        _coinsLabel->setPosition(kIconCorner + labelHalf, kIconCorner);
        return;
    }
    _coinsLabel->setPosition(
        _coinIcon->getPositionX() + labelHalf + ScreenLayout::displayedWidth(_coinIcon),
        _coinIcon->getPositionY());
}

// Changes the text only; a caller that also wants the left edge realigned calls
// placeBalanceLabel() afterwards.
void SetupScene::showBalance() {
    if (_coinsLabel != nullptr) {
        _coinsLabel->setString(ScreenLayout::decimal(_coins));
    }
}

mv::MenuItemImage* SetupScene::makeItem(const char* normal, const char* selected,
                                        const char* disabled, float height,
                                        void (SetupScene::*handler)(mv::Ref*)) {
    // The item's callback is bound to this shop and to one member function, which lets the product
    // table name its handlers as plain member pointers.
    auto callback = [this, handler](mv::Ref* sender) { (this->*handler)(sender); };
    mv::MenuItemImage* item = disabled != nullptr
                                  ? mv::MenuItemImage::create(normal, selected, disabled, callback)
                                  : mv::MenuItemImage::create(normal, selected, callback);
    if (item != nullptr) {
        ScreenLayout::scaleToHeight(item, height);
    }
    return item;
}

void SetupScene::addButtons() {
    const float w = visible().width;
    const float h = visible().height;
    const float s = ScreenLayout::sizeBase(visible());
    _exitItem = makeItem("exit.png", "exitSel.png", nullptr, s / 8, &SetupScene::OpenMain);
    if (_exitItem != nullptr) {
        // Leaves a margin of half the button's size: shown 75 x 75 on an area 1200 wide, its
        // centre is at x = 1125 and its right edge at 1162.5.
        _exitItem->setPosition(w - ScreenLayout::displayedWidth(_exitItem),
                               ScreenLayout::displayedHeight(_exitItem));
    }
    _videoOfferItem = makeItem("inn-app.png", "inn-appSel.png", nullptr, s / 8,
                               &SetupScene::rewardedVideoCallback);
    if (_videoOfferItem != nullptr) {
        _videoOfferItem->setPosition(w / 2, ScreenLayout::displayedHeight(_videoOfferItem));
        // Readiness is looked up once, while the shop is being built; the button is hidden but
        // stays in the menu.
        if (!adsHelper::isRewardedAdReady()) {
            _videoOfferItem->setVisible(false);
        }
    }
    for (int product = 0; product < kProductCount; ++product) {
        const ProductRow& row = kProducts[product];
        // A reference to the member itself, so the assignment below fills _tank1Item, _tank2Item
        // and so on from the table row.
        mv::MenuItemImage*& item = this->*row.parts.item;
        item = makeItem(row.pictures.normal, row.pictures.selected, row.pictures.disabled, s / 4,
                        row.handler);
        if (item != nullptr) {
            // Four products divide the width into fifths: product 0 is centred at w/5 and product
            // 3 at 4w/5.
            item->setPosition(static_cast<float>(product + 1) * w / 5, h / 2);
        }
    }
}

void SetupScene::addSelector() {
    _selector = mv::Sprite::create("selector.png");
    if (_selector == nullptr || _tank1Item == nullptr) {
        // The first button gives the selector its height on screen, so without that button there
        // is no selector. Clearing the pointer tells select() that there is nothing to move.
        _selector = nullptr;
        return;
    }
    ScreenLayout::scaleToHeight(_selector, ScreenLayout::sizeBase(visible()) / 15);
    // The selector follows the stored choice alone, owned or not.
    mv::MenuItem* chosen = _tank1Item;
    if (_tank == 2 && _tank2Item != nullptr) {
        chosen = _tank2Item;
    } else if (_tank == 3 && _tank3Item != nullptr) {
        chosen = _tank3Item;
    }
    // Only x depends on the chosen model. The height comes from the first button, and select()
    // later keeps it, so the selector slides along one line.
    _selector->setPosition(
        chosen->getPositionX(),
        _tank1Item->getPositionY() - kBelowButton * ScreenLayout::displayedHeight(_tank1Item));
    addChild(_selector, kSelectorZ);
}

// The tag becomes a child of the shop, not of the button, so its size and position are in shop
// coordinates and must use the button's displayed size. The button has to be scaled and placed
// before this runs.
mv::Layer* SetupScene::makePriceTag(mv::MenuItem* button) {
    if (button == nullptr) {
        return nullptr;
    }
    const float dw = ScreenLayout::displayedWidth(button);
    const float dh = ScreenLayout::displayedHeight(button);
    mv::Layer* tag = mv::Layer::create();
    tag->setContentSize(mv::Size(kTagWidth * dw, kTagHeight * dh));
    tag->setPosition(button->getPositionX() - kTagLeft * dw,
                     button->getPositionY() - kBelowButton * dh);
    addChild(tag, kPriceTagZ);
    return tag;
}

void SetupScene::fillPriceTag(mv::Layer* tag, int price) {
    if (tag == nullptr) {
        return;
    }
    const mv::Size size = tag->getContentSize();
    mv::Label* text = mv::Label::createWithTTF(ScreenLayout::decimal(price), kFont, kFontSize);
    if (text == nullptr) {
        return;
    }
    text->setColor(mv::Color3B::BLACK);
    ScreenLayout::scaleToHeight(text, size.height);
    text->setPosition(size.width / 2, size.height / 2);
    tag->addChild(text, kPriceTagZ);
    if (mv::Sprite* coin = mv::Sprite::create(kCoinImage)) {
        ScreenLayout::scaleToHeight(coin, size.height);
        // The coin's centre lies one coin width left of the text, which leaves a gap of half a
        // coin. In a tag 160 wide with a text of 60 and a coin of 30, the text starts at 50, the
        // coin is centred at 20 and covers 5 to 35.
        coin->setPosition(text->getPositionX() - ScreenLayout::displayedWidth(text) / 2 -
                              ScreenLayout::displayedWidth(coin),
                          size.height / 2);
        tag->addChild(coin);
    }
}

void SetupScene::putBoughtMark(mv::Layer* tag, mv::MenuItem* button) {
    if (tag == nullptr || button == nullptr) {
        return;
    }
    const mv::Size size = tag->getContentSize();
    // A price tag sits off centre, but the bought mark belongs right under the button. For a
    // button 200 wide at x = 500, the tag's left edge moves from 440 to 420.
    tag->setPositionX(button->getPositionX() - size.width / 2);
    if (mv::Sprite* bought = mv::Sprite::create("bought.png")) {
        ScreenLayout::scaleToHeight(bought, size.height);
        bought->setPosition(size.width / 2, size.height / 2);
        tag->addChild(bought);
    }
}

// --- the products -------------------------------------------------------------

bool SetupScene::owns(int product) const {
    bool SetupScene::*owned = kProducts[product].parts.owned;
    return owned == nullptr || this->*owned;
}

ShopRules::Look SetupScene::lookOf(int product) const {
    const ShopRules::Product& data = kProducts[product].product;
    // A prerequisite is the index of another row in kProducts. The marker for none is tested first
    // so that it never reaches owns() as an index.
    const bool unlocked =
        data.prerequisite == ShopRules::kNoPrerequisite || owns(data.prerequisite);
    return ShopRules::look(data, owns(product), unlocked, _coins);
}

// Compares the wanted look of each product with the one last applied and touches only what
// differs, so calling it again without a change does nothing. All products are gone through
// because they share the coins, and model 3 also depends on model 2: one purchase can alter
// several rows. _shown has to match what is on screen, so locks, tags and enabled states should be
// changed through here.
void SetupScene::refreshProducts() {
    for (int product = 0; product < kProductCount; ++product) {
        const ShopRules::Look look = lookOf(product);
        const ShopRules::Look shown = _shown[static_cast<size_t>(product)];
        mv::MenuItemImage* item = this->*kProducts[product].parts.item;
        if (look.enabled != shown.enabled) {
            setEnabled(item, look.enabled);
        }
        if (look.lock != shown.lock) {
            showLock(product, look.lock);
        }
        if (look.tag != shown.tag) {
            showTag(product, look.tag);
        }
        _shown[static_cast<size_t>(product)] = look;
    }
}

void SetupScene::showLock(int product, bool shown) {
    mv::MenuItemImage* button = this->*kProducts[product].parts.item;
    const char* image = kProducts[product].pictures.lock;
    if (button == nullptr || image == nullptr) {
        return;
    }
    if (!shown) {
        // The lock carries kTag as well, but it is looked up among the button's own children, so
        // it cannot be confused with the shop layer.
        if (mv::Node* lock = button->getChildByTag(kTag)) {
            button->removeChild(lock, true);
        }
        return;
    }
    if (mv::Sprite* lock = mv::Sprite::create(image)) {
        const mv::Size size = button->getContentSize();
        // As a child of the button the lock inherits the button's scale. It is therefore fitted to
        // the content size; using the displayed size would apply the scale twice.
        ScreenLayout::scaleToWidth(lock, size.width);
        lock->setPosition(size.width / 2, size.height / 2);
        button->addChild(lock, kLockZ, kTag);
    }
}

// The tag layer is made the first time a product needs one, then hidden or emptied and refilled.
// The member is taken by reference so that the new layer is remembered. If the button is missing
// the layer stays null, which fillPriceTag() and putBoughtMark() accept.
void SetupScene::showTag(int product, ShopRules::Tag tag) {
    const ProductRow& row = kProducts[product];
    if (row.parts.priceTag == nullptr) {
        return;
    }
    mv::Layer*& priceTag = this->*row.parts.priceTag;
    if (tag == ShopRules::Tag::None) {
        if (priceTag != nullptr) {
            priceTag->setVisible(false);
        }
        return;
    }
    if (priceTag == nullptr) {
        priceTag = makePriceTag(this->*row.parts.item);
    } else {
        // The old price or mark has to go first, or the new content would be drawn over it.
        priceTag->removeAllChildrenWithCleanup(true);
        priceTag->setVisible(true);
    }
    if (tag == ShopRules::Tag::Price) {
        fillPriceTag(priceTag, row.product.price);
    } else {
        putBoughtMark(priceTag, this->*row.parts.item);
    }
}

// Expects a product the player may have: neither this method nor buy() compares the price with the
// coins, which enter only through the look that enables the button. The first tap on model 2 buys
// it and selects it, a later tap only selects it, and a tap on an owned radar writes nothing.
void SetupScene::tapProduct(int product) {
    const ProductRow& row = kProducts[product];
    // Read before buy() runs, because buying sets the owned flag and the answer is needed again
    // for the flush.
    const bool buying = !owns(product);
    const bool selecting = ShopRules::selects(row.product);
    if (buying) {
        buy(product);
    }
    if (selecting) {
        select(row.product.model, this->*row.parts.item);
    }
    // Every write of the tap is in; one flush stores them together.
    if (buying || selecting) {
        store().flush();
    }
}

void SetupScene::buy(int product) {
    const ShopRules::Product& data = kProducts[product].product;
    // A model is marked owned before it is paid for, the radar after: the
    // order in which the store has always seen a purchase.
    if (ShopRules::selects(data)) {
        claim(product);
    }
    // There is no separate call for spending, so the price goes in as a negative amount.
    _coins = Progress::addCoins(_coins, -data.price);
    putInt(SettingsKeys::kCoins, _coins);
    if (!ShopRules::selects(data)) {
        claim(product);
    }
    if (_soundOn) {
        mv::AudioEngine::play2d(kPurchaseSound, false, 1.0f);
    }
    showBalance();
    // Must follow both the payment and the claim, since the looks are worked out from the coins
    // and the owned flags.
    refreshProducts();
}

// Sets the flag in memory and the stored key together, so that the shop looks the same when it is
// opened again. It does not flush; tapProduct() does that once the whole tap is written.
void SetupScene::claim(int product) {
    const ProductRow& row = kProducts[product];
    if (row.parts.owned != nullptr) {
        this->*row.parts.owned = true;
    }
    if (row.product.ownedKey != nullptr) {
        putBool(row.product.ownedKey, true);
    }
}

// Stores the choice even when there is no selector or button to animate. The flush is left to
// tapProduct().
void SetupScene::select(int model, mv::MenuItem* button) {
    _tank = model;
    putInt(SettingsKeys::kTank, model);
    if (_selector != nullptr && button != nullptr) {
        _selector->runAction(mv::MoveTo::create(
            kSelectorMoveDuration, mv::Vec2(button->getPositionX(), _selector->getPositionY())));
    }
}

void SetupScene::OpenMain(mv::Ref*) {
    mv::Director::getInstance().popScene();
}

void SetupScene::tank1Callback(mv::Ref*) {
    tapProduct(kModel1);
}

void SetupScene::tank2Callback(mv::Ref*) {
    tapProduct(kModel2);
}

void SetupScene::tank3Callback(mv::Ref*) {
    tapProduct(kModel3);
}

void SetupScene::armorCallback(mv::Ref*) {
    tapProduct(kRadar);
}

// --- the rewarded-video offer ------------------------------------------------

void SetupScene::rewardedVideoCallback(mv::Ref*) {
    const float w = visible().width;
    const float h = visible().height;
    // The panel takes two thirds of the area each way and starts at a sixth, which centres it: on
    // 1200 x 600 it is 800 x 400 and spans (200, 100) to (1000, 500).
    const mv::Size panelSize(w / 3 + w / 3, h / 3 + h / 3);
    mv::ClippingNode* panel = createRoundedRectMaskNode(panelSize, kPanelRadius, kPanelSegments);
    mv::LayerGradient* gradient = mv::LayerGradient::create(kPanelTop, kPanelBottom);
    gradient->setContentSize(panelSize);

    mv::MenuItemLabel* watch = mv::MenuItemLabel::create(
        LocalizedString("show_rewarded_ad", "Watch video ad to receive 5 game coins"),
        [this](mv::Ref* sender) { showRewardedVideo(sender); });
    watch->setPosition(panelSize.width / 2, panelSize.height / 2);
    ScreenLayout::scaleToHeight(watch, h / 19);
    // Asked again here because an ad that was ready when the shop was built may not be ready now.
    // The panel still opens then, with only the close item visible.
    if (!adsHelper::isRewardedAdReady()) {
        watch->setVisible(false);
    }
    mv::MenuItemLabel* close = mv::MenuItemLabel::create(
        LocalizedString("close", "close"), [this](mv::Ref* sender) { closeLayer(sender); });
    close->setPosition(panelSize.width / 5 * 4, panelSize.height / 6);
    ScreenLayout::scaleToHeight(close, h / 18);

    mv::Menu* menu = mv::Menu::createWithArray({watch, close});
    menu->setPosition(0, 0);
    gradient->addChild(menu, 1);
    // The gradient holds the menu and the panel holds the gradient, so one outline clips them all
    // and removing the panel removes everything.
    panel->addChild(gradient);
    panel->setPosition(w / 6, h / 6);
    panel->setTag(kOfferPanelTag);
    addChild(panel, kPanelZ, kOfferPanelTag);
    if (_menu != nullptr) {
        // Keeps the shop's own buttons from reacting while the panel is open, which also prevents
        // a second panel. closeOfferPanel() has to undo this.
        _menu->setEnabled(false);
    }
}

// Gives no coins itself: they come through the reward handler, whenever that is called. The panel
// closes at once without waiting for the ad's outcome.
void SetupScene::showRewardedVideo(mv::Ref*) {
    adsHelper::showRewardedAd();
    closeOfferPanel();
}

void SetupScene::closeLayer(mv::Ref*) {
    closeOfferPanel();
}

void SetupScene::closeOfferPanel() {
    if (_menu != nullptr) {
        _menu->setEnabled(true);
    }
    removeChildByTag(kOfferPanelTag, true);
}

void SetupScene::rewardPlayer() {
    _coins = Progress::addCoins(_coins, kReward);
    // More coins can bring a product within reach, so the looks are worked out again.
    refreshProducts();
    if (_coinsLabel != nullptr) {
        showBalance();
        // The new number may be wider, for instance with a third digit, so the text is placed
        // again to keep its left edge by the icon.
        placeBalanceLabel();
    }
    if (_soundOn) {
        mv::AudioEngine::play2d(kRewardSound, false, 1.0f);
    }
    putInt(SettingsKeys::kCoins, _coins);
    // This path does not pass through tapProduct(), so it has to flush the new balance itself.
    store().flush();
}

void SetupScene::installRewardEntry() {
    // The handler holds no pointer to a shop. It looks for one at the moment of the reward, so it
    // stays valid after a shop is destroyed and serves shops opened later.
    setRewardHandler([] { rewardRunningShop(); });
}

// Credits the shop only if it is the running scene at that moment; with no scene, or with a
// different one, the call does nothing.
void SetupScene::rewardRunningShop() {
    mv::Scene* running = mv::Director::getInstance().getRunningScene();
    if (running == nullptr) {
        return;
    }
    if (auto* shop = dynamic_cast<SetupScene*>(running->getChildByTag(kTag))) {
        shop->rewardPlayer();
    }
}

// --- the rounded panel outline -----------------------------------------------

mv::ClippingNode* SetupScene::createRoundedRectMaskNode(mv::Size size, float radius, int segments) {
    mv::DrawNode* stencil = mv::DrawNode::create();
    stencil->drawPolygon(roundedRectOutline(size, radius, segments), kWhite, 0.0f, kWhite);
    return mv::ClippingNode::create(stencil);
}

std::vector<mv::Vec2> SetupScene::roundedRectOutline(mv::Size size, float radius, int segments) {
    const float w = size.width;
    const float h = size.height;
    const float r = radius;
    // Measured from the corner of the rectangle, not from the end of the arc: with r = 100 a
    // control point lies about 44.8 from the corner and 55.2 from where the arc begins.
    const float k = r * kCornerControl;
    const int n = segments > 0 ? segments : 0;
    // With 16 segments there are 65 points: the corners start at indices 0, 16, 32 and 48, and
    // index 64 closes the shape. A segment count of zero or less leaves just the closing point.
    std::vector<mv::Vec2> points(static_cast<size_t>(4 * n + 1), mv::Vec2(0, 0));
    if (n != 0) {
        const auto count = static_cast<unsigned>(n);
        // The corners run from the origin along the bottom edge and round to the top left. The
        // straight sides need no points of their own, because they appear where one corner's
        // points join the next corner's first.
        appendCubicBezier(0 * n, points, {0, r}, {0, k}, {k, 0}, {r, 0}, count);
        appendCubicBezier(1 * n, points, {w - r, 0}, {w - k, 0}, {w, k}, {w, r}, count);
        appendCubicBezier(2 * n, points, {w, h - r}, {w, h - k}, {w - k, h}, {w - r, h}, count);
        appendCubicBezier(3 * n, points, {r, h}, {k, h}, {0, h - k}, {0, h - r}, count);
    }
    // The last point closes the outline at the first corner's start.
    points.back() = mv::Vec2(0, r);
    return points;
}

void SetupScene::appendCubicBezier(int start, std::vector<mv::Vec2>& points, mv::Vec2 p0,
                                   mv::Vec2 p1, mv::Vec2 p2, mv::Vec2 p3, unsigned segments) {
    // t is a running sum, so it stops one step short of 1: the end point belongs to the edge after.
    float t = 0.0f;
    for (unsigned i = 0; i < segments; ++i) {
        const size_t index = static_cast<size_t>(start) + i;
        if (start < 0 || index >= points.size()) {
            return;
        }
        const float u = 1.0f - t;
        // The four weights add up to 1. For the first corner with r = 100, t = 0.5 gives x = 0.375
        // * 44.78 + 0.125 * 100 = 29.29, the same as 100 - 70.71 on a true circle.
        points[index] =
            p0 * (u * u * u) + p1 * (3 * t * u * u) + p2 * (3 * t * t * u) + p3 * (t * t * t);
        t += 1.0f / static_cast<float>(segments);
    }
}
