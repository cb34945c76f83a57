/*
 * Runs one level from loading to hand-off. Building goes through `init`, which first loads the map
 * and creates the rules object, then adds the nodes that depend on them. After that `update` only
 * steps the rules, and their events come back through `onLevelEvent`, where they become sprites,
 * sounds, camera moves and counters. Pausing and finishing both work by unscheduling `update`;
 * `_paused` can be undone, while `_levelOver` is final and blocks pausing and resuming. The zombie
 * list in `_figures` is shared with the rules, which refer to zombies by index.
 */
#include "level/GameScene.h"

#include <string>

#include "base/Progress.h"
#include "base/SceneRoutes.h"
#include "base/SettingsKeys.h"
#include "base/SharedValues.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/MoveTo.h"
#include "core/actions/Sequence.h"
#include "core/director/Director.h"
#include "core/input/EventListenerKeyboard.h"
#include "core/input/EventListenerTouchOneByOne.h"
#include "core/input/Touch.h"
#include "core/menus/Menu.h"
#include "core/menus/MenuItemImage.h"
#include "core/nodes/Scene.h"
#include "core/nodes/Sprite.h"
#include "core/nodes/TransitionScene.h"
#include "hud/HudLayer.h"
#include "level/EnemyRoster.h"
#include "level/FigureStep.h"
#include "level/KeySteering.h"
#include "level/LevelCamera.h"
#include "level/LevelMap.h"
#include "level/LevelSounds.h"
#include "level/LevelSprites.h"
#include "level/PausePanel.h"
#include "platform/adsHelper.h"
#include "storage/SettingsStore.h"
#include "system/Log.h"
#include "tilemap/TileMap.h"
#include "tilemap/TileMapLayer.h"
#include "tilemap/TileMapObjectGroup.h"

namespace {

constexpr const char* kLogTag = "GameScene";
const mv::Color4B kSandColour{215, 197, 138, 255};

constexpr int kMapZ = 1;
constexpr int kHeroZ = 3;
constexpr int kZombieZ = 5;
constexpr int kPauseMenuZ = 10;
constexpr int kCorpseZ = 2;
constexpr int kHudZ = 2;
constexpr float kPauseButtonGlobalZ = 0.4f;

constexpr float kHandOffDelay = 2.0f;
constexpr float kTransitionTime = 0.5f;
constexpr float kSinkGlide = 1.6f;

mv::Scene* mainMenuScene() {
    return SceneRoutes::create(Route::MainMenu);
}

// A level that cannot be played sends the player back to a fresh main menu
// on the first frame; the stored progress stays as it was.
mv::Scene* backToMainMenuScene() {
    mv::Scene* scene = mv::Scene::create();
    if (!scene)
        return nullptr;
    scene->runAction(mv::CallFunc::create([] {
        // If the menu cannot be made either, nothing is replaced and this empty scene stays on.
        if (mv::Scene* menu = mainMenuScene())
            mv::Director::getInstance().replaceScene(menu);
    }));
    return scene;
}

}  // namespace

// --- construction -------------------------------------------------------

mv::Scene* GameScene::createScene() {
    mv::Scene* scene = createPlayableScene();
    return scene ? scene : backToMainMenuScene();
}

mv::Scene* GameScene::createPlayableScene() {
    GameScene* layer = GameScene::create();
    if (!layer)
        return nullptr;
    mv::Scene* scene = mv::Scene::create();
    layer->setTag(kTag);
    // `running` finds the layer by this tag, so the back key depends on it.
    scene->addChild(layer, 1, kTag);
    HudLayer* hud = HudLayer::create();
    // The display layer is a sibling of the level, not a child, because the camera scrolls by
    // moving the level layer and would carry a child along. It may be null, so each report to it
    // is guarded.
    if (hud)
        scene->addChild(hud, kHudZ);
    layer->_hud = hud;
    return scene;
}

