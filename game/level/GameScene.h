#pragma once
// The level layer: builds the tile map, the hero, the zombies and the
// hazards, runs the level's rules (`LevelModel`) every frame and turns what
// they report into sprites, sounds, display calls and store writes; the
// camera, the pause menu and the hand-off to the result screen.

#include <memory>

#include "core/actions/Action.h"
#include "core/base/Geometry.h"
#include "core/base/Ref.h"
#include "core/base/Value.h"
#include "core/nodes/LayerColor.h"
#include "figures/Enemy.h"
#include "level/EnemyFigures.h"
#include "level/LevelMap.h"
#include "level/LevelModel.h"

namespace mv {
class Event;
class Menu;
class MenuItemImage;
class Scene;
class TileMap;
class TileMapLayer;
class Touch;
}  // namespace mv
struct LevelEvent;
class HudLayer;

/// The layer in which a level is played.
class GameScene : public mv::LayerColor {
  public:
    /// Tag of the level layer in its scene.
    static constexpr int kTag = 55;
    /// Value of `who` that stands for the hero in the probes.
    static constexpr int kHero = LevelModel::kHero;
    /// Most water and fire sprites a level may make (one per hazard of a meta
    /// tile); a map asking for more is refused before any is made. The
    /// shipped levels have at most about sixty; every one costs memory and
    /// update time in each frame.
    static constexpr int kMaxHazardSprites = LevelMap::kMaxHazardSprites;

    /// A new scene with the level of the "level" setting and its display
    /// layer; a level whose map cannot be used gives a scene that returns
    /// to the main menu on its first frame.
    static mv::Scene* createScene();
    /// The same scene, or null (after the log line) when the level cannot be built.
    static mv::Scene* createPlayableScene();
    /// A new autoreleased level layer, or null when its level cannot be built.
    static GameScene* create();
    ~GameScene() override;

    /// Resumes or starts the music when the layer enters the stage.
    void onEnter() override;
    /// Gives the frame its default clear colour back.
    void onExit() override;
    /// One frame of play: zombies, deaths and victory, then the hero.
    void update(float dt) override;
    /// Builds the level of the "level" setting; false when it cannot be played.
    bool init() override;
    /// Sets the hero's goal where a touch was released.
    void onTouchEnded(mv::Touch* touch, mv::Event* event);
    /// Sets the hero's goal to a level point, as a tap there does (keys use it too).
    void walkTo(const mv::Vec2& goal);
    /// The hero.
    Enemy* getPlayer() const { return _player; }
    /// The level layer of the running scene, or null while none is shown.
    static GameScene* running();
    /// The level's rules: its grid, figures, goal, counters and update phases.
    LevelModel& model() { return *_model; }
    const LevelModel& model() const { return *_model; }
    /// Number of live zombies.
    size_t zombieCount() const { return _figures.zombieCount(); }
    /// Live zombie `index`, in placement order.
    Enemy* getZombie(size_t index) const { return _figures.zombie(index); }
    /// Takes every zombie off the level, from the list and from the layer.
    void removeZombies();
    /// The level's tile map.
    mv::TileMap* getTileMap() const { return _tileMap; }
    /// The display layer the level reports to, or null.
    HudLayer* getHud() const { return _hud; }
    /// The menu holding the pause button.
    mv::Menu* getPauseMenu() const { return _pauseMenu; }
    /// The pause button, or null when its image is missing.
    mv::MenuItemImage* getPauseButton() const { return _pauseButton; }
    /// True while the pause menu holds the level.
    bool isPaused() const { return _paused; }
    /// True once the level is decided (won or lost).
    bool isLevelOver() const { return _levelOver; }

    /// Heading from a to b in degrees, clockwise, in [0, 360); 0 points right.
    static float getAngleOfTwoVectors(const mv::Vec2& a, const mv::Vec2& b);
    /// Scrolls the level so that a point is centred without showing beyond the map.
    void setViewPointCenter(const mv::Vec2& position);
    /// Places the zombies of a level at their map objects.
    void setupEnemies(int level);
    /// Adds a zombie of `type` at `position` to the layer and to the end of
    /// the zombie list; null when its figure cannot be made. The level's
    /// zombie total (`viso_priesu`) is left as it is.
    Enemy* placeZombie(int type, const mv::Vec2& position);

    /// Opens the pause menu (pause button, back key, app in the background).
    void pauseCallback(mv::Ref* sender);
    /// Closes the pause menu and continues the level.
    void ResumeGame(mv::Ref* sender);
    /// Leaves the level for the main menu without an outcome.
    void OpenMain(mv::Ref* sender);
    /// Sound toggle of the pause menu.
    void soundOnOff(mv::Ref* sender);
    /// Music toggle of the pause menu.
    void musicOnOff(mv::Ref* sender);
    /// Back key: leaves when the pause menu is open, opens it otherwise.
    void androidBackPressed();
    /// Ends the level as won or lost and hands over to the result screen.
    void showGameOver(bool won);

  protected:
    GameScene() = default;

  private:
    /// Loads the map of a level with its layers and the hero's spawn point.
    bool loadMap(int level);
    void startRules(MetaGrid grid);
    void addPauseButton();
    void addBackKeyListener();
    void addInputListeners();

    void onLevelEvent(const LevelEvent& event);
    void takeCoin(const LevelEvent& event);
    void showDeath(const LevelEvent& event);
    void heroCaught();
    void countKill();
    void playEffect(const char* file) const;
    mv::Vec2 viewCentreFor(const mv::Vec2& point) const;
    mv::Size levelSize() const;

    EnemyFigures _figures;
    std::unique_ptr<LevelModel> _model;
    mv::TileMap* _tileMap = nullptr;
    mv::TileMapLayer* _background = nullptr;
    mv::TileMapLayer* _meta = nullptr;
    mv::TileMapLayer* _foreground = nullptr;
    Enemy* _player = nullptr;
    HudLayer* _hud = nullptr;
    bool _soundOn = false;
    bool _musicOn = false;
    mv::Menu* _pauseMenu = nullptr;
    mv::MenuItemImage* _pauseButton = nullptr;
    bool _paused = false;
    /// Set by showGameOver: the level is decided and can no longer be paused or resumed.
    bool _levelOver = false;
    /// The pending switch to the result screen.
    mv::RefPtr<mv::Action> _handOff;
    mv::Vec2 _spawnPoint;
    /// The level played, read from the store once when the layer is built.
    int _level = 0;
};
