// The pause menu with its radar map, the back key, and the end of a level.

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "LevelTestFixture.h"
#include "core/nodes/Label.h"
#include "core/nodes/Sprite.h"
#include "screens/GameOverScene.h"
#include "screens/HelloWorld.h"

namespace {

// The tests find the pause panel by this tag alone, so it must equal the tag the level gives its
// panel. With any other number getChildByTag finds nothing and panelCount stays 0.
constexpr int kPanelTag = 22;

// Counts the level's direct children that carry the panel tag: 0 means the menu is closed, 1 that
// it is open. A lookup by tag hands back a single node and would hide a second panel.
int panelCount(mv::Node* level) {
    int n = 0;
    for (mv::Node* child : level->getChildren())
        if (child->getTag() == kPanelTag)
            ++n;
    return n;
}

// Collects the texts in child order and from direct children only. Callers compare the whole
// vector, so an extra label or a changed order fails the test too.
std::vector<std::string> labelTexts(mv::Node* panel) {
    std::vector<std::string> texts;
    for (mv::Node* child : panel->getChildren())
        if (auto* label = dynamic_cast<mv::Label*>(child))
            texts.push_back(label->getString());
    return texts;
}

// The map picture is the one sprite of the panel that holds children.
mv::Sprite* mapPicture(mv::Node* panel) {
    // The cast gives null for a child that is no sprite, and the && then stops before the pointer
    // is used. The view marker is a child of the picture, so the picture is found even when no
    // zombie dots are drawn.
    for (mv::Node* child : panel->getChildren())
        if (auto* sprite = dynamic_cast<mv::Sprite*>(child);
            sprite && sprite->getChildrenCount() > 0)
            return sprite;
    return nullptr;
}

// Markers and dots are told apart by global z alone: 0.6 for the view marker, 0.7 for zombie dots.
// The exact comparison works because both sides are floats made from the same literal; a z that
// was computed could miss.
std::vector<mv::Node*> childrenAtGlobalZ(mv::Node* parent, float z) {
    std::vector<mv::Node*> found;
    for (mv::Node* child : parent->getChildren())
        if (child->getGlobalZOrder() == z)
            found.push_back(child);
    return found;
}

// Looks for a layer of the given type, or one derived from it, directly under the running scene.
// It gives false while no scene runs, so it can be asked at any moment of a scene change.
template <class Layer>
bool runningSceneHolds() {
    mv::Scene* scene = mv::Director::getInstance().getRunningScene();
    if (!scene)
        return false;
    for (mv::Node* child : scene->getChildren())
        if (dynamic_cast<Layer*>(child))
            return true;
    return false;
}

}  // namespace

TEST_F(LevelTest, PauseFreezesTheLevelAndShowsTheCounters) {
    RunningLevel level = start();
    GameScene* l = level.level();
    // Both counters are globals that the panel reads while it is built, so they are set before the
    // pause. The first label is sunaikinta_priesu over viso_priesu, here "4 / 10"; the second is
    // the number collected.
    viso_priesu = 10;
    sunaikinta_priesu = 4;
    level.setNumCollected(3);
    // Clearing the log after the start leaves only what the pause itself does, so the list of
    // paused plays must hold exactly the level's music.
    h.audio().clear();
    l->pauseCallback(nullptr);
    mv::Node* panel = l->getChildByTag(kPanelTag);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 11);
    EXPECT_FLOAT_EQ(panel->getGlobalZOrder(), 0.5f);
    EXPECT_EQ(panel->getContentSize(), mv::Size(1920, 1080));
    EXPECT_EQ(labelTexts(panel), (std::vector<std::string>{"4 / 10", "3"}));
    EXPECT_TRUE(level.paused());
    EXPECT_FALSE(l->isUpdateScheduled());
    EXPECT_FALSE(level.pauseMenu()->isEnabled());
    EXPECT_EQ(h.audio().paused, std::vector<int>{backgroundSoundId});
}

