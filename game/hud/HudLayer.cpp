/*
 * Builds the counters, coin icon and blood overlay once, fully transparent, and afterwards only
 * changes texts, places and running fades. A count change rewrites the text and its halo, places
 * the label again for its new size and starts a flash that ends transparent. The coin icon depends
 * on the coin counter for its height and position, so the counter has to be built and placed
 * before it. Parts that could not be created stay null, and the methods that show changes skip
 * them.
 */
#include "hud/HudLayer.h"

#include <cmath>
#include <cstdio>

#include "core/actions/FadeTo.h"
#include "core/actions/RepeatForever.h"
#include "core/actions/Sequence.h"
#include "core/director/Director.h"
#include "screens/ScreenLayout.h"

namespace {

constexpr const char* kFont = "fonts/DIGITALDREAM.ttf";
constexpr float kFontSize = 35.0f;
constexpr const char* kCoinImage = "TileGameResources/coin.png";
constexpr const char* kBloodImage = "TileGameResources/blood.png";
constexpr float kBottomMargin = 40.0f;
constexpr float kCounterHeightShare = 1.0f / 20.0f;
constexpr int kCounterZOrder = 3;
constexpr int kIconZOrder = 2;
constexpr int kBloodZOrder = 5;
constexpr float kFlashHalf = 2.0f;
constexpr float kPulseHalf = 1.5f;
constexpr uint8_t kPulseHigh = 100;
constexpr uint8_t kPulseLow = 20;
// The counters' halo: light copies of the text behind it, so that the black
// digits read over dark water and bright sand alike.
constexpr mv::Color4B kHaloColour{255, 250, 228, 255};
// Measured in the label's own units, before its scale, so the halo grows and shrinks with the
// counter.
constexpr float kHaloOffset = 2.5f;
constexpr int kHaloZOrder = -1;
constexpr int kHaloCopies = 8;

mv::Size visibleSize() {
    return mv::Director::getInstance().getVisibleSize();
}

void scaleToHeight(mv::Node* node, float height) {
    // A node 50 high that should appear 40 high gets the scale 0.8. One without height keeps its
    // scale, which avoids a division by zero.
    const float contentHeight = node->getContentSize().height;
    if (contentHeight > 0.0f)
        node->setScale(height / contentHeight);
}

// Puts the halo copies where they belong for the label's current size.
void placeHalo(mv::Label* label) {
    const mv::Size size = label->getContentSize();
    size_t i = 0;
    for (mv::Node* child : label->getChildren()) {
        // The copies stand 45 degrees apart on a circle around the label's centre: the first 2.5
        // units to the right, the third 2.5 above. Every child is moved, so a counter should have
        // no children other than its halo.
        const float angle = static_cast<float>(i++) * 2 * 3.14159265f / kHaloCopies;
        child->setPosition(size.width / 2 + kHaloOffset * std::cos(angle),
                           size.height / 2 + kHaloOffset * std::sin(angle));
    }
}

// Gives the counter its text and its halo the same text.
void setCounterText(mv::Label* label, const char* text) {
    label->setString(text);
    for (mv::Node* child : label->getChildren())
        if (auto* copy = dynamic_cast<mv::Label*>(child))
            copy->setString(text);
    // A new text can change the label's size, so the copies must be centred again.
    placeHalo(label);
}

mv::Label* makeCounter(const char* text) {
    mv::Label* label = mv::Label::createWithTTF(text, kFont, kFontSize);
    if (!label)
        return nullptr;
    label->setTextColor(mv::Color4B{0, 0, 0, 255});
    for (int i = 0; i < kHaloCopies; ++i) {
        if (mv::Label* copy = mv::Label::createWithTTF(text, kFont, kFontSize)) {
            copy->setTextColor(kHaloColour);
            label->addChild(copy, kHaloZOrder);
        }
    }
    placeHalo(label);
    return label;
}

// Fades a node in and out again over four seconds.
void flash(mv::Node* node) {
    if (!node)
        return;
    node->runAction(
        mv::Sequence::create({mv::FadeIn::create(kFlashHalf), mv::FadeOut::create(kFlashHalf)}));
}

}  // namespace

HudLayer* HudLayer::create() {
    auto* layer = new HudLayer();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    // The layer has not been autoreleased at this point, so it is deleted directly.
    delete layer;
    return nullptr;
}

bool HudLayer::init() {
    if (!mv::Layer::init())
        return false;
    const mv::Size size = visibleSize();
    // The counters come first because the icon reads the coin counter's size and position. A font
    // or image that fails to load does not make this fail; its member just stays null.
    addCounters(size);
    addCoinIcon();
    addBloodOverlay(size);
    return true;
}

