/*
 * Draws a banner, an interstitial, a rewarded video card, a notice and a page of text over the
 * game, and decides which input events still reach it. All of these hang under one root node that
 * the constructor hands to the Director as its overlay; they are built for the current screen
 * size, raised and attached when shown. advanceFrame counts the notice and the video down in
 * frames, so it has to run once per frame. filterInput keeps three touch flags between events, so
 * that a touch is finished on the side, overlay or game, where it began.
 */
#include "AdOverlay.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "core/director/Director.h"
#include "core/nodes/DrawNode.h"
#include "core/nodes/Label.h"
#include "core/nodes/LayerColor.h"
#include "core/nodes/Node.h"
#include "core/nodes/TextFit.h"
#include "core/render/RenderView.h"
#include "system/Log.h"
#include "system/Platform.h"

namespace morvanta::desktop {
namespace {

constexpr const char* kTag = "activity";
// Turns frames into the seconds shown to the player; the countdown itself runs in frames.
constexpr int kFramesPerSecond = 60;
constexpr float kBannerBorder = 2.0f;
constexpr float kNoticeTextShare = 0.035f;
// A share of the notice's text size, not of the screen.
constexpr float kNoticePadding = 0.6f;
constexpr mv::Color4B kNoticeColor{20, 20, 24, 235};
constexpr float kRewardedCardShare = 0.5f;
constexpr int kCloseMarkSegments = 24;
constexpr mv::Color4B kTextColor{235, 235, 235, 255};
constexpr mv::Color4B kDimTextColor{170, 170, 170, 255};
constexpr mv::Color4B kAccentColor{255, 193, 7, 255};
constexpr mv::Color4B kTrackColor{60, 60, 60, 255};
constexpr mv::Color4B kCloseMarkColor{235, 235, 235, 255};
constexpr mv::Color4B kCloseTextColor{16, 16, 16, 255};
constexpr mv::Color4B kPageTextColor{28, 28, 32, 255};
// Shares of a text's box that its label may fill: a little room at the sides.
constexpr float kTextWidthShare = 0.9f;
constexpr float kBannerTextHeightShare = 0.6f;
// An upright screen's video card: most of the width, as wide as a landscape video.
constexpr float kUprightCardWidthShare = 0.8f;
// Height over width: a card 864 wide becomes 486 high.
constexpr float kVideoAspect = 9.0f / 16.0f;
// The page of text, in shares of the screen's shorter side.
constexpr float kPageMargin = 0.05f;
constexpr float kPageHeadingSize = 0.07f;
constexpr float kPageBodySize = 0.036f;
constexpr float kPageButtonTextSize = 0.05f;
constexpr float kPageButtonPadding = 0.03f;
// Tries of a smaller body size before the text is only scaled down.
constexpr int kPageFitTries = 6;

mv::Size screenSize() {
    return mv::Director::getInstance().getVisibleSize();
}

/// Gives a whole subtree one global z-order, above every scene node.
void raise(mv::Node* node, float z) {
    // Reaches just the nodes already in the subtree, so a panel is raised once it is fully built.
    // The countdown and the progress bar are later changed in place, not replaced.
    node->setGlobalZOrder(z);
    for (mv::Node* child : node->getChildren()) {
        raise(child, z);
    }
}

// Places the text by its centre, at local order 1, above the fills that addFill adds with the
// default order. Returns null when no label could be made, so a caller that goes on using the
// result has to test it.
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

// Here `origin` is the lower left corner, unlike the centre that addText takes.
mv::LayerColor* addFill(mv::Node* parent, mv::Color4B colour, mv::Vec2 origin, mv::Size size) {
    mv::LayerColor* fill = mv::LayerColor::create(colour, size.width, size.height);
    fill->setPosition(origin);
    parent->addChild(fill);
    return fill;
}

// Points run counter-clockwise from the rightmost one, and the first is not repeated at the end.
// With 24 segments they lie 15 degrees apart.
std::vector<mv::Vec2> circle(mv::Vec2 centre, float radius, int segments) {
    std::vector<mv::Vec2> points;
    for (int i = 0; i < segments; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / segments;
        points.emplace_back(centre.x + radius * static_cast<float>(std::cos(angle)),
                            centre.y + radius * static_cast<float>(std::sin(angle)));
    }
    return points;
}

/// A label shrunk into `width` × `height` (never enlarged).
mv::Label* addFittedText(mv::Node* parent, const std::string& text, float size, mv::Color4B colour,
                         mv::Vec2 position, float width, float height) {
    mv::Label* label = addText(parent, text, size, colour, position);
    mv::TextFit::shrinkInto(label, width, height);
    return label;
}

// The node sits at the banner's corner, so its children are placed in coordinates that start at
// {0, 0}.
mv::Node* makeBanner(mv::Size screen, const StandInTexts& texts) {
    const mv::Rect area = AdOverlay::bannerRect(screen);
    const float w = area.size.width;
    const float h = area.size.height;
    mv::Node* banner = mv::Node::create();
    banner->setPosition(area.origin);
    addFill(banner, AdOverlay::kBannerColor, {0, 0}, area.size);
    // The y axis points up and the banner touches the top of the screen, so this stripe marks its
    // lower edge, towards the game.
    addFill(banner, kAccentColor, {0, 0}, {w, kBannerBorder});
    addFittedText(banner, texts.advertisement, h * 0.45f, kDimTextColor, {w / 2, h / 2},
                  w * kTextWidthShare, h * kBannerTextHeightShare);
    return banner;
}

// Input arrives in window pixels, while the rectangles it is tested against are in design units
// with y pointing up.
mv::Vec2 designPoint(const mv::InputEvent& event) {
    const mv::Director& director = mv::Director::getInstance();
    if (const mv::RenderView* view = director.getRenderView()) {
        return view->pixelToDesign(event.pixel);
    }
    // Without a render view a pixel counts as one design unit and only y is turned over: on a
    // screen 720 high, pixel y 100 becomes 620.
    return {event.pixel.x, director.getVisibleSize().height - event.pixel.y};
}

/// The close mark in the upper right corner: a light disc with an X.
void addCloseMark(mv::Node* parent, mv::Size screen) {
    // The centre lies two radii from both edges, which leaves one radius free around the disc. At
    // 1920 × 1080 the radius is 37.8 and the centre (1844.4, 1004.4). The mark is only drawn:
    // endOverlayTouch closes the interstitial on a tap anywhere.
    const float radius = std::min(screen.width, screen.height) * 0.035f;
    const mv::Vec2 centre(screen.width - 2 * radius, screen.height - 2 * radius);
    mv::DrawNode* disc = mv::DrawNode::create();
    disc->drawSolidPoly(circle(centre, radius, kCloseMarkSegments), kCloseMarkColor);
    parent->addChild(disc, 1);
    addText(parent, "X", radius * 1.2f, kCloseTextColor, centre);
}

mv::Node* makeInterstitial(mv::Size screen, const StandInTexts& texts) {
    mv::Node* panel = mv::Node::create();
    addFill(panel, AdOverlay::kInterstitialColor, {0, 0}, screen);
    const float w = screen.width;
    const float h = screen.height;
    const float across = w * kTextWidthShare;
    addFittedText(panel, texts.advertisement, h * 0.09f, kTextColor, {w / 2, h * 0.58f}, across,
                  h * 0.12f);
    addFittedText(panel, texts.interstitialBody, h * 0.04f, kDimTextColor, {w / 2, h * 0.45f},
                  across, h * 0.08f);
    addFittedText(panel, texts.tapToClose, h * 0.04f, kAccentColor, {w / 2, h * 0.2f}, across,
                  h * 0.08f);
    addCloseMark(panel, screen);
    return panel;
}

/// The card of the rewarded video: half the screen each way on a landscape
/// screen; on an upright one most of its width, in a video's shape.
mv::Size rewardedCardSize(mv::Size screen) {
    if (screen.width >= screen.height) {
        // For example 960 × 540 on a 1920 × 1080 screen.
        return {screen.width * kRewardedCardShare, screen.height * kRewardedCardShare};
    }
    const float w = screen.width * kUprightCardWidthShare;
    return {w, w * kVideoAspect};
}

/// `paragraphs` in `columns` runs of about equal length, in reading order.
std::vector<std::vector<std::string>> columnsOf(const std::vector<std::string>& paragraphs,
                                                int columns) {
    // Lengths are counted in bytes, so letters that take several bytes weigh more and the columns
    // balance only roughly.
    size_t total = 0;
    for (const std::string& paragraph : paragraphs) {
        total += paragraph.size();
    }
    std::vector<std::vector<std::string>> runs(static_cast<size_t>(columns));
    size_t done = 0;
    for (const std::string& paragraph : paragraphs) {
        // A paragraph goes to the column in which its middle falls.
        const size_t middle = done + paragraph.size() / 2;
        // With paragraphs of 100, 300 and 200 bytes and two columns the middles are 50, 250 and
        // 500, giving columns 0, 0 and 1. Middles never decrease, which keeps the reading order.
        // The lower bound of 1 avoids dividing by zero when all paragraphs are empty; the upper
        // bound catches an empty last paragraph, whose middle equals the total and would fall one
        // column too far.
        const size_t column =
            std::min(runs.size() - 1, middle * runs.size() / std::max<size_t>(total, 1));
        runs[column].push_back(paragraph);
        done += paragraph.size();
    }
    return runs;
}

/// The body of a page: the whole text in `box`, in columns on a landscape
/// screen (lines of a readable length), at the largest size tried that fits.
void addPageBody(mv::Node* page, const std::vector<std::string>& paragraphs, const mv::Rect& box,
                 float unit) {
    const int count = box.size.width > box.size.height * 1.5f ? 2 : 1;
    const float gap = unit * kPageMargin;
    // A box 1000 wide with a gap of 50 gives two columns of 475.
    const float columnWidth = (box.size.width - gap * static_cast<float>(count - 1)) / count;
    const auto runs = columnsOf(paragraphs, count);
    float size = unit * kPageBodySize;
    std::vector<mv::Label*> columns;
    mv::Size needed;
    // Each try wraps and measures the text anew, because another size breaks the lines elsewhere;
    // the labels of the try before are removed first.
    for (int tries = 0; tries < kPageFitTries; ++tries) {
        for (mv::Label* column : columns) {
            column->removeFromParent();
        }
        columns.clear();
        needed = mv::Size();
        for (const auto& run : runs) {
            mv::Label* column =
                addText(page, mv::TextFit::wrap(run, AdOverlay::kFont, size, columnWidth), size,
                        kPageTextColor, {0, 0});
            if (column == nullptr) {
                return;
            }
            column->setHorizontalAlignment(mv::TextAlign::Left);
            columns.push_back(column);
            needed.width = std::max(needed.width, column->getContentSize().width);
            needed.height = std::max(needed.height, column->getContentSize().height);
        }
        // Height alone decides here, as the width is left to the scale below. The test for zero
        // height also keeps the division that follows from dividing by zero.
        if (needed.height <= box.size.height || needed.height <= 0) {
            break;
        }
        // A smaller size gives both lower lines and fewer of them, so the height goes roughly with
        // the square of the size, hence the root. A text 625 high in a box of 400 gives 0.8 × 0.98
        // = 0.784. One step never goes below half the size.
        size *= std::max(0.5f, std::sqrt(box.size.height / needed.height) * 0.98f);
    }
    // One scale serves all columns, so that their text stays equally large; it takes the tighter
    // of the width and height limits.
    float scale = 1.0f;
    if (needed.width > columnWidth) {
        scale = std::min(scale, columnWidth / needed.width);
    }
    if (needed.height > box.size.height) {
        scale = std::min(scale, box.size.height / needed.height);
    }
    for (size_t i = 0; i < columns.size(); ++i) {
        mv::Label* column = columns[i];
        column->setScale(scale);
        const mv::Size shown(column->getContentSize().width * scale,
                             column->getContentSize().height * scale);
        // Labels are placed by their centre, so half the scaled size is added. All columns hang
        // from the top of the box and their first lines stay level, whatever their lengths.
        const float left = box.minX() + static_cast<float>(i) * (columnWidth + gap);
        column->setPosition(left + shown.width / 2, box.maxY() - shown.height / 2);
    }
}

/// A page over the whole screen; `close` receives its close button's rectangle.
mv::Node* makePage(mv::Size screen, const StandInTexts& texts, const std::string& heading,
                   const std::vector<std::string>& paragraphs, mv::Rect& close) {
    // Title and button are measured first; the body then gets the height left between them.
    const float unit = std::min(screen.width, screen.height);
    const float margin = unit * kPageMargin;
    const float across = screen.width - 2 * margin;
    mv::Node* page = mv::Node::create();
    addFill(page, AdOverlay::kPageColor, {0, 0}, screen);
    mv::Label* title = addFittedText(page, heading, unit * kPageHeadingSize, kPageTextColor,
                                     {screen.width / 2, 0}, across, unit * 0.1f);
    // Fitting may have scaled the label down, so its height on screen is the content height times
    // the scale.
    const float titleHeight = title ? title->getContentSize().height * title->getScale() : 0;
    if (title != nullptr) {
        title->setPositionY(screen.height - margin - titleHeight / 2);
    }
    // The close button: its word on an accent plate at the foot of the page.
    mv::Node* button = mv::Node::create();
    page->addChild(button, 1);
    mv::Label* word = addFittedText(button, texts.close, unit * kPageButtonTextSize,
                                    kCloseTextColor, {0, 0}, across * 0.8f, unit * 0.08f);
    const float padding = unit * kPageButtonPadding;
    // If the word could not be made, a plate of a fixed share of the screen still gives the page a
    // button to close it.
    const mv::Size wordSize = word ? mv::Size(word->getContentSize().width * word->getScale(),
                                              word->getContentSize().height * word->getScale())
                                   : mv::Size(unit * 0.2f, unit * 0.05f);
    // Sideways the plate has two paddings on either side of the word, above and below one.
    const mv::Size plate(wordSize.width + 4 * padding, wordSize.height + 2 * padding);
    // The page node stays at the origin, so this rectangle is also valid in screen coordinates,
    // and endOverlayTouch tests taps against it directly.
    close = {(screen.width - plate.width) / 2, margin, plate.width, plate.height};
    addFill(button, kAccentColor, close.origin, plate);  // under the word (z 1)
    if (word != nullptr) {
        word->setPosition(close.midX(), close.midY());
    }
    // The title's lower edge is one margin plus its height below the top of the screen; the other
    // half margin is the gap to the body.
    const float top = screen.height - 1.5f * margin - titleHeight;
    const float bottom = close.maxY() + margin / 2;
    // The box keeps a height of at least 1 even when title and button leave no room, so the
    // fitting works with a positive height.
    addPageBody(page, paragraphs, {margin, bottom, across, std::max(top - bottom, 1.0f)}, unit);
    return page;
}
}  // namespace

// Drawing, the hit test and the notice's place all use this rectangle, so they agree. It is
// centred, touches the top edge and has a rounded size and left edge.
mv::Rect AdOverlay::bannerRect(mv::Size screen) {
    const float unit = std::min(screen.width, screen.height) / kUnitsPerShortSide;
    const float w = std::round(kBannerUnits.width * unit);
    const float h = std::round(kBannerUnits.height * unit);
    return {std::round((screen.width - w) / 2), screen.height - h, w, h};
}

AdOverlay::AdOverlay() : AdOverlay(StandInTexts::forLanguage(mv::Platform::languageCode())) {}

AdOverlay::AdOverlay(const StandInTexts& texts) : _texts(texts), _root(mv::Node::create()) {
    // Keeps the root alive as long as this object, even if the Director is given another overlay;
    // the destructor releases it.
    _root->retain();
    mv::Director::getInstance().setOverlay(_root);
}

AdOverlay::~AdOverlay() {
    mv::Director& director = mv::Director::getInstance();
    // Another overlay may have been set in the meantime, and that one must stay.
    if (director.getOverlay() == _root) {
        director.setOverlay(nullptr);
    }
    _root->release();
}

void AdOverlay::setBannerVisible(bool visible) {
    // Asking for the present state does nothing, so no second banner is built and the removal
    // below has one to remove.
    if (visible == bannerVisible()) {
        return;
    }
    if (!visible) {
        _banner->removeFromParent();
        _banner = nullptr;
        return;
    }
    _banner = makeBanner(screenSize(), _texts);
    raise(_banner, kBannerZ);
    // Under the root the local orders run from 0 for the banner to 4 for the page.
    _root->addChild(_banner, 0);
}

void AdOverlay::showInterstitial() {
    if (interstitialShown()) {
        return;
    }
    _interstitial = makeInterstitial(screenSize(), _texts);
    raise(_interstitial, kInterstitialZ);
    _root->addChild(_interstitial, 1);
}

// Needs an interstitial on screen, as the pointer is used untested; the touch and key handlers
// check that first.
void AdOverlay::closeInterstitial() {
    _interstitial->removeFromParent();
    _interstitial = nullptr;
}

// Refuses a length of zero or less, which would make updateCountdown divide by zero, and a second
// video while one plays.
bool AdOverlay::showRewarded(int frames) {
    if (frames <= 0 || rewardedShown()) {
        return false;
    }
    const mv::Size screen = screenSize();
    // A card in the middle of the screen: the game around it stays in view.
    const mv::Size card = rewardedCardSize(screen);
    const float w = card.width;
    const float h = card.height;
    _rewarded = mv::Node::create();
    _rewarded->setPosition((screen.width - w) / 2, (screen.height - h) / 2);
    addFill(_rewarded, kRewardedColor, {0, 0}, {w, h});
    addFittedText(_rewarded, _texts.rewardedVideo, h * 0.16f, kTextColor, {w / 2, h * 0.72f},
                  w * kTextWidthShare, h * 0.25f);
    // Starts empty; updateCountdown fills in the text and shrinks it into the box stored on the
    // next line, since its width changes with the words.
    _countdown = addText(_rewarded, "", h * 0.1f, kDimTextColor, {w / 2, h * 0.45f});
    _countdownBox = mv::Size(w * kTextWidthShare, h * 0.16f);
    _progressWidth = w * 0.8f;
    addFill(_rewarded, kTrackColor, {w * 0.1f, h * 0.2f}, {_progressWidth, h * 0.05f});
    // Lies exactly on the track with no width yet, and grows to `_progressWidth`.
    _progress = addFill(_rewarded, kAccentColor, {w * 0.1f, h * 0.2f}, {0, h * 0.05f});
    raise(_rewarded, kRewardedZ);
    _root->addChild(_rewarded, 2);
    // Both counts must be set before updateCountdown, which works out the share played from them.
    _framesTotal = frames;
    _framesLeft = frames;
    updateCountdown();
    return true;
}

void AdOverlay::showNotice(const std::string& text) {
    // A new notice replaces the old one and gets its full time again.
    closeNotice();
    const mv::Size screen = screenSize();
    const float size = std::max(std::min(screen.width, screen.height) * kNoticeTextShare, 8.0f);
    _notice = mv::Node::create();
    // Text and plate are built around {0, 0}, so moving the node centres both.
    mv::Label* label = addText(_notice, text, size, kTextColor, {0, 0});
    const mv::Size content = label != nullptr ? label->getContentSize() : mv::Size(0, size);
    const float padding = size * kNoticePadding;
    // Never wider than the screen: a long path is shrunk to fit.
    const float fit = std::min(1.0f, (screen.width - 4 * padding) / std::max(content.width, 1.0f));
    if (label != nullptr) {
        label->setScale(fit);
    }
    // The text leaves four paddings of the screen free and the plate takes two of them back, so
    // one remains on either side. On 1280 × 720 the padding is 15.12: text 2000 wide shrinks to
    // 1219.52 and the plate is 1249.76 wide.
    const mv::Size box(content.width * fit + 2 * padding, content.height * fit + 2 * padding);
    addFill(_notice, kNoticeColor, {-box.width / 2, -box.height / 2}, box);
    // In the banner's band, which every screen keeps free; over the banner when it shows.
    _notice->setPosition(screen.width / 2, bannerRect(screen).midY());
    raise(_notice, kNoticeZ);
    _root->addChild(_notice, 3);
    _noticeText = text;
    _noticeFramesLeft = kNoticeFrames;
}

void AdOverlay::closeNotice() {
    if (_notice != nullptr) {
        _notice->removeFromParent();
    }
    _notice = nullptr;
    _noticeText.clear();
    _noticeFramesLeft = 0;
}

void AdOverlay::showPage(const std::string& heading, const std::vector<std::string>& paragraphs) {
    // Has to come before makePage: closePage empties the button's rectangle, which makePage then
    // fills.
    closePage();
    _page = makePage(screenSize(), _texts, heading, paragraphs, _pageClose);
    raise(_page, kPageZ);
    _root->addChild(_page, 4);
}

void AdOverlay::closePage() {
    if (_page != nullptr) {
        _page->removeFromParent();
    }
    _page = nullptr;
    _pageClose = mv::Rect();
}

// The countdown and the progress bar are children of the card and leave with it, so their pointers
// are cleared together with the card's.
void AdOverlay::closeRewarded() {
    if (_rewarded != nullptr) {
        _rewarded->removeFromParent();
    }
    _rewarded = nullptr;
    _countdown = nullptr;
    _progress = nullptr;
    _framesLeft = 0;
}

void AdOverlay::advanceFrame() {
    // The notice comes first because the method returns early when no video plays. The count drops
    // only while a notice is shown.
    if (noticeShown() && --_noticeFramesLeft <= 0) {
        closeNotice();
    }
    if (!rewardedShown()) {
        return;
    }
    // A video started with N frames closes on the Nth call.
    if (--_framesLeft <= 0) {
        closeRewarded();
        return;
    }
    updateCountdown();
}

void AdOverlay::updateCountdown() {
    if (_countdown != nullptr) {
        _countdown->setString(countdownText());
        mv::TextFit::shrinkInto(_countdown, _countdownBox.width, _countdownBox.height);
    }
    // With 90 of 300 frames left this is 0.7, and the bar fills 0.7 of its track.
    const float done = 1.0f - static_cast<float>(_framesLeft) / static_cast<float>(_framesTotal);
    mv::Size bar = _progress->getContentSize();
    bar.width = _progressWidth * done;
    _progress->setContentSize(bar);
}

std::string AdOverlay::countdownText() const {
    if (!rewardedShown()) {
        return "";
    }
    // Rounds up: 61 frames read as 2 seconds, and 60 down to 1 as 1 second, so a running video
    // never shows 0.
    const int seconds = (_framesLeft + kFramesPerSecond - 1) / kFramesPerSecond;
    return _texts.countdown(seconds);
}

std::optional<mv::InputEvent> AdOverlay::filterInput(const mv::InputEvent& event) {
    using Type = mv::InputEvent::Type;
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
            // Tested before the banner, so a banner under an open panel takes no taps.
            if (isModal()) {
                _touchOnOverlay = true;
                return std::nullopt;
            }
            if (onBanner(event)) {
                _touchOnBanner = true;
                return std::nullopt;
            }
            // Remembered in case a panel opens while the finger is still down.
            _touchInGame = true;
            return event;
        case Type::TouchMoved:
            // Also holds back the moves of a touch that began in the game once a panel has opened
            // over it.
            return _touchOnOverlay || _touchOnBanner || isModal() ? std::nullopt
                                                                  : std::optional(event);
        default:
            break;
    }
    // Tested by where the touch began, not by what is open now: if the panel closed in the
    // meantime, the game still must not get an end without a beginning.
    if (_touchOnOverlay || _touchOnBanner) {
        return endOverlayTouch(event);
    }
    // The flag is cleared on both paths, so it cannot carry over to the next touch.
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
    // A tap counts if the touch both began and ended on the banner; sliding off it or a cancelled
    // touch does not.
    if (std::exchange(_touchOnBanner, false)) {
        // A real banner would open the advertiser's page; the stand-in only notes it.
        if (ended && onBanner(event)) {
            ++_bannerTaps;
            mv::Log::info(kTag, "banner tapped");
        }
        return std::nullopt;
    }
    _touchOnOverlay = false;
    // The page comes before the interstitial: with both open, a tap outside the button closes
    // neither. With only a video open, the touch is swallowed and nothing closes.
    if (ended && pageShown()) {
        // Only its button closes a page: a stray tap leaves the text to read.
        if (_pageClose.containsPoint(designPoint(event))) {
            closePage();
        }
        return std::nullopt;
    }
    if (ended && interstitialShown()) {
        closeInterstitial();
    }
    return std::nullopt;
}

std::optional<mv::InputEvent> AdOverlay::filterKey(const mv::InputEvent& event) {
    if (!isModal()) {
        return event;
    }
    // The back key closes a page or an interstitial, as on a phone; a video plays to its end.
    if (event.type != mv::InputEvent::Type::KeyReleased || event.key != mv::KeyCode::Back) {
        return std::nullopt;
    }
    // Closing on release rather than on press keeps the whole key stroke from the game; closed on
    // press, the panel would no longer hold back the release. One stroke closes one panel, the
    // page first.
    if (pageShown()) {
        closePage();
    } else if (interstitialShown()) {
        closeInterstitial();
    }
    return std::nullopt;
}

}  // namespace morvanta::desktop
