#include "screens/SetupScene.h"

#include "app/Progress.h"
#include "app/SettingsKeys.h"
#include "core/AudioEngine.h"
#include "core/ClippingNode.h"
#include "core/Director.h"
#include "core/DrawNode.h"
#include "core/Label.h"
#include "core/LayerGradient.h"
#include "core/Menu.h"
#include "core/MenuItemImage.h"
#include "core/MenuItemLabel.h"
#include "core/MoveTo.h"
#include "core/Scene.h"
#include "core/Sprite.h"
#include "platform/LocalizedString.h"
#include "platform/RewardEntry.h"
#include "platform/adsHelper.h"
#include "screens/ScreenLayout.h"
#include "storage/SettingsStore.h"

int _coins = 0;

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
constexpr float kTagLeft = 0.3f;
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

void setEnabled(mv::MenuItem* item, bool enabled) {
    if (item != nullptr) {
        item->setEnabled(enabled);
    }
}

mv::Size visible() {
    return mv::Director::getInstance().getVisibleSize();
}
}  // namespace

mv::Scene* SetupScene::createScene() {
    mv::Scene* scene = mv::Scene::create();
    if (SetupScene* layer = SetupScene::create()) {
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
        if (running != nullptr && dynamic_cast<SetupScene*>(running->getChildByTag(kTag))) {
            mv::Director::getInstance().popScene();
        }
    });
    ScreenLayout::addBackground(this, visible());
    loadSettings();
    addBalance();
    addButtons();
    setUpModel2();
    setUpModel3();
    setUpRadar();

    std::vector<mv::MenuItem*> items;
    for (mv::MenuItem* item : std::initializer_list<mv::MenuItem*>{
             _exitItem, _videoOfferItem, _tank1Item, _tank2Item, _tank3Item, _armorItem}) {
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

void SetupScene::showBalance() {
    if (_coinsLabel != nullptr) {
        _coinsLabel->setString(ScreenLayout::decimal(_coins));
    }
}

mv::MenuItemImage* SetupScene::makeItem(const char* normal, const char* selected,
                                        const char* disabled, float height,
                                        void (SetupScene::*handler)(mv::Ref*)) {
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
        _exitItem->setPosition(w - ScreenLayout::displayedWidth(_exitItem),
                               ScreenLayout::displayedHeight(_exitItem));
    }
    _videoOfferItem = makeItem("inn-app.png", "inn-appSel.png", nullptr, s / 8,
                               &SetupScene::rewardedVideoCallback);
    if (_videoOfferItem != nullptr) {
        _videoOfferItem->setPosition(w / 2, ScreenLayout::displayedHeight(_videoOfferItem));
        if (!adsHelper::isRewardedAdReady()) {
            _videoOfferItem->setVisible(false);
        }
    }
    struct Model {
        mv::MenuItemImage*& item;
        const char* normal;
        const char* selected;
        const char* disabled;
        void (SetupScene::*handler)(mv::Ref*);
        float column;
    };
    const Model models[] = {
        {_tank1Item, "tank1.png", "tank1Sel.png", nullptr, &SetupScene::tank1Callback, 1},
        {_tank2Item, "tank2.png", "tank2Sel.png", "tank2Dis.png", &SetupScene::tank2Callback, 2},
        {_tank3Item, "tank3.png", "tank3Sel.png", "tank3Dis.png", &SetupScene::tank3Callback, 3},
        {_armorItem, "armor.png", "armorSel.png", "armorDis.png", &SetupScene::armorCallback, 4},
    };
    for (const Model& model : models) {
        model.item = makeItem(model.normal, model.selected, model.disabled, s / 4, model.handler);
        if (model.item != nullptr) {
            model.item->setPosition(model.column * w / 5, h / 2);
        }
    }
}

