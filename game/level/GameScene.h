#pragma once
// The level layer: the tile map, the hero, the zombies and the hazards, the
// per-frame steering and collision, coins, the camera, zombie deaths, the
// pause menu and the hand-off to the result screen.

#include <optional>
#include <vector>

#include "core/Action.h"
#include "core/Geometry.h"
#include "core/LayerColor.h"
#include "core/Ref.h"
#include "core/Value.h"
#include "figures/Enemy.h"
#include "level/FigureIndex.h"

namespace mv {
class Event;
class Menu;
class MenuItemImage;
class Scene;
class TileMap;
class TileMapLayer;
class Touch;
}  // namespace mv
class HudLayer;

/// The visible size, stored when a level is built; read by the camera and the pause menu.
extern mv::Size visibleSize2;
/// Play id of the level's looping music; 0 while none has been started.
extern int backgroundSoundId;
/// Copy of the "radar" setting taken when a level starts.
extern bool _radar;
/// Number of zombies of the running level.
extern int viso_priesu;
/// Zombies killed in the running level.
extern int sunaikinta_priesu;

/// The layer in which a level is played.
class GameScene : public mv::LayerColor {
  public:
    /// Tag of the level layer in its scene.
    static constexpr int kTag = 55;
    /// Value of `who` that stands for the hero in the probes.
    static constexpr int kHero = -1;
    /// Most water and fire sprites a level may make (one per hazard of a meta
    /// tile); a map asking for more is refused before any is made. The
    /// shipped levels have at most about sixty; every one costs memory and
    /// update time in each frame.
    static constexpr int kMaxHazardSprites = 2048;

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

    /// Heading from a to b in degrees, clockwise, in [0, 360); 0 points right.
    static float getAngleOfTwoVectors(const mv::Vec2& a, const mv::Vec2& b);
    /// The tile (column from the left, row from the top) of a level point.
    mv::Vec2 tileCoordForPosition(const mv::Vec2& position) const;
    /// True when a point is blocked for the hero (`who` -1) or zombie `who`;
    /// the hero picks up a coin lying there.
    bool positionCollidable(const mv::Vec2& position, int who);
    /// The same probe with the zombie boxes tested one by one, without the
    /// figure index; the reference that the index must always agree with.
    bool positionCollidableByScan(const mv::Vec2& position, int who);
    /// True when a point is blocked by the map alone.
    bool positionCollidableDoubleCheck(const mv::Vec2& position, int who) const;
    /// Scrolls the level so that a point is centred without showing beyond the map.
    void setViewPointCenter(const mv::Vec2& position);
    /// Kills zombie `index` when it stands on a hazard that kills it; true when it died.
    bool zombieDies(const mv::Vec2& position, int index);
    /// Places the zombies of a level at their map objects.
    void setupEnemies(int level);
    /// Adds a zombie of `type` at `position` to the layer and to the end of
    /// the zombie list; null when its figure cannot be made. The level's
    /// zombie total (`viso_priesu`) is left as it is.
    Enemy* placeZombie(int type, const mv::Vec2& position);
    /// Whether the frame update finds zombies through the figure index (the
    /// default) or by testing every zombie's box; both give the same answers.
    void useFigureIndex(bool on) { _useFigureIndex = on; }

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
    friend class GameSceneTestPeer;

    /// Loads the map of a level with its layers and the hero's spawn point.
    bool loadMap(int level);
    void addPauseButton();
    void preloadSounds();
    void startMusic();
    void addHazardSprites();
    void addInputListeners();
    void addStartCircles();

    void updateZombies(float dt);
    void updateZombie(size_t index, float dt, float turn);
    bool removeDeadZombies();
    void updateHero(float dt);
    void stepHero(float dt);

    mv::Vec2 randomTarget() const;
    bool zombieBlocked(const mv::Vec2& point, int index);
    bool heroBlocked(const mv::Vec2& point);
    bool mapBlocks(uint32_t gid, int who) const;
    bool insideMeta(const mv::Vec2& tile) const;
    const mv::ValueMap& metaProperties(uint32_t gid) const;
    /// Steps 1 to 4 of a probe: the answer when the tile decides it, else none.
    std::optional<bool> tileDecides(const mv::Vec2& position, int who);
    bool isFigureAt(const mv::Vec2& point, int who);
    bool isFigureAtByScan(const mv::Vec2& point, int who) const;
    /// Starts a phase of the update in which only this layer moves zombies,
    /// so the index can be kept exact; it is refiled on its first use.
    void openFigureIndex();
    /// Ends that phase: probes from outside scan again.
    void closeFigureIndex();
    void refileFigureIndex();
    /// Refiles zombie `index` after the level has moved or turned it.
    void zombieMoved(size_t index);
    void pickUpCoin(const mv::Vec2& tile);
    mv::Rect tileRect(const mv::Vec2& tile) const;
    void countKill();
    void addFlameBurst(const mv::Vec2& position);
    void playEffect(const char* file) const;
    mv::Vec2 viewCentreFor(const mv::Vec2& point) const;
    mv::Size levelSize() const;

    std::vector<mv::RefPtr<Enemy>> _enemies;
    mv::TileMap* _tileMap = nullptr;
    mv::TileMapLayer* _background = nullptr;
    mv::TileMapLayer* _meta = nullptr;
    mv::TileMapLayer* _foreground = nullptr;
    Enemy* _player = nullptr;
    HudLayer* _hud = nullptr;
    int _numCollected = 0;
    mv::Vec2 _moveTarget;
    mv::Vec2 _moveDirection;
    float _moveDistance = 0.0f;
    bool _playerCaught = false;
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
    FigureIndex _figureIndex;
    bool _useFigureIndex = true;
    /// Set during the update phases that keep the index in step with the zombies.
    bool _figureIndexOpen = false;
    /// Set when the zombie list or boxes may have changed since the last refiling.
    bool _figureIndexStale = true;
};