GameScene* GameScene::create() {
    auto* layer = new GameScene();
    // A failed layer is deleted by hand because it has not been handed to the autorelease pool
    // yet.
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GameScene::~GameScene() {
    _figures.clear();
}

GameScene* GameScene::running() {
    mv::Scene* scene = mv::Director::getInstance().getRunningScene();
    return scene ? dynamic_cast<GameScene*>(scene->getChildByTag(kTag)) : nullptr;
}

bool GameScene::init() {
    if (!initWithColor(kSandColour))
        return false;
    mv::SettingsStore& settings = mv::SettingsStore::shared();
    // Read once and kept in `_level`, so a win is recorded for the level that was really played
    // even if the setting changes meanwhile.
    const int level = Progress::level(settings);
    _level = level;
    // A broken level is refused before anything is started for it.
    if (!loadMap(level))
        return false;

    adsHelper::setAdMobBannerHidden();
    addBackKeyListener();
    KeySteering::attach(
        this, {[this] { return static_cast<mv::Node*>(_player); },
               [this](const mv::Vec2& goal) { walkTo(goal); }, [this] { pauseCallback(nullptr); }});
    // Needed before the pause button is sized and before the camera is centred; both calculate
    // from it.
    visibleSize2 = mv::Director::getInstance().getVisibleSize();

    _paused = false;
    _soundOn = settings.getBool(SettingsKeys::kSound);
    _musicOn = settings.getBool(SettingsKeys::kMusic);
    _radar = settings.getBool(SettingsKeys::kRadar);

    addPauseButton();
    LevelSounds::start(_musicOn);

    _tileMap->setPosition(0, 0);
    addChild(_tileMap, kMapZ);
    // The hero must stand on the spawn point before the camera call below, which centres on his
    // position. That call also places the pause button, so the button has to exist by then.
    _player->setPosition(_spawnPoint);
    addChild(_player, kHeroZ);
    setViewPointCenter(_player->getPosition());
    LevelSprites::addHazards(*this, _model->grid(), *_meta);
    setupEnemies(level);
    addInputListeners();
    scheduleUpdate();
    LevelSprites::addStartCircles(*this, _player->getPosition());
    return true;
}

// Fills the members that the rest of `init` uses without null checks: map, layers, hero, spawn
// point and rules. Nothing has been added to the layer yet when it returns false, so a refused
// level leaves no nodes, listeners or music behind.
bool GameScene::loadMap(int level) {
    LevelMap map;
    if (!map.load(level))
        return false;
    _background = map.background();
    _foreground = map.foreground();
    _meta = map.meta();
    _player = Enemy::create(Enemy::kHeroType);
    if (!_player)
        return map.refuse("the hero figure cannot be made");
    // The meta layer is hidden, not dropped: hazards are built from it and taken coins are erased
    // in it.
    _meta->setVisible(false);
    _tileMap = map.map();
    _spawnPoint = map.spawnPoint();
    startRules(map.grid());
    return true;
}

// The hero is registered before the rules are built on `_figures`. The grid is moved into the
// model, so from here on it is reached through `_model->grid()`. The listener captures `this`,
// which works because the layer owns the model.
void GameScene::startRules(MetaGrid grid) {
    _figures.setHero(_player);
    _model = std::make_unique<LevelModel>(std::move(grid), _figures);
    _model->setListener([this](const LevelEvent& event) { onLevelEvent(event); });
}

void GameScene::addPauseButton() {
    _pauseButton = mv::MenuItemImage::create("pauseBtn.png", "pauseBtnSel.png",
                                             [this](mv::Ref* s) { pauseCallback(s); });
    if (_pauseButton) {
        // The button is scaled to a tenth of the visible height: at height 640 an image 128 wide
        // gets 64 / 128 = 0.5. An image of zero width keeps its scale, which avoids a division by
        // zero.
        const float width = visibleSize2.height / 10;
        if (_pauseButton->getContentSize().width > 0)
            _pauseButton->setScale(width / _pauseButton->getContentSize().width);
        for (mv::Node* image : {_pauseButton->getNormalImage(), _pauseButton->getSelectedImage()})
            if (image)
                image->setGlobalZOrder(kPauseButtonGlobalZ);
        _pauseMenu = mv::Menu::createWithArray({_pauseButton});
    } else {
        // An empty menu stands in when the image is missing, so that pausing, resuming and ending
        // the level can switch `_pauseMenu` on and off without a null check.
        _pauseMenu = mv::Menu::create();
    }
    _pauseMenu->setPosition(0, 0);
    addChild(_pauseMenu, kPauseMenuZ);
}

void GameScene::addBackKeyListener() {
    auto* keys = mv::EventListenerKeyboard::create();
    keys->onKeyReleased = [](mv::KeyCode key, mv::Event*) {
        if (key != mv::KeyCode::Back)
            return;
        // The layer is looked up when the key is released, so the key does nothing unless a level
        // is in the running scene.
        if (GameScene* layer = running())
            layer->androidBackPressed();
    };
    mv::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys,
                                                                                            this);
}