void SetupScene::setUpModel2() {
    if (_tank2Owned) {
        return;
    }
    if (_coins < kTank2Price) {
        setEnabled(_tank2Item, false);
    }
    _tank2PriceTag = makePriceTag(_tank2Item);
    fillPriceTag(_tank2PriceTag, kTank2Price);
}

void SetupScene::setUpModel3() {
    if (!_tank2Owned && _tank3Item != nullptr) {
        _tank3Item->setEnabled(false);
        if (mv::Sprite* lock = mv::Sprite::create("tank3Lock.png")) {
            const mv::Size button = _tank3Item->getContentSize();
            ScreenLayout::scaleToWidth(lock, button.width);
            lock->setPosition(button.width / 2, button.height / 2);
            _tank3Item->addChild(lock, kLockZ, kTag);
        }
    }
    if (_tank3Owned) {
        return;
    }
    if (_coins < kTank3Price) {
        setEnabled(_tank3Item, false);
    }
    _tank3PriceTag = makePriceTag(_tank3Item);
    fillPriceTag(_tank3PriceTag, kTank3Price);
}

void SetupScene::setUpRadar() {
    _armorPriceTag = makePriceTag(_armorItem);
    if (_coins < kRadarPrice) {
        setEnabled(_armorItem, false);
    }
    if (!_radarOwned) {
        fillPriceTag(_armorPriceTag, kRadarPrice);
        return;
    }
    setEnabled(_armorItem, true);
    putBoughtMark(_armorPriceTag);
}

void SetupScene::addSelector() {
    _selector = mv::Sprite::create("selector.png");
    if (_selector == nullptr || _tank1Item == nullptr) {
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
    _selector->setPosition(
        chosen->getPositionX(),
        _tank1Item->getPositionY() - kBelowButton * ScreenLayout::displayedHeight(_tank1Item));
    addChild(_selector, kSelectorZ);
}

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
        coin->setPosition(text->getPositionX() - ScreenLayout::displayedWidth(text) / 2 -
                              ScreenLayout::displayedWidth(coin),
                          size.height / 2);
        tag->addChild(coin);
    }
}

void SetupScene::putBoughtMark(mv::Layer* tag) {
    if (tag == nullptr || _armorItem == nullptr) {
        return;
    }
    const mv::Size size = tag->getContentSize();
    tag->setPositionX(_armorItem->getPositionX() - size.width / 2);
    if (mv::Sprite* bought = mv::Sprite::create("bought.png")) {
        ScreenLayout::scaleToHeight(bought, size.height);
        bought->setPosition(size.width / 2, size.height / 2);
        tag->addChild(bought);
    }
}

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
    select(1, _tank1Item);
    store().flush();
}

void SetupScene::tank2Callback(mv::Ref*) {
    if (!_tank2Owned) {
        if (_tank2PriceTag != nullptr) {
            _tank2PriceTag->setVisible(false);
        }
        _tank2Owned = true;
        putBool(SettingsKeys::kTank2, true);
        _coins -= kTank2Price;
        putInt(SettingsKeys::kCoins, _coins);
        if (!_radarOwned && _coins < kRadarPrice) {
            setEnabled(_armorItem, false);
        }
        if (!_tank3Owned && _coins < kTank3Price) {
            setEnabled(_tank3Item, false);
        }
        if (_soundOn) {
            mv::AudioEngine::play2d(kPurchaseSound, false, 1.0f);
        }
        showBalance();
        if (_tank3Item != nullptr) {
            if (mv::Node* lock = _tank3Item->getChildByTag(kTag)) {
                _tank3Item->removeChild(lock, true);
            }
            // Model 2 was the condition for model 3: it is for sale once affordable.
            if (_coins >= kTank3Price) {
                _tank3Item->setEnabled(true);
            }
        }
    }
    select(2, _tank2Item);
    store().flush();
}

