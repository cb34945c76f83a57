#include "AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "core/Director.h"
#include "core/DrawNode.h"
#include "core/Label.h"
#include "core/LayerColor.h"
#include "core/Node.h"
#include "core/RenderView.h"
#include "system/Log.h"

namespace morvanta::desktop {
namespace {

constexpr const char* kTag = "activity";
// Only turns frames into seconds for the countdown text; the card's duration itself is counted in
// advanceFrame calls.
constexpr int kFramesPerSecond = 60;
constexpr float kBannerBorder = 2.0f;
constexpr float kNoticeTextShare = 0.035f;
// A share of the text size, not of the screen.
constexpr float kNoticePadding = 0.6f;
constexpr mv::Color4B kNoticeColor{20, 20, 24, 235};
// Applied to both sides, so a 1920 × 1080 screen gets a 960 × 540 card.
constexpr float kRewardedCardShare = 0.5f;
constexpr int kCloseMarkSegments = 24;
constexpr mv::Color4B kTextColor{235, 235, 235, 255};
constexpr mv::Color4B kDimTextColor{170, 170, 170, 255};
constexpr mv::Color4B kAccentColor{255, 193, 7, 255};
constexpr mv::Color4B kTrackColor{60, 60, 60, 255};
constexpr mv::Color4B kCloseMarkColor{235, 235, 235, 255};
constexpr mv::Color4B kCloseTextColor{16, 16, 16, 255};

mv::Size screenSize() {
    return mv::Director::getInstance().getVisibleSize();
}

/// Gives a whole subtree one global z-order, above every scene node.
void raise(mv::Node* node, float z) {
    node->setGlobalZOrder(z);
    for (mv::Node* child : node->getChildren()) {
        raise(child, z);
    }
}

// Returns null when the label cannot be created, so a caller that keeps the pointer must check it.
// Sizes below 1 are raised to 1.
mv::Label* addText(mv::Node* parent, const std::string& text, float size, mv::Color4B colour,
                   mv::Vec2 position) {
    mv::Label* label = mv::Label::createWithTTF(text, AdOverlay::kFont, std::max(size, 1.0f));
    if (label == nullptr) {
        return nullptr;
    }
    label->setTextColor(colour);
    label->setPosition(position);
    parent->addChild(label, 1);
    return label;
}

mv::LayerColor* addFill(mv::Node* parent, mv::Color4B colour, mv::Vec2 origin, mv::Size size) {
    mv::LayerColor* fill = mv::LayerColor::create(colour, size.width, size.height);
    fill->setPosition(origin);
    parent->addChild(fill);
    return fill;
}

// The corners of a regular polygon, starting to the right of the centre; with 24 segments they lie
// 15 degrees apart. The first point is not repeated at the end.
std::vector<mv::Vec2> circle(mv::Vec2 centre, float radius, int segments) {
    std::vector<mv::Vec2> points;
    for (int i = 0; i < segments; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / segments;
        points.emplace_back(centre.x + radius * static_cast<float>(std::cos(angle)),
                            centre.y + radius * static_cast<float>(std::sin(angle)));
    }
    return points;
}

// The node sits at the banner's origin, so its children use coordinates local to the banner. The
// accent strip at height 0 is therefore its lower edge, the one facing the game.
mv::Node* makeBanner(mv::Size screen) {
    const mv::Rect area = AdOverlay::bannerRect(screen);
    const float w = area.size.width;
    const float h = area.size.height;
    mv::Node* banner = mv::Node::create();
    banner->setPosition(area.origin);
    addFill(banner, AdOverlay::kBannerColor, {0, 0}, area.size);
    addFill(banner, kAccentColor, {0, 0}, {w, kBannerBorder});
    addText(banner, "Advertisement", h * 0.45f, kDimTextColor, {w / 2, h / 2});
    return banner;
}

// Converts the event's pixel to design coordinates, where y grows upwards. Without a render view
// only y is flipped: pixel y 100 on a screen 1080 high becomes 980.
mv::Vec2 designPoint(const mv::InputEvent& event) {
    const mv::Director& director = mv::Director::getInstance();
    if (const mv::RenderView* view = director.getRenderView()) {
        return view->pixelToDesign(event.pixel);
    }
    return {event.pixel.x, director.getVisibleSize().height - event.pixel.y};
}

/// The close mark in the upper right corner: a light disc with an X.
void addCloseMark(mv::Node* parent, mv::Size screen) {
    const float radius = screen.height * 0.035f;
    // Two radii in from the edges leave a gap of one radius around the disc.
    const mv::Vec2 centre(screen.width - 2 * radius, screen.height - 2 * radius);
    mv::DrawNode* disc = mv::DrawNode::create();
    disc->drawSolidPoly(circle(centre, radius, kCloseMarkSegments), kCloseMarkColor);
    parent->addChild(disc, 1);
    addText(parent, "X", radius * 1.2f, kCloseTextColor, centre);
}

// The close mark is only a picture without a hit area: endOverlayTouch closes the panel wherever
// the touch ends.
mv::Node* makeInterstitial(mv::Size screen) {
    mv::Node* panel = mv::Node::create();
    addFill(panel, AdOverlay::kInterstitialColor, {0, 0}, screen);
    const float w = screen.width;
    const float h = screen.height;
    addText(panel, "Advertisement", h * 0.09f, kTextColor, {w / 2, h * 0.58f});
    addText(panel, "A full-screen ad would show here.", h * 0.04f, kDimTextColor,
            {w / 2, h * 0.45f});
    addText(panel, "Tap anywhere to close", h * 0.04f, kAccentColor, {w / 2, h * 0.2f});
    addCloseMark(panel, screen);
    return panel;
}

}  // namespace

// Scales the banner by the screen's shorter side, centres it and sets it flush with the top edge.
// The sizes are rounded before centring, so the origin is computed from the final width.
mv::Rect AdOverlay::bannerRect(mv::Size screen) {
    const float unit = std::min(screen.width, screen.height) / kUnitsPerShortSide;
    const float w = std::round(kBannerUnits.width * unit);
    const float h = std::round(kBannerUnits.height * unit);
    return {std::round((screen.width - w) / 2), screen.height - h, w, h};
}

// The retain keeps the root alive for this object's raw pointer, whatever the Director does with
// its overlay; the destructor gives the reference back.
AdOverlay::AdOverlay() : _root(mv::Node::create()) {
    _root->retain();
    mv::Director::getInstance().setOverlay(_root);
}

AdOverlay::~AdOverlay() {
    mv::Director& director = mv::Director::getInstance();
    // Another overlay may have been installed since; that one must stay.
    if (director.getOverlay() == _root) {
        director.setOverlay(nullptr);
    }
    _root->release();
}

void AdOverlay::setBannerVisible(bool visible) {
    if (visible == bannerVisible()) {
        return;
    }
    if (!visible) {
        _banner->removeFromParent();
        _banner = nullptr;
        return;
    }
    _banner = makeBanner(screenSize());
    // Must follow the building of the tree, because raise reaches only children already attached.
    raise(_banner, kBannerZ);
    _root->addChild(_banner, 0);
}

void AdOverlay::showInterstitial() {
    if (interstitialShown()) {
        return;
    }
    _interstitial = makeInterstitial(screenSize());
    raise(_interstitial, kInterstitialZ);
    _root->addChild(_interstitial, 1);
}

// Needs an open interstitial, as the pointer is used unchecked; both callers test
// interstitialShown() first.
void AdOverlay::closeInterstitial() {
    _interstitial->removeFromParent();
    _interstitial = nullptr;
}

// Returns false and changes nothing when the frame count is not positive or a card is already up.
// A positive count also keeps the division in updateCountdown away from zero.
bool AdOverlay::showRewarded(int frames) {
    if (frames <= 0 || rewardedShown()) {
        return false;
    }
    const mv::Size screen = screenSize();
    // A card in the middle of the screen: the game around it stays in view.
    const float w = screen.width * kRewardedCardShare;
    const float h = screen.height * kRewardedCardShare;
    _rewarded = mv::Node::create();
    _rewarded->setPosition((screen.width - w) / 2, (screen.height - h) / 2);
    addFill(_rewarded, kRewardedColor, {0, 0}, {w, h});
    addText(_rewarded, "Rewarded video", h * 0.16f, kTextColor, {w / 2, h * 0.72f});
    _countdown = addText(_rewarded, "", h * 0.1f, kDimTextColor, {w / 2, h * 0.45f});
    // The full width of the bar is kept because updateCountdown computes each new width from it.
    _progressWidth = w * 0.8f;
    addFill(_rewarded, kTrackColor, {w * 0.1f, h * 0.2f}, {_progressWidth, h * 0.05f});
    _progress = addFill(_rewarded, kAccentColor, {w * 0.1f, h * 0.2f}, {0, h * 0.05f});
    raise(_rewarded, kRewardedZ);
    _root->addChild(_rewarded, 2);
    // Both counters must be set before updateCountdown, which derives the text and the bar from
    // them.
    _framesTotal = frames;
    _framesLeft = frames;
    updateCountdown();
    return true;
}

void AdOverlay::showNotice(const std::string& text) {
    // A new notice replaces the old one and restarts the time.
    closeNotice();
    const mv::Size screen = screenSize();
    const float size = std::max(screen.height * kNoticeTextShare, 8.0f);
    _notice = mv::Node::create();
    mv::Label* label = addText(_notice, text, size, kTextColor, {0, 0});
    const mv::Size content = label != nullptr ? label->getContentSize() : mv::Size(0, size);
    const float padding = size * kNoticePadding;
    // Never wider than the screen: a long path is shrunk to fit.
    const float fit = std::min(1.0f, (screen.width - 4 * padding) / std::max(content.width, 1.0f));
    if (label != nullptr) {
        label->setScale(fit);
    }
    const mv::Size box(content.width * fit + 2 * padding, content.height * fit + 2 * padding);
    addFill(_notice, kNoticeColor, {-box.width / 2, -box.height / 2}, box);
    // In the banner's band, which every screen keeps free; over the banner when it shows.
    _notice->setPosition(screen.width / 2, bannerRect(screen).midY());
    raise(_notice, kNoticeZ);
    _root->addChild(_notice, 3);
    _noticeText = text;
    _noticeFramesLeft = kNoticeFrames;
}

// Also works with no notice open, which showNotice relies on.
void AdOverlay::closeNotice() {
    if (_notice != nullptr) {
        _notice->removeFromParent();
    }
    _notice = nullptr;
    _noticeText.clear();
    _noticeFramesLeft = 0;
}

void AdOverlay::closeRewarded() {
    if (_rewarded != nullptr) {
        _rewarded->removeFromParent();
    }
    _rewarded = nullptr;
    // The label and the bar belonged to the removed card, so their pointers are dropped with it.
    _countdown = nullptr;
    _progress = nullptr;
    _framesLeft = 0;
}

// Meant to be called once per frame. The notice runs down first and independently, since the early
// return below skips everything else when no card is open.
void AdOverlay::advanceFrame() {
    if (noticeShown() && --_noticeFramesLeft <= 0) {
        closeNotice();
    }
    if (!rewardedShown()) {
        return;
    }
    // A card shown for 60 frames closes on the 60th call; the text is not updated on that last
    // one.
    if (--_framesLeft <= 0) {
        closeRewarded();
        return;
    }
    updateCountdown();
}

void AdOverlay::updateCountdown() {
    if (_countdown != nullptr) {
        _countdown->setString(countdownText());
    }
    // With 75 of 300 frames left, done is 0.75 and the bar fills three quarters of the track.
    const float done = 1.0f - static_cast<float>(_framesLeft) / static_cast<float>(_framesTotal);
    mv::Size bar = _progress->getContentSize();
    bar.width = _progressWidth * done;
    _progress->setContentSize(bar);
}

std::string AdOverlay::countdownText() const {
    if (!rewardedShown()) {
        return "";
    }
    // Rounds up: 61 frames left give 2 s, 60 give 1 s and a single frame still gives 1 s, so a
    // running card does not show 0.
    const int seconds = (_framesLeft + kFramesPerSecond - 1) / kFramesPerSecond;
    return "Reward in " + std::to_string(seconds) + " s";
}

std::optional<mv::InputEvent> AdOverlay::filterInput(const mv::InputEvent& event) {
    using Type = mv::InputEvent::Type;
    // Whatever is not a key event is handled as a touch.
    if (event.type == Type::KeyPressed || event.type == Type::KeyReleased) {
        return filterKey(event);
    }
    return filterTouch(event);
}

bool AdOverlay::onBanner(const mv::InputEvent& event) const {
    return bannerVisible() && bannerRect(screenSize()).containsPoint(designPoint(event));
}

std::optional<mv::InputEvent> AdOverlay::filterTouch(const mv::InputEvent& event) {
    using Type = mv::InputEvent::Type;
    switch (event.type) {
        case Type::TouchBegan:
            // Tested before the banner, so a touch during a modal ad does not count as a banner
            // tap.
            if (isModal()) {
                _touchOnOverlay = true;
                return std::nullopt;
            }
            if (onBanner(event)) {
                _touchOnBanner = true;
                return std::nullopt;
            }
            _touchInGame = true;
            return event;
        case Type::TouchMoved:
            // Moves of a touch that began in the game are also held back once a modal ad has
            // opened over it.
            return _touchOnOverlay || _touchOnBanner || isModal() ? std::nullopt
                                                                  : std::optional(event);
        default:
            break;
    }
    if (_touchOnOverlay || _touchOnBanner) {
        // The game was not told of this touch's beginning, so it must not hear of its end.
        return endOverlayTouch(event);
    }
    // Cleared however the touch ends, so the next one starts afresh.
    const bool gameTouch = std::exchange(_touchInGame, false);
    if (gameTouch && isModal()) {
        // The game saw this touch begin: it must hear of its end, but not as a tap.
        mv::InputEvent cancelled = event;
        cancelled.type = Type::TouchCancelled;
        return cancelled;
    }
    return event;
}

std::optional<mv::InputEvent> AdOverlay::endOverlayTouch(const mv::InputEvent& event) {
    const bool ended = event.type == mv::InputEvent::Type::TouchEnded;
    // The tap counts only if the finger lifts on the banner too; sliding off or a cancelled touch
    // does nothing.
    if (std::exchange(_touchOnBanner, false)) {
        // A real banner would open the advertiser's page; the stand-in only notes it.
        if (ended && onBanner(event)) {
            ++_bannerTaps;
            mv::Log::info(kTag, "banner tapped");
        }
        return std::nullopt;
    }
    _touchOnOverlay = false;
    // Only a touch that also began under a modal ad gets here, so lifting a finger that was
    // already playing when the ad opened does not close it. A cancelled touch leaves it open as
    // well.
    if (ended && interstitialShown()) {
        closeInterstitial();
    }
    return std::nullopt;
}

// While a modal ad is up the game receives no key events at all, including the Back release that
// closes an interstitial.
std::optional<mv::InputEvent> AdOverlay::filterKey(const mv::InputEvent& event) {
    if (!isModal()) {
        return event;
    }
    // The back key closes an interstitial, as on a phone; a video plays to its end.
    if (event.type == mv::InputEvent::Type::KeyReleased && event.key == mv::KeyCode::Back &&
        interstitialShown()) {
        closeInterstitial();
    }
    return std::nullopt;
}

}  // namespace morvanta::desktop