void GameScene::addInputListeners() {
    auto* touches = mv::EventListenerTouchOneByOne::create();
    // Returning true claims the touch; without that its end would not be delivered to this
    // listener.
    touches->onTouchBegan = [](mv::Touch*, mv::Event*) { return true; };
    touches->onTouchEnded = [this](mv::Touch* touch, mv::Event* event) {
        onTouchEnded(touch, event);
    };
    mv::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches,
                                                                                            this);
}

void GameScene::onEnter() {
    mv::LayerColor::onEnter();
    // Where the camera shows more than the map (a map narrower or lower than
    // the screen), the frame's clear colour is the sand of the layer.
    mv::Director::getInstance().setClearColor(kSandColour);
    mv::SettingsStore& settings = mv::SettingsStore::shared();
    // `init` has read both switches already, but they may have changed between building the layer
    // and showing it.
    _soundOn = settings.getBool(SettingsKeys::kSound);
    _musicOn = settings.getBool(SettingsKeys::kMusic);
    LevelSounds::resumeMusic(_musicOn);
}

void GameScene::onExit() {
    // The clear colour belongs to the director, not to this layer, so it would otherwise stay
    // sand-coloured behind the next scene.
    mv::Director::getInstance().setClearColor(mv::Director::kDefaultClearColor);
    mv::LayerColor::onExit();
}

void GameScene::setupEnemies(int level) {
    _model->freeHero();
    viso_priesu = EnemyRoster::zombieCount(level);
    sunaikinta_priesu = 0;
    // A negative count is raised to 0 first, since converting it to size_t would ask for an
    // enormous reservation.
    _figures.reserve(static_cast<size_t>(std::max(0, viso_priesu)));
    mv::TileMapObjectGroup* objects = _tileMap->getObjectGroup("Objects");
    const mv::Size tile = _tileMap->getTileSize();
    for (const EnemyRoster::Row& row : EnemyRoster::rowsForLevel(level)) {
        // A missing object reads as an empty map: the zombie stands on the bottom-left tile.
        const mv::ValueMap object = objects ? objects->getObject(row.objectName) : mv::ValueMap();
        // Half a tile is added to move from the object's corner to the middle of its tile: with
        // 32-point tiles, x = 64 becomes 80.
        placeZombie(row.type,
                    mv::Vec2(static_cast<float>(object.get("x").asInt()) + tile.width * 0.5f,
                             static_cast<float>(object.get("y").asInt()) + tile.height * 0.5f));
    }
}

Enemy* GameScene::placeZombie(int type, const mv::Vec2& position) {
    Enemy* zombie = Enemy::create(type);
    if (!zombie)
        return nullptr;
    zombie->setPosition(position);
    addChild(zombie, kZombieZ);
    // Appending keeps the indices of earlier zombies valid. The rules are told only after the list
    // has changed, so that they see the new zombie.
    _figures.addZombie(zombie);
    _model->zombiesChanged();
    return zombie;
}

void GameScene::removeZombies() {
    // The figures leave the layer while the list can still name them; clearing first would leave
    // them on screen with nothing to find them by.
    for (size_t i = 0; i < _figures.zombieCount(); ++i)
        _figures.zombie(i)->removeFromParentAndCleanup(true);
    _figures.clear();
    _model->zombiesChanged();
}

// --- frame update and the rules' events -------------------------------------

void GameScene::update(float dt) {
    _model->step(dt);
}

void GameScene::onLevelEvent(const LevelEvent& event) {
    switch (event.kind) {
        case LevelEvent::Kind::CoinTaken:
            takeCoin(event);
            break;
        case LevelEvent::Kind::ZombieKilled:
            showDeath(event);
            break;
        case LevelEvent::Kind::ZombieChases:
            playEffect(LevelSounds::kChaseSnarl);
            break;
        case LevelEvent::Kind::HeroCaught:
            heroCaught();
            break;
        case LevelEvent::Kind::HeroMoved:
            setViewPointCenter(event.point);
            break;
        case LevelEvent::Kind::HeroHalted:
            // Only a walking hero is reset, so a halt reported while he already stands changes
            // nothing.
            if (_player->isWalking())
                _player->resetLayers();
            break;
        case LevelEvent::Kind::LevelWon:
            showGameOver(true);
            break;
    }
}

void GameScene::takeCoin(const LevelEvent& event) {
    if (_hud)
        _hud->numCollectedChanged(event.coins);
    // The cell is cleared in the hidden meta layer and in the visible foreground, which keeps the
    // two in step.
    _meta->removeTileAt(event.cell.toVec2());
    _foreground->removeTileAt(event.cell.toVec2());
    playEffect(LevelSounds::kCoin);
}