TEST_F(LevelTest, PausingTwiceLeavesOnePanel) {
    RunningLevel level = start();
    level.level()->pauseCallback(nullptr);
    level.level()->pauseCallback(nullptr);
    EXPECT_EQ(panelCount(level.level()), 1);
}

// The parameter is the stored radar setting: each test runs once without the radar and once with
// it.
class RadarTest : public LevelTest, public ::testing::WithParamInterface<bool> {};

TEST_P(RadarTest, MapShowsOneDotPerLivingZombieOnlyWithTheRadar) {
    settings().setBool(SettingsKeys::kRadar, GetParam());
    RunningLevel level = start();
    std::vector<std::pair<int, mv::Vec2>> zombies;
    // Five zombies in a row at x = 60, 160, 260, 360 and 460; the dot count must match them
    // exactly.
    for (int i = 0; i < 5; ++i)
        zombies.push_back({1, mv::Vec2(60.0f + 100.0f * static_cast<float>(i), 60)});
    level.setZombies(zombies);
    level.level()->pauseCallback(nullptr);
    mv::Sprite* map = mapPicture(level.level()->getChildByTag(kPanelTag));
    ASSERT_NE(map, nullptr);
    // The view marker does not depend on the radar, so one is expected in both runs; only the dots
    // come and go with the setting.
    EXPECT_EQ(childrenAtGlobalZ(map, 0.6f).size(), 1u);  // the view marker
    EXPECT_EQ(childrenAtGlobalZ(map, 0.7f).size(), GetParam() ? 5u : 0u);
}

INSTANTIATE_TEST_SUITE_P(RadarBought, RadarTest, ::testing::Bool());

// A hero position and the view centre that must follow from it, both in level points.
struct ViewCase {
    mv::Vec2 hero;
    mv::Vec2 centre;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ViewCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const ViewCase& c, std::ostream* os) {
    *os << "hero at (" << c.hero.x << ", " << c.hero.y << ")";
}

class PauseMapTest : public LevelTest, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(PauseMapTest, PanelCoversTheScreenAndTheMarkerTheViewOfTheLevel) {
    settings().setBool(SettingsKeys::kRadar, true);
    RunningLevel level = start(fixture::kLargeField);  // 3200 x 1920 points
    // The hero is moved before the pause because the panel and the marker are laid out from where
    // the hero stands at that moment.
    level.hero()->setPosition(GetParam().hero);
    const mv::Vec2 zombieAt(800, 480);
    level.setZombies({{1, zombieAt}});
    level.level()->pauseCallback(nullptr);
    mv::Node* panel = level.level()->getChildByTag(kPanelTag);
    ASSERT_NE(panel, nullptr);
    const mv::Vec2 centre = GetParam().centre;
    // The panel's position is its lower left corner in level points, half a screen from the view
    // centre: centre (2240, 1380) gives (1280, 840), and the panel's far corner then meets the
    // map's at (3200, 1920).
    EXPECT_EQ(panel->getPosition(), centre - mv::Vec2(960, 540));

