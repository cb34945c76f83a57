// The guide over the game: the help key opens it, any key or tap closes it,
// and nothing of what opened or closed it reaches the game.

#include "GuideCover.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdOverlay.h"
#include "core/director/Director.h"
#include "core/nodes/Node.h"
#include "system/FileUtils.h"

namespace morvanta::desktop {
namespace {

using Type = mv::InputEvent::Type;
using Key = mv::KeyCode;

// The help key on F1 and on '?' arrives as the same code, Key::Help, so the steps below use it for
// both.
mv::InputEvent key(Type type, Key code) {
    mv::InputEvent event;
    event.type = type;
    event.key = code;
    return event;
}

mv::InputEvent touch(Type type) {
    mv::InputEvent event;
    event.type = type;
    // The same point for every touch: the expectations do not depend on where the cover is tapped.
    event.pixel = mv::Vec2(10, 10);
    return event;
}

// Feeds events straight into a cover, with no host or window, and counts the pages it asks for.
class GuideCoverTest : public ::testing::Test {
  protected:
    void SetUp() override { mv::FileUtils::setSearchPaths({MORVANTA_ASSETS_DIR}); }
    // The director is shared by the process, so an overlay left by one test would otherwise be
    // seen by the next.
    void TearDown() override { mv::Director::getInstance().reset(); }

    // The cover is initialised before the counter, which is fine as long as the page maker runs on
    // opening and not during construction.
    GuideCover cover{[this]() -> mv::Node* {
        ++made;
        return mv::Node::create();
    }};
    int made = 0;
};

TEST_F(GuideCoverTest, HelpOpensAnyKeyOrTapClosesAndNoneOfItReachesTheGame) {
    struct Step {
        const char* what;
        mv::InputEvent event;
        // True when filterInput hands the event back for the game, false when the cover keeps it.
        bool passed;
        bool shownAfter;
    };
    // One sequence: each step sees what the steps before left.
    const std::vector<Step> steps = {
        {"a key reaches the game", key(Type::KeyPressed, Key::Left), true, false},
        {"and its release", key(Type::KeyReleased, Key::Left), true, false},
        {"a tap too", touch(Type::TouchBegan), true, false},
        {"and its end", touch(Type::TouchEnded), true, false},
        {"F1 opens the guide", key(Type::KeyPressed, Key::Help), false, true},
        {"its release stays", key(Type::KeyReleased, Key::Help), false, true},
        {"a release of another key stays", key(Type::KeyReleased, Key::Up), false, true},
        {"Escape closes it", key(Type::KeyPressed, Key::Back), false, false},
        {"and its release stays off the game", key(Type::KeyReleased, Key::Back), false, false},
        {"the next Escape is the game's", key(Type::KeyPressed, Key::Back), true, false},
        {"and its release", key(Type::KeyReleased, Key::Back), true, false},
        {"'?' opens it again", key(Type::KeyPressed, Key::Help), false, true},
        {"a touch stays", touch(Type::TouchMoved), false, true},
        {"a tap closes it", touch(Type::TouchBegan), false, false},
        {"its moves stay off the game", touch(Type::TouchMoved), false, false},
        {"and its end", touch(Type::TouchEnded), false, false},
        {"the next tap is the game's", touch(Type::TouchBegan), true, false},
        {"and its end", touch(Type::TouchEnded), true, false},
        {"F1 once more", key(Type::KeyPressed, Key::Help), false, true},
        {"a key no game uses (Shift) closes it", key(Type::KeyPressed, Key::Other), false, false},
        {"its '?' does not open it again", key(Type::KeyPressed, Key::Help), false, false},
        {"nor does its release reach the game", key(Type::KeyReleased, Key::Help), false, false},
        {"and Shift's release stays off the game", key(Type::KeyReleased, Key::Other), false,
         false},
        {"then '?' opens it", key(Type::KeyPressed, Key::Help), false, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(cover.filterInput(step.event).has_value(), step.passed);
        EXPECT_EQ(cover.shown(), step.shownAfter);
    }
    // The four openings are the first F1, the '?' after Escape, the second F1 and the last '?'.
    // The Help press made while Shift was held adds none.
    EXPECT_EQ(made, 4) << "a fresh page each time it opens";
}

TEST_F(GuideCoverTest, ThePageLiesOverTheAdsOrOnAnOverlayOfItsOwn) {
    mv::Director& director = mv::Director::getInstance();
    {
        SCOPED_TRACE("without ads");
        cover.open();
        ASSERT_NE(director.getOverlay(), nullptr);
        EXPECT_EQ(director.getOverlay()->getChildrenCount(), 1u);
        EXPECT_FLOAT_EQ(director.getOverlay()->getChildren().front()->getGlobalZOrder(),
                        GuideCover::kGuideZ);
        cover.close();
        // The cover made this overlay itself, so closing must remove it and leave the director
        // with none.
        EXPECT_EQ(director.getOverlay(), nullptr);
    }
    {
        SCOPED_TRACE("over the ads");
        AdOverlay ads(StandInTexts::forLanguage("en"));
        // The banner gives the ads' root its one child, so the guide page makes two, and closing
        // brings the count back to one.
        ads.setBannerVisible(true);
        cover.open();
        // The page joins the overlay that is already there. Replacing it would take the ads off
        // the screen.
        EXPECT_EQ(director.getOverlay(), ads.root());
        EXPECT_EQ(ads.root()->getChildrenCount(), 2u);
        // The global z order decides what is drawn on top, so the guide needs a higher value than
        // a full ad page.
        EXPECT_GT(GuideCover::kGuideZ, AdOverlay::kPageZ);
        cover.close();
        EXPECT_EQ(ads.root()->getChildrenCount(), 1u);
        EXPECT_EQ(director.getOverlay(), ads.root());
    }
}

}  // namespace
}  // namespace morvanta::desktop