void HudLayer::addCounters(const mv::Size& size) {
    _coinsLabel = makeCounter("0");
    if (_coinsLabel) {
        placeCoinsLabel();
        scaleToHeight(_coinsLabel, ScreenLayout::sizeBase(size) * kCounterHeightShare);
        _coinsLabel->setOpacity(0);
        addChild(_coinsLabel, kCounterZOrder);
    }

    _killsLabel = makeCounter("0 / 4");
    if (_killsLabel) {
        scaleToHeight(_killsLabel, ScreenLayout::sizeBase(size) * kCounterHeightShare);
        placeKillsLabel();
        _killsLabel->setOpacity(0);
        addChild(_killsLabel, kCounterZOrder);
    }
}

void HudLayer::addCoinIcon() {
    _coinIcon = mv::Sprite::create(kCoinImage);
    if (!_coinIcon)
        return;
    placeCoinIcon();
    // As tall on screen as the coin counter.
    if (_coinsLabel && _coinIcon->getContentSize().height > 0.0f) {
        _coinIcon->setScale(_coinsLabel->getContentSize().height * _coinsLabel->getScale() /
                            _coinIcon->getContentSize().height);
    }
    _coinIcon->setOpacity(0);
    addChild(_coinIcon, kIconZOrder);
}

void HudLayer::addBloodOverlay(const mv::Size& size) {
    _bloodOverlay = mv::Sprite::create(kBloodImage);
    if (!_bloodOverlay)
        return;
    _bloodOverlay->setPosition(size.width / 2, size.height / 2);
    const mv::Size image = _bloodOverlay->getContentSize();
    if (image.width > 0.0f && image.height > 0.0f) {
        // Each axis has its own scale, so the image fills the screen whatever its proportions: 400
        // by 400 on a screen of 800 by 400 gives the scales 2 and 1.
        _bloodOverlay->setScale(size.width / image.width, size.height / image.height);
    }
    _bloodOverlay->setOpacity(0);
    addChild(_bloodOverlay, kBloodZOrder);
}

void HudLayer::placeCoinsLabel() {
    // This is the content height before scaling, so the position comes out the same whether the
    // label has been scaled yet or not.
    const float c = _coinsLabel->getContentSize().height;
    _coinsLabel->setPosition(7 * visibleSize().width / 8, c / 2 + kBottomMargin);
}

void HudLayer::placeKillsLabel() {
    const float c = _killsLabel->getContentSize().height;
    _killsLabel->setPosition(visibleSize().width / 8, c / 2 + kBottomMargin);
}

void HudLayer::placeCoinIcon() {
    if (!_coinIcon || !_coinsLabel)
        return;
    // One icon width left of the counter's left edge, at the counter's height.
    const float counterHalf = _coinsLabel->getContentSize().width * _coinsLabel->getScale() / 2;
    const float iconWidth = _coinIcon->getContentSize().width * _coinIcon->getScale();
    // For a counter centred at 700 and 60 wide on screen, with an icon 40 wide, x is 700 - 30 - 40
    // = 630. The icon then ends at 650, half its width short of the counter's edge at 670.
    _coinIcon->setPosition(_coinsLabel->getPositionX() - counterHalf - iconWidth,
                           _coinsLabel->getPositionY());
}

void HudLayer::numCollectedChanged(int count) {
    if (!_coinsLabel)
        return;
    char text[16];
    std::snprintf(text, sizeof text, "%i", count);
    setCounterText(_coinsLabel, text);
    // The label goes before the icon, which is placed from the label's new width and position.
    placeCoinsLabel();
    placeCoinIcon();
    flash(_coinsLabel);
    flash(_coinIcon);
}

void HudLayer::enemyKilled(int killed, int total) {
    if (!_killsLabel)
        return;
    char text[32];
    // Two ints of at most 11 characters, the separator and the terminator take 26 bytes, so the
    // buffer holds any pair.
    std::snprintf(text, sizeof text, "%i / %i", killed, total);
    setCounterText(_killsLabel, text);
    placeKillsLabel();
    flash(_killsLabel);
}

void HudLayer::blead() {
    if (_bleeding)
        return;
    // Nothing here clears the flag again, so later bites do not stack further pulses on the
    // overlay.
    _bleeding = true;
    if (!_bloodOverlay)
        return;
    // The first fade rises from 0 to 100; from then on the opacity swings between 100 and 20, so
    // the blood stays visible between beats.
    _bloodOverlay->runAction(mv::RepeatForever::create(mv::Sequence::create(
        {mv::FadeTo::create(kPulseHalf, kPulseHigh), mv::FadeTo::create(kPulseHalf, kPulseLow)})));
}