void GameScene::heroCaught() {
    if (_hud)
        _hud->blead();
    playEffect(LevelSounds::kCatchSnarl);
    showGameOver(false);
}

float GameScene::getAngleOfTwoVectors(const mv::Vec2& a, const mv::Vec2& b) {
    return FigureStep::heading(a, b);
}

// --- probes, camera and touch -------------------------------------------

mv::Size GameScene::levelSize() const {
    return _model->grid().levelSize();
}

mv::Vec2 GameScene::viewCentreFor(const mv::Vec2& point) const {
    return LevelCamera::centreFor(point, visibleSize2, levelSize());
}

// Moves the whole layer so that the chosen centre lands mid-screen. On an 800 x 480 screen a
// centre of (600, 400) puts the layer at (-200, -160), and 600 - 200 = 400 is half the width.
// `viewCentreFor` may return a different point from the one passed in, so everything below uses
// `centre`, not `position`.
void GameScene::setViewPointCenter(const mv::Vec2& position) {
    const float hw = visibleSize2.width / 2;
    const float hh = visibleSize2.height / 2;
    const mv::Vec2 centre = viewCentreFor(position);
    setPosition(hw - centre.x, hh - centre.y);
    if (!_pauseButton)
        return;
    const mv::Size button = _pauseButton->getContentSize();
    const float s = _pauseButton->getScale();
    // The button scrolls with the layer, so it is moved back to the top right on each camera move.
    // With the numbers above and a 96 x 96 image at scale 0.5 it goes to (952, 592), which appears
    // on screen at (752, 432).
    _pauseButton->setPosition(hw + centre.x - button.width * s, hh + centre.y - button.height * s);
}

void GameScene::onTouchEnded(mv::Touch* touch, mv::Event*) {
    // The touch is in screen coordinates while goals are level points; the conversion takes out
    // the camera's scroll.
    if (touch)
        walkTo(convertToNodeSpace(touch->getLocation()));
}

void GameScene::walkTo(const mv::Vec2& goal) {
    if (_paused || _model->heroCaught())
        return;
    const mv::Vec2 direction = goal - _player->getPosition();
    // A tap exactly on the hero gives no direction to walk in, so it is ignored.
    if (direction.isZero())
        return;
    // The animation and step sound start only from standing. A new goal given on the way just
    // replaces the old one, so holding a direction does not restart them.
    if (!_player->isWalking()) {
        _player->walk();
        playEffect(LevelSounds::kStep);
    }
    _model->setHeroGoal(goal);
}

// --- zombie deaths ------------------------------------------------------

void GameScene::countKill() {
    // Raised before the report, so the display gets a number that includes this kill.
    ++sunaikinta_priesu;
    if (_hud)
        _hud->enemyKilled(sunaikinta_priesu, viso_priesu);
}

void GameScene::showDeath(const LevelEvent& event) {
    // The event carries an index, not a pointer, so it has to be handled while the list still has
    // the order it had when the event was raised.
    Enemy* z = _figures.zombie(event.zombie);
    // Drowning is handled first and returns early, so a sinking zombie keeps its height of 5 while
    // it glides to the event's point in 1.6 seconds.
    if (event.hazard == Hazard::Water) {
        z->runAction(mv::MoveTo::create(kSinkGlide, event.point));
        z->sinkZombie();
        countKill();
        playEffect(LevelSounds::kWater);
        return;
    }
    // Burnt and spiked bodies drop to 2, below the hero's 3, so he is drawn walking over them.
    z->setLocalZOrder(kCorpseZ);
    if (event.hazard == Hazard::Fire) {
        z->burstInFlames();
        countKill();
        LevelSprites::addFlameBurst(*this, z->getPosition());
        playEffect(LevelSounds::kFire);
        return;
    }
    // Reached for every hazard other than water and fire.
    z->spikeZombie();
    countKill();
    playEffect(LevelSounds::kSpikes);
}

void GameScene::playEffect(const char* file) const {
    LevelSounds::playEffect(_soundOn, file);
}

// --- pause menu ---------------------------------------------------------