void SetupScene::tank3Callback(mv::Ref*) {
    if (!_tank3Owned) {
        if (_tank3PriceTag != nullptr) {
            _tank3PriceTag->setVisible(false);
        }
        _tank3Owned = true;
        putBool(SettingsKeys::kTank3, true);
        _coins -= kTank3Price;
        putInt(SettingsKeys::kCoins, _coins);
        if (!_radarOwned && _coins < kRadarPrice) {
            setEnabled(_armorItem, false);
        }
        if (_soundOn) {
            mv::AudioEngine::play2d(kPurchaseSound, false, 1.0f);
        }
        showBalance();
    }
    select(3, _tank3Item);
    store().flush();
}

void SetupScene::armorCallback(mv::Ref*) {
    if (_radarOwned) {
        return;
    }
    if (_armorPriceTag != nullptr) {
        _armorPriceTag->removeAllChildrenWithCleanup(true);
        putBoughtMark(_armorPriceTag);
    }
    _coins -= kRadarPrice;
    putInt(SettingsKeys::kCoins, _coins);
    if (!_tank2Owned && _coins < kTank2Price) {
        setEnabled(_tank2Item, false);
    }
    if (!_tank3Owned && _coins < kTank3Price) {
        setEnabled(_tank3Item, false);
    }
    showBalance();
    if (_soundOn) {
        mv::AudioEngine::play2d(kPurchaseSound, false, 1.0f);
    }
    _radarOwned = true;
    putBool(SettingsKeys::kRadar, true);
    store().flush();
}

// --- the rewarded-video offer ------------------------------------------------

void SetupScene::rewardedVideoCallback(mv::Ref*) {
    const float w = visible().width;
    const float h = visible().height;
    const mv::Size panelSize(w / 3 + w / 3, h / 3 + h / 3);
    mv::ClippingNode* panel = createRoundedRectMaskNode(panelSize, kPanelRadius, kPanelSegments);
    mv::LayerGradient* gradient = mv::LayerGradient::create(kPanelTop, kPanelBottom);
    gradient->setContentSize(panelSize);

    mv::MenuItemLabel* watch = mv::MenuItemLabel::create(
        LocalizedString("show_rewarded_ad", "Watch video ad to receive 5 game coins"),
        [this](mv::Ref* sender) { showRewardedVideo(sender); });
    watch->setPosition(panelSize.width / 2, panelSize.height / 2);
    ScreenLayout::scaleToHeight(watch, h / 19);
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
    panel->addChild(gradient);
    panel->setPosition(w / 6, h / 6);
    panel->setTag(kOfferPanelTag);
    addChild(panel, kPanelZ, kOfferPanelTag);
    if (_menu != nullptr) {
        _menu->setEnabled(false);
    }
}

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
    if (_coins >= kRadarPrice && !_radarOwned) {
        setEnabled(_armorItem, true);
    }
    if (!_tank2Owned && _coins >= kTank2Price) {
        setEnabled(_tank2Item, true);
    }
    if (!_tank3Owned && _coins >= kTank3Price && _tank2Owned) {
        setEnabled(_tank3Item, true);
    }
    if (_coinsLabel != nullptr) {
        showBalance();
        placeBalanceLabel();
    }
    if (_soundOn) {
        mv::AudioEngine::play2d(kRewardSound, false, 1.0f);
    }
    putInt(SettingsKeys::kCoins, _coins);
    store().flush();
}

void SetupScene::installRewardEntry() {
    setRewardHandler([] { rewardRunningShop(); });
}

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
    const float k = r * kCornerControl;
    const int n = segments > 0 ? segments : 0;
    std::vector<mv::Vec2> points(static_cast<size_t>(4 * n + 1), mv::Vec2(0, 0));
    if (n != 0) {
        const auto count = static_cast<unsigned>(n);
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
        points[index] =
            p0 * (u * u * u) + p1 * (3 * t * u * u) + p2 * (3 * t * t * u) + p3 * (t * t * t);
        t += 1.0f / static_cast<float>(segments);
    }
}