    mv::Sprite* map = mapPicture(panel);
    ASSERT_NE(map, nullptr);
    const mv::Size picture = map->getContentSize();
    // The picture is scaled to a fifth of the screen's height, 216 points, whatever its own size
    // is.
    EXPECT_NEAR(picture.height * map->getScale(), 1080.0f / 5, 1e-3f);
    EXPECT_EQ(map->getPosition(), mv::Vec2(960, 540));
    const std::vector<mv::Node*> markers = childrenAtGlobalZ(map, 0.6f);
    ASSERT_EQ(markers.size(), 1u);
    mv::Node* marker = markers[0];
    // Children of the picture are placed in its own unscaled units, so the expected values use its
    // content size and leave its scale out. A view centre of (960, 540) lies at 0.3 of the width
    // and 0.28125 of the height.
    EXPECT_NEAR(marker->getPositionX(), centre.x / 3200 * picture.width, 1e-3f);
    EXPECT_NEAR(marker->getPositionY(), centre.y / 1920 * picture.height, 1e-3f);
    // The marker covers the share of the map that the screen shows: 1920 / 3200 = 0.6 of the width
    // and 1080 / 1920 = 0.5625 of the height. Multiplying the float first keeps the integer
    // division from giving 0.
    EXPECT_NEAR(marker->getContentSize().width * marker->getScaleX(), picture.width * 1920 / 3200,
                1e-3f);
    EXPECT_NEAR(marker->getContentSize().height * marker->getScaleY(), picture.height * 1080 / 1920,
                1e-3f);
    const std::vector<mv::Node*> dots = childrenAtGlobalZ(map, 0.7f);
    ASSERT_EQ(dots.size(), 1u);
    // The zombie at (800, 480) is a quarter of the way along both axes, so its dot is too.
    EXPECT_NEAR(dots[0]->getPositionX(), zombieAt.x / 3200 * picture.width, 1e-3f);
    EXPECT_NEAR(dots[0]->getPositionY(), zombieAt.y / 1920 * picture.height, 1e-3f);
    EXPECT_NEAR(dots[0]->getContentSize().width * dots[0]->getScale(), picture.width / 15, 1e-3f);
}

// The first hero is far from every edge and is the centre himself. The second is held half a
// screen from the lower left, the third half a screen from the upper right: 3200 - 960 = 2240 and
// 1920 - 540 = 1380.
INSTANTIATE_TEST_SUITE_P(Views, PauseMapTest,
                         ::testing::Values(ViewCase{{1600, 900}, {1600, 900}},
                                           ViewCase{{100, 100}, {960, 540}},
                                           ViewCase{{3190, 1910}, {2240, 1380}}));

TEST_F(LevelTest, OnAMapSmallerThanTheScreenTheMarkerIsTheScreenMappedIntoThePicture) {
    // 640 x 640 points on 1920 x 1080: the view centre is (640 - 960, 640 - 540)
    // wherever the hero stands, and the marker is the screen's size mapped by
    // the picture's scale (mw x w / Mw by mh x h / Mh), reaching past the map.
    for (const mv::Vec2 hero : {mv::Vec2(100, 100), mv::Vec2(600, 600)}) {
        SCOPED_TRACE(std::to_string(hero.x));
        // Each pass needs a level of its own, since the one before is left paused with its panel
        // open.
        restartDirector();
        RunningLevel level = start();
        level.hero()->setPosition(hero);
        level.level()->pauseCallback(nullptr);
        mv::Node* panel = level.level()->getChildByTag(kPanelTag);
        ASSERT_NE(panel, nullptr);
        // The panel sits at (-320 - 960, 100 - 540) = (-1280, -440) in the level, and the level
        // itself at (1280, 440), so the two cancel out and the panel starts at the screen's
        // corner.
        EXPECT_EQ(level.level()->convertToWorldSpace(panel->getPosition()), mv::Vec2(0, 0));
        mv::Sprite* map = mapPicture(panel);
        ASSERT_NE(map, nullptr);
        const std::vector<mv::Node*> markers = childrenAtGlobalZ(map, 0.6f);
        ASSERT_EQ(markers.size(), 1u);
        const mv::Size picture = map->getContentSize();
        mv::Node* marker = markers[0];
        EXPECT_NEAR(marker->getPositionX(), -320.0f / 640 * picture.width, 1e-3f);
        EXPECT_NEAR(marker->getPositionY(), 100.0f / 640 * picture.height, 1e-3f);
        EXPECT_NEAR(marker->getContentSize().width * marker->getScaleX(),
                    picture.width * 1920 / 640, 1e-3f);
        EXPECT_NEAR(marker->getContentSize().height * marker->getScaleY(),
                    picture.height * 1080 / 640, 1e-3f);
        // The map's right and top edges are the marker's, as on the screen.
        const float right =
            marker->getPositionX() + marker->getContentSize().width * marker->getScaleX() / 2;
        const float top =
            marker->getPositionY() + marker->getContentSize().height * marker->getScaleY() / 2;
        // In shares of the picture the right edge is -0.5 + 3 / 2 = 1 and the top edge 0.15625 +
        // 1.6875 / 2 = 1.
        EXPECT_NEAR(right, picture.width, 1e-3f);
        EXPECT_NEAR(top, picture.height, 1e-3f);
    }
}