void GameScene::pauseCallback(mv::Ref*) {
    // A decided level cannot be paused: resuming would restart its update
    // while the switch to the result screen is pending.
    if (_levelOver || getChildByTag(PausePanel::kTag))
        return;
    _paused = true;
    adsHelper::setAdMobBannerVisible();
    // Stops the rules, so figures and counters stay as they are while the panel shows them.
    unscheduleUpdate();
    _pauseMenu->setEnabled(false);
    LevelSounds::pauseMusic();

    PausePanel::Content content;
    content.visible = visibleSize2;
    content.viewCentre = viewCentreFor(_player->getPosition());
    content.levelSize = levelSize();
    content.killed = sunaikinta_priesu;
    content.total = viso_priesu;
    content.coins = _model->coinsTaken();
    content.soundOn = _soundOn;
    content.musicOn = _musicOn;
    // The dots are copies of the zombies' positions at this moment. Without the radar the list
    // stays empty.
    if (_radar)
        for (size_t i = 0; i < _figures.zombieCount(); ++i)
            content.radarDots.push_back(_figures.zombie(i)->getPosition());
    PausePanel::Handlers handlers{
        [this](mv::Ref* s) { OpenMain(s); }, [this](mv::Ref* s) { ResumeGame(s); },
        [this](mv::Ref* s) { soundOnOff(s); }, [this](mv::Ref* s) { musicOnOff(s); }};
    if (mv::LayerColor* panel = PausePanel::create(content, handlers))
        addChild(panel, PausePanel::kZOrder, PausePanel::kTag);
}

void GameScene::ResumeGame(mv::Ref*) {
    // Rescheduling `update` here would let a decided level go on and report a second outcome.
    if (_levelOver)
        return;
    adsHelper::setAdMobBannerHidden();
    _paused = false;
    scheduleUpdate();
    if (mv::Node* panel = getChildByTag(PausePanel::kTag)) {
        panel->removeAllChildrenWithCleanup(true);
        removeChild(panel, true);
    }
    _pauseMenu->setEnabled(true);
    // Uses the current switch, so a change made in the pause menu takes effect now.
    LevelSounds::resumeMusic(_musicOn);
}

void GameScene::OpenMain(mv::Ref*) {
    // No outcome is written on this way out, so coins picked up in the level are not recorded. If
    // the menu cannot be made, the level stays where it is.
    if (mv::Scene* menu = mainMenuScene())
        mv::Director::getInstance().replaceScene(mv::TransitionFlipX(kTransitionTime, menu));
}

void GameScene::soundOnOff(mv::Ref*) {
    _soundOn = !_soundOn;
    mv::SettingsStore& settings = mv::SettingsStore::shared();
    settings.setBool(SettingsKeys::kSound, _soundOn);
    // Written at once, so the choice survives even if the app is closed from the pause menu.
    settings.flush();
}

void GameScene::musicOnOff(mv::Ref*) {
    mv::SettingsStore& settings = mv::SettingsStore::shared();
    if (_musicOn) {
        LevelSounds::pauseMusic();
        _musicOn = false;
    } else {
        // The music starts or resumes when the level continues.
        _musicOn = true;
    }
    settings.setBool(SettingsKeys::kMusic, _musicOn);
    settings.flush();
}

void GameScene::androidBackPressed() {
    if (getChildByTag(PausePanel::kTag))
        OpenMain(nullptr);
    else
        pauseCallback(nullptr);
}

// --- end of the level ---------------------------------------------------

void GameScene::showGameOver(bool won) {
    unscheduleUpdate();
    _levelOver = true;
    _pauseMenu->setEnabled(false);
    mv::SettingsStore& settings = mv::SettingsStore::shared();
    if (won) {
        // Coins reach the stored progress only here; a loss stores just the outcome flag.
        Progress::recordWin(settings, _level, _model->coinsTaken());
    } else {
        settings.setBool(SettingsKeys::kWon, false);
    }
    // On disk before the delay, so that leaving the app meanwhile loses nothing.
    settings.flush();
    LevelSounds::pauseMusic();
    if (_player->isWalking())
        _player->resetLayers();

    // Only the last outcome of a frame switches to the result screen, once.
    if (_handOff)
        stopAction(_handOff.get());
    _handOff = runAction(mv::Sequence::create(
        {mv::DelayTime::create(kHandOffDelay), mv::CallFunc::create([] {
             // The result screen is made only after the outcome has been stored. If neither it nor
             // the main menu can be made, the level stays on screen.
             mv::Scene* result = SceneRoutes::create(Route::Result);
             if (!result) {
                 mv::Log::error(kLogTag, "the result screen cannot be made; back to the main menu");
                 result = mainMenuScene();
             }
             if (result)
                 mv::Director::getInstance().replaceScene(
                     mv::TransitionFlipY(kTransitionTime, result));
         })}));
}
