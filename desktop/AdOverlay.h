#pragma once
// What a player of the desktop build sees of the activity's ads: a standard
// banner along the top, a full-screen interstitial and a rewarded video with a
// countdown, plus short notices of the activity and a page of text (the
// privacy policy when no browser shows it), drawn with engine nodes on the
// director's overlay, in the player's language and whole on every screen.

#include <optional>
#include <string>
#include <vector>

#include "StandInTexts.h"
#include "core/base/Geometry.h"
#include "core/input/InputEvent.h"

namespace mv {
class Label;
class LayerColor;
class Node;
}  // namespace mv

namespace morvanta::desktop {

/// The ad overlays. While the interstitial or the video shows, the overlay is
/// modal: `filterInput` keeps touches and the back key from the game. The
/// banner takes the taps that land on it; the rest of the screen stays the
/// game's.
class AdOverlay {
  public:
    /// Global z-order of the banner; the interstitial and the video lie above it.
    static constexpr float kBannerZ = 100.0f;
    /// Global z-order of the interstitial.
    static constexpr float kInterstitialZ = 101.0f;
    /// Global z-order of the rewarded video.
    static constexpr float kRewardedZ = 102.0f;
    /// The font of every text on the overlays.
    static constexpr const char* kFont = "fonts/menu.ttf";
    /// Fill colour of the banner strip.
    static constexpr mv::Color4B kBannerColor{24, 24, 28, 255};
    /// Fill colour of the interstitial.
    static constexpr mv::Color4B kInterstitialColor{16, 40, 88, 255};
    /// Fill colour of the rewarded video's card.
    static constexpr mv::Color4B kRewardedColor{12, 12, 12, 255};
    /// Global z-order of a notice, above every ad.
    static constexpr float kNoticeZ = 103.0f;
    /// The standard banner's size in density units.
    static constexpr mv::Size kBannerUnits{320.0f, 50.0f};
    /// Density units across the screen's shorter side.
    static constexpr float kUnitsPerShortSide = 360.0f;
    /// Frames a notice stays on screen (four seconds).
    static constexpr int kNoticeFrames = 240;
    /// Global z-order of a page of text, above everything else.
    static constexpr float kPageZ = 104.0f;
    /// Fill colour of a page of text.
    static constexpr mv::Color4B kPageColor{248, 246, 240, 255};

    /// Where the banner lies on a screen of `screen` design units: centred
    /// along the top edge, the one band that every screen keeps free.
    static mv::Rect bannerRect(mv::Size screen);

    /// Installs an empty root node as the director's overlay; the texts are
    /// those of the game's language (mv::Platform::languageCode()).
    AdOverlay();
    /// The same with the texts of one language.
    explicit AdOverlay(const StandInTexts& texts);
    /// Removes the root from the director when it is still the overlay.
    ~AdOverlay();
    AdOverlay(const AdOverlay&) = delete;
    AdOverlay& operator=(const AdOverlay&) = delete;

    /// Shows or hides the banner along the top; repeating a state is harmless.
    void setBannerVisible(bool visible);
    /// Shows the interstitial until the player taps it (or presses back).
    void showInterstitial();
    /// Shows the rewarded video, a card in the middle of the screen, for
    /// `frames` frames with a countdown. Refused (false) while a video plays.
    bool showRewarded(int frames);
    /// Shows `text` in a short notice in the banner's band for `kNoticeFrames` frames;
    /// a new notice replaces the one on screen.
    void showNotice(const std::string& text);
    /// Shows a page of text over the whole screen, with `heading` on top,
    /// `paragraphs` under it (the whole text, shrunk to fit) and a close button
    /// at its foot; closed by that button or the back key. A new page replaces
    /// the one on screen.
    void showPage(const std::string& heading, const std::vector<std::string>& paragraphs);
    /// Advances one frame: counts the video and the notice down and closes them at the end.
    void advanceFrame();
    /// Passes `event` on to the game, or swallows it (nothing) while modal.
    std::optional<mv::InputEvent> filterInput(const mv::InputEvent& event);

    /// True while the banner shows.
    bool bannerVisible() const { return _banner != nullptr; }
    /// True while the interstitial shows.
    bool interstitialShown() const { return _interstitial != nullptr; }
    /// True while the video shows.
    bool rewardedShown() const { return _rewarded != nullptr; }
    /// Frames left of the video (0 when none shows).
    int rewardedFramesLeft() const { return _framesLeft; }
    /// The countdown text of the video ("" when none shows).
    std::string countdownText() const;
    /// True while a notice shows.
    bool noticeShown() const { return _notice != nullptr; }
    /// The notice's text ("" when none shows).
    const std::string& noticeText() const { return _noticeText; }
    /// True while a page of text shows.
    bool pageShown() const { return _page != nullptr; }
    /// Where the page's close button lies, in design units (empty without a page).
    mv::Rect pageCloseButton() const { return _pageClose; }
    /// The texts the overlays show.
    const StandInTexts& texts() const { return _texts; }
    /// Banner taps so far.
    int bannerTaps() const { return _bannerTaps; }
    /// True while touches and the back key are kept from the game.
    bool isModal() const { return interstitialShown() || rewardedShown() || pageShown(); }
    /// The director overlay's root node.
    mv::Node* root() const { return _root; }

  private:
    void closeInterstitial();
    void closeRewarded();
    void updateCountdown();
    void closeNotice();
    void closePage();
    bool onBanner(const mv::InputEvent& event) const;
    std::optional<mv::InputEvent> endOverlayTouch(const mv::InputEvent& event);
    std::optional<mv::InputEvent> filterTouch(const mv::InputEvent& event);
    std::optional<mv::InputEvent> filterKey(const mv::InputEvent& event);

    const StandInTexts& _texts;
    mv::Node* _root = nullptr;  // retained
    mv::Node* _banner = nullptr;
    mv::Node* _interstitial = nullptr;
    mv::Node* _rewarded = nullptr;
    mv::Node* _notice = nullptr;
    mv::Node* _page = nullptr;
    mv::Rect _pageClose;
    std::string _noticeText;
    int _noticeFramesLeft = 0;
    int _bannerTaps = 0;
    mv::Label* _countdown = nullptr;
    mv::LayerColor* _progress = nullptr;
    float _progressWidth = 0;
    mv::Size _countdownBox;
    int _framesTotal = 0;
    int _framesLeft = 0;
    /// The touch now down began on a modal overlay (its end is swallowed too).
    bool _touchOnOverlay = false;
    /// The touch now down began on the banner.
    bool _touchOnBanner = false;
    /// A touch is down that the game saw begin.
    bool _touchInGame = false;
};

}  // namespace morvanta::desktop