TEST_F(LevelTest, ResumeClosesThePanelAndContinues) {
    RunningLevel level = start();
    GameScene* l = level.level();
    l->pauseCallback(nullptr);
    h.audio().clear();
    l->ResumeGame(nullptr);
    EXPECT_EQ(panelCount(l), 0);
    EXPECT_FALSE(level.paused());
    EXPECT_TRUE(l->isUpdateScheduled());
    EXPECT_TRUE(level.pauseMenu()->isEnabled());
    // The same play id is resumed, so the music goes on where it stopped instead of starting
    // again.
    EXPECT_EQ(h.audio().resumed, std::vector<int>{backgroundSoundId});
}

// The toggle in the pause menu only stores the setting; ResumeGame acts on it. With no play to
// resume it starts one, and with the music switched off it neither resumes nor plays.
TEST_F(LevelTest, MusicTurnedOnWhilePausedStartsOnResume) {
    settings().setBool(SettingsKeys::kMusic, false);
    RunningLevel level = start();
    GameScene* l = level.level();
    l->pauseCallback(nullptr);
    l->musicOnOff(nullptr);
    EXPECT_TRUE(settings().getBool(SettingsKeys::kMusic));
    EXPECT_EQ(h.audio().playsOf("tank background.mp3"), 0);
    l->ResumeGame(nullptr);
    EXPECT_EQ(h.audio().playsOf("tank background.mp3"), 1);
    EXPECT_NE(backgroundSoundId, 0);

    l->pauseCallback(nullptr);
    l->musicOnOff(nullptr);
    EXPECT_FALSE(settings().getBool(SettingsKeys::kMusic));
    // Drops the play counted in the first half, so the zero below speaks for this resume alone.
    h.audio().clear();
    l->ResumeGame(nullptr);
    EXPECT_TRUE(h.audio().resumed.empty());
    EXPECT_EQ(h.audio().playsOf("tank background.mp3"), 0);
}

TEST_F(LevelTest, SoundToggleFlipsAndStoresTheSetting) {
    RunningLevel level = start();
    std::vector<mv::SettingsEvent::Kind> kinds;
    settings().setObserver([&kinds](const mv::SettingsEvent& e) { kinds.push_back(e.kind); });
    level.level()->soundOnOff(nullptr);
    // The observer holds a reference to the local vector, so it is removed before that vector goes
    // out of scope.
    settings().setObserver({});
    EXPECT_FALSE(settings().getBool(SettingsKeys::kSound));
    // The flush has to come right after the write, so the choice is stored at once and not at some
    // later save.
    EXPECT_EQ(kinds, (std::vector<mv::SettingsEvent::Kind>{mv::SettingsEvent::Kind::SetBool,
                                                           mv::SettingsEvent::Kind::Flush}));
}

TEST_F(LevelTest, TapWhilePausedChangesNothing) {
    RunningLevel level = start();
    level.level()->pauseCallback(nullptr);
    h.tap(mv::Vec2(100, 900));
    EXPECT_TRUE(level.moveTarget().isZero());
}

TEST_F(LevelTest, BackKeyPausesThenLeavesForTheMainMenu) {
    RunningLevel level = start();
    h.back();
    EXPECT_EQ(panelCount(level.level()), 1);
    h.back();
    h.advance(0.7);
    EXPECT_TRUE(runningSceneHolds<HelloWorld>());
}

