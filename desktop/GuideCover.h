#pragma once
// The player's guide over whatever runs, as the desktop shows it: F1 (or '?')
// opens it, any key or tap closes it, and the game holds still beneath it.

#include <functional>
#include <optional>

#include "core/input/InputEvent.h"

namespace mv {
class Node;
}

namespace morvanta::desktop {

/// Shows the game's guide page on the director's overlay (or on an overlay
/// of its own when there is none).
class GuideCover {
  public:
    /// Global z-order of the guide: above the game, the ads and their pages.
    static constexpr float kGuideZ = 110.0f;

    /// `make` builds the page (autoreleased) when the guide opens; it may give null.
    explicit GuideCover(std::function<mv::Node*()> make);
    ~GuideCover();
    GuideCover(const GuideCover&) = delete;
    GuideCover& operator=(const GuideCover&) = delete;

    /// True while the guide shows: the host then holds the game still.
    bool shown() const { return _page != nullptr; }
    /// Opens the guide (nothing while it shows).
    void open();
    /// Closes the guide (nothing while it is closed).
    void close();
    /// The help key's press opens the guide; while it shows, every input is
    /// its own and a key press or a tap closes it, the release of that key or
    /// tap included. Returns what the game may have (nothing when it took it).
    std::optional<mv::InputEvent> filterInput(const mv::InputEvent& event);

  private:
    std::function<mv::Node*()> _make;
    mv::Node* _page = nullptr;     // retained while shown
    mv::Node* _ownRoot = nullptr;  // retained; the overlay when the director had none
    /// The key whose press closed the guide: its release stays off the game too.
    mv::KeyCode _closingKey = mv::KeyCode::None;
    /// A touch that began on the guide: its end stays off the game too.
    bool _closingTouch = false;
};

}  // namespace morvanta::desktop