TEST_F(LevelTest, WinAddsTheCoinsAndIsOnDiskBeforeTheDelay) {
    settings().setInt(SettingsKeys::kCoins, 30);
    RunningLevel level = start();
    level.setNumCollected(7);
    std::vector<mv::SettingsEvent> events;
    settings().setObserver([&events](const mv::SettingsEvent& e) { events.push_back(e); });
    h.audio().clear();
    level.level()->showGameOver(true);
    // Removed before the first ASSERT, which returns on failure and would leave the observer with
    // a reference to a dead vector.
    settings().setObserver({});
    EXPECT_EQ(settings().getInt(SettingsKeys::kCoins), 37);
    EXPECT_EQ(settings().getInt(SettingsKeys::kCoinsCollected), 7);
    EXPECT_TRUE(settings().getBool(SettingsKeys::kWon));
    ASSERT_FALSE(events.empty());
    // A flush as the last event means that no setting is written after it. No time has been
    // advanced yet, so all this happens inside showGameOver.
    EXPECT_EQ(events.back().kind, mv::SettingsEvent::Kind::Flush);
    EXPECT_EQ(events.back().value, 1);
    // Reading the settings anew shows that the sum 30 + 7 = 37 was really stored.
    h.reopenSettings();
    EXPECT_EQ(settings().getInt(SettingsKeys::kCoins), 37);
    EXPECT_FALSE(level.level()->isUpdateScheduled());
    EXPECT_FALSE(level.pauseMenu()->isEnabled());
    EXPECT_EQ(h.audio().paused, std::vector<int>{backgroundSoundId});

    // The result screen must still be absent after 1.9 seconds and be there after 2.6 in total.
    h.advance(1.9);
    EXPECT_FALSE(runningSceneHolds<GameOverScene>());
    h.advance(0.7);
    EXPECT_TRUE(runningSceneHolds<GameOverScene>());
}

TEST_F(LevelTest, LossLeavesTheCoinsAsTheyWere) {
    // The stored values differ from what a win would write (37 and 7), so a loss that touched them
    // would show. Only the won flag may change.
    settings().setInt(SettingsKeys::kCoins, 30);
    settings().setInt(SettingsKeys::kCoinsCollected, 5);
    settings().setBool(SettingsKeys::kWon, true);
    RunningLevel level = start();
    level.setNumCollected(7);
    level.level()->showGameOver(false);
    EXPECT_EQ(settings().getInt(SettingsKeys::kCoins), 30);
    EXPECT_EQ(settings().getInt(SettingsKeys::kCoinsCollected), 5);
    EXPECT_FALSE(settings().getBool(SettingsKeys::kWon));
}

TEST_F(LevelTest, DecidedLevelCannotBePausedResumedOrWonTwice) {
    settings().setInt(SettingsKeys::kCoins, 30);
    RunningLevel level = start();
    level.setNumCollected(7);
    int coinWrites = 0;
    // Counts writes to the coin total alone, as the win writes other settings too.
    settings().setObserver([&coinWrites](const mv::SettingsEvent& e) {
        if (e.kind == mv::SettingsEvent::Kind::SetInt && e.key == SettingsKeys::kCoins)
            ++coinWrites;
    });
    level.level()->showGameOver(true);
    h.back();
    EXPECT_EQ(panelCount(level.level()), 0);
    // Called directly, because the disabled pause menu would not pass a touch on; the callbacks
    // themselves have to refuse once the level is decided.
    level.level()->pauseCallback(nullptr);
    level.level()->ResumeGame(nullptr);
    EXPECT_FALSE(level.level()->isUpdateScheduled());
    h.advance(1.9);
    EXPECT_EQ(coinWrites, 1);
    EXPECT_EQ(settings().getInt(SettingsKeys::kCoins), 37);
    h.advance(0.7);
    settings().setObserver({});
    EXPECT_TRUE(runningSceneHolds<GameOverScene>());
}
