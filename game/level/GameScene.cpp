#include "level/GameScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/Progress.h"
#include "app/SettingsKeys.h"
#include "core/AudioEngine.h"
#include "core/CallFunc.h"
#include "core/DelayTime.h"
#include "core/Director.h"
#include "core/EventListenerKeyboard.h"
#include "core/EventListenerTouchOneByOne.h"
#include "core/FadeTo.h"
#include "core/Menu.h"
#include "core/MenuItemImage.h"
#include "core/MoveTo.h"
#include "core/RemoveSelf.h"
#include "core/RotateBy.h"
#include "core/ScaleTo.h"
#include "core/Scene.h"
#include "core/Sequence.h"
#include "core/Sprite.h"
#include "core/Touch.h"
#include "core/TransitionScene.h"
#include "figures/Fire.h"
#include "figures/Water.h"
#include "hud/HudLayer.h"
#include "level/EnemyRoster.h"
#include "level/KeySteering.h"
#include "level/PausePanel.h"
#include "platform/adsHelper.h"
#include "screens/GameOverScene.h"
#include "screens/HelloWorld.h"
#include "storage/SettingsStore.h"
#include "system/Log.h"
#include "system/Random.h"
#include "tilemap/TileMap.h"
#include "tilemap/TileMapLayer.h"
#include "tilemap/TileMapObjectGroup.h"

mv::Size visibleSize2;
int backgroundSoundId = 0;
bool _radar = false;
int viso_priesu = 0;
int sunaikinta_priesu = 0;

namespace {

constexpr const char* kLogTag = "GameScene";
const mv::Color4B kSandColour{215, 197, 138, 255};

constexpr const char* kCoinSound = "audio/coin.wav";
constexpr const char* kWaterSound = "audio/Water.wav";
constexpr const char* kChaseSnarl = "audio/Guttural Snarl 02.wav";
constexpr const char* kCatchSnarl = "audio/Gorilla Snarl 02.wav";
constexpr const char* kFireSound = "audio/fire.wav";
constexpr const char* kStepSound = "audio/step.wav";
constexpr const char* kSpikesSound = "audio/Sword Impact Through Flesh 01.wav";
constexpr const char* kMusic = "audio/tank background.mp3";
constexpr float kMusicVolume = 0.4f;
// An inaudible play that wakes the audio device before the music starts.
constexpr float kWakeUpVolume = 0.001f;

constexpr int kMapZ = 1;
constexpr int kWaterZ = 2;
constexpr int kCircleZ = 2;
constexpr int kHeroZ = 3;
constexpr int kZombieZ = 5;
constexpr int kFireZ = 6;
constexpr int kPauseMenuZ = 10;
constexpr int kFlameBurstZ = 10;
constexpr int kCorpseZ = 2;
constexpr int kHudZ = 2;
constexpr float kPauseButtonGlobalZ = 0.4f;

constexpr float kTurnSpeed = 100.0f;  // degrees per second
constexpr float kReachInTiles = 5.0f;
constexpr float kArrivalSlack = 1.0f;
constexpr float kRadiansToHeading = -57.29578f;
constexpr float kHandOffDelay = 2.0f;
constexpr float kTransitionTime = 0.5f;

constexpr int kFireproofType = 6;
constexpr int kSwimmerType = 4;

float sgn(float v) {
    return v == 0.0f ? 0.0f : v / std::fabs(v);
}

bool hasArrived(const mv::Vec2& d, const mv::Vec2& e) {
    if (std::fabs(e.x) <= kArrivalSlack && std::fabs(e.y) <= kArrivalSlack)
        return true;
    return (d.x > 0 && e.x < 0) || (d.x < 0 && e.x > 0) || (d.y > 0 && e.y < 0) ||
           (d.y < 0 && e.y > 0);
}

// The rotation after one frame of turning from r toward heading a by at most `turn`.
float turnToward(float r, float a, float turn) {
    float next = a;
    const float diff = r - a;
    if (std::fabs(diff) > turn) {
        if (diff < 0 || diff > 180)
            next = (a > 270 && r < 90) ? r - turn : r + turn;
        else
            next = (a < 90 && r > 270) ? r + turn : r - turn;
    }
    if (next < 0)
        next += 360;
    if (next >= 360)
        next -= 360;
    return next;
}

bool flag(const mv::ValueMap& properties, const char* name) {
    return properties.get(name).asBool();
}

// What the meta layer asks of the level: hazard sprites, and whether its
// tiles carry properties at all.
struct MetaSurvey {
    long long hazardSprites = 0;
    long long tiles = 0;
    long long tilesWithProperties = 0;
};

MetaSurvey surveyMeta(const mv::TileMap& map, const mv::TileMapLayer& meta) {
    MetaSurvey survey;
    const mv::Size size = map.getMapSize();
    for (int x = 0; x < static_cast<int>(size.width); ++x) {
        for (int y = 0; y < static_cast<int>(size.height); ++y) {
            const uint32_t gid =
                meta.getTileGIDAt(mv::Vec2(static_cast<float>(x), static_cast<float>(y)));
            if (gid == 0)
                continue;
            const mv::ValueMap& properties = map.getPropertiesForGID(gid);
            ++survey.tiles;
            survey.tilesWithProperties += properties.empty() ? 0 : 1;
            survey.hazardSprites +=
                (flag(properties, "Water") ? 1 : 0) + (flag(properties, "Fire") ? 1 : 0);
        }
    }
    return survey;
}

// Empty when the meta layer can be played; else why not. Warns of a layer
// whose tiles carry no properties at all (most likely a lost tileset).
std::string checkMeta(const mv::TileMap& map, const mv::TileMapLayer& meta) {
    const MetaSurvey survey = surveyMeta(map, meta);
    if (survey.hazardSprites > GameScene::kMaxHazardSprites)
        return "has more than " + std::to_string(GameScene::kMaxHazardSprites) +
               " water and fire tiles, the most a level may have";
    if (survey.tiles > 0 && survey.tilesWithProperties == 0)
        mv::Log::warn(kLogTag, map.getFilePath() +
                                   ": no tile of layer \"Meta\" carries a property (Collidable, "
                                   "Collectable, Water, Fire or Spikes): nothing blocks, holds a "
                                   "coin or kills");
    return "";
}

mv::Scene* mainMenuScene() {
    return HelloWorld::createScene();
}

// A level that cannot be played sends the player back to a fresh main menu
// on the first frame; the stored progress stays as it was.
mv::Scene* backToMainMenuScene() {
    mv::Scene* scene = mv::Scene::create();
    if (!scene)
        return nullptr;
    scene->runAction(mv::CallFunc::create([] {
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
    scene->addChild(layer, 1, kTag);
    HudLayer* hud = HudLayer::create();
    if (hud)
        scene->addChild(hud, kHudZ);
    layer->_hud = hud;
    return scene;
}

GameScene* GameScene::create() {
    auto* layer = new GameScene();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

GameScene::~GameScene() {
    _enemies.clear();
}

bool GameScene::init() {
    if (!initWithColor(kSandColour))
        return false;
    mv::SettingsStore& settings = mv::SettingsStore::shared();
    const int level = Progress::level(settings);
    // A broken level is refused before anything is started for it.
    if (!loadMap(level))
        return false;

    adsHelper::setAdMobBannerHidden();
    auto* keys = mv::EventListenerKeyboard::create();
    keys->onKeyReleased = [](mv::KeyCode key, mv::Event*) {
        if (key != mv::KeyCode::Back)
            return;
        mv::Scene* running = mv::Director::getInstance().getRunningScene();
        auto* layer = running ? dynamic_cast<GameScene*>(running->getChildByTag(kTag)) : nullptr;
        if (layer)
            layer->androidBackPressed();
    };
    mv::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys,
                                                                                            this);
    KeySteering::attach(this);
    visibleSize2 = mv::Director::getInstance().getVisibleSize();

    _paused = false;
    _soundOn = settings.getBool(SettingsKeys::kSound);
    _musicOn = settings.getBool(SettingsKeys::kMusic);
    _radar = settings.getBool(SettingsKeys::kRadar);
    _moveTarget = mv::Vec2(0, 0);
    _moveDirection = mv::Vec2(0, 0);
    _moveDistance = 0;

    addPauseButton();
    preloadSounds();
    // Effects that a trip to the background left paused would hold their
    // channels for good: nobody resumes them.
    mv::AudioEngine::stopPausedEffects();
    mv::AudioEngine::play2d(kCoinSound, false, kWakeUpVolume);
    if (_musicOn)
        startMusic();

    _tileMap->setPosition(0, 0);
    addChild(_tileMap, kMapZ);
    _player->setPosition(_spawnPoint);
    addChild(_player, kHeroZ);
    setViewPointCenter(_player->getPosition());
    addHazardSprites();

    _playerCaught = false;
    setupEnemies(level);
    addInputListeners();
    scheduleUpdate();
    addStartCircles();
    return true;
}

bool GameScene::loadMap(int level) {
    char file[64];
    std::snprintf(file, sizeof file, "TileGameResources/TileMap_%i.tmx", level);
    mv::TileMap* map = mv::TileMap::create(file);
    if (!map)
        return false;  // the map loader has logged the file and its fault
    // Named by the path it was found at, which may be a folder given with --assets.
    const std::string& path = map->getFilePath();
    auto refuse = [&path](const std::string& fault) {
        mv::Log::error(kLogTag, path + ": " + fault + "; back to the main menu");
        return false;
    };
    _background = map->getLayer("Background");
    _foreground = map->getLayer("Foreground");
    _meta = map->getLayer("Meta");
    if (!_background || !_foreground || !_meta)
        return refuse("needs the tile layers \"Background\", \"Foreground\" and \"Meta\"");
    const mv::Size mapSize = map->getMapSize();
    const mv::Size tileSize = map->getTileSize();
    if (mapSize.width < 1 || mapSize.height < 1 || tileSize.width < 1 || tileSize.height < 1)
        return refuse("has no tiles");
    mv::TileMapObjectGroup* objects = map->getObjectGroup("Objects");
    if (!objects)
        return refuse("has no object group \"Objects\"");
    const mv::ValueMap spawn = objects->getObject("SpawnPoint");
    if (spawn.empty())
        return refuse("has no object \"SpawnPoint\" in \"Objects\"");
    if (const std::string fault = checkMeta(*map, *_meta); !fault.empty())
        return refuse(fault);
    _player = Enemy::create(Enemy::kHeroType);
    if (!_player)
        return refuse("the hero figure cannot be made");
    _meta->setVisible(false);
    _tileMap = map;
    _spawnPoint = mv::Vec2(static_cast<float>(spawn.get("x").asInt()),
                           static_cast<float>(spawn.get("y").asInt()));
    return true;
}

void GameScene::addPauseButton() {
    _pauseButton = mv::MenuItemImage::create("pauseBtn.png", "pauseBtnSel.png",
                                             [this](mv::Ref* s) { pauseCallback(s); });
    if (_pauseButton) {
        const float width = visibleSize2.height / 10;
        if (_pauseButton->getContentSize().width > 0)
            _pauseButton->setScale(width / _pauseButton->getContentSize().width);
        for (mv::Node* image : {_pauseButton->getNormalImage(), _pauseButton->getSelectedImage()})
            if (image)
                image->setGlobalZOrder(kPauseButtonGlobalZ);
        _pauseMenu = mv::Menu::createWithArray({_pauseButton});
    } else {
        _pauseMenu = mv::Menu::create();
    }
    _pauseMenu->setPosition(0, 0);
    addChild(_pauseMenu, kPauseMenuZ);
}

void GameScene::preloadSounds() {
    for (const char* file : {kCoinSound, kWaterSound, kChaseSnarl, kCatchSnarl, kFireSound,
                             kStepSound, kSpikesSound, kMusic})
        mv::AudioEngine::preload(file);
}

void GameScene::startMusic() {
    // One music play at a time: the last level's paused play gives its channel back.
    if (backgroundSoundId != 0)
        mv::AudioEngine::stop(backgroundSoundId);
    backgroundSoundId = mv::AudioEngine::play2d(kMusic, true, kMusicVolume);
}

void GameScene::addHazardSprites() {
    const mv::Size size = _tileMap->getMapSize();
    for (int x = 0; x < static_cast<int>(size.width); ++x) {
        for (int y = 0; y < static_cast<int>(size.height); ++y) {
            const mv::Vec2 tile(static_cast<float>(x), static_cast<float>(y));
            const uint32_t gid = _meta->getTileGIDAt(tile);
            if (gid == 0)
                continue;
            const mv::ValueMap& properties = metaProperties(gid);
            if (flag(properties, "Water")) {
                if (Water* water = Water::create()) {
                    water->setAnchorPoint(mv::Vec2(0, 0));
                    water->setPosition(_meta->getPositionAt(tile));
                    addChild(water, kWaterZ);
                }
            }
            if (flag(properties, "Fire")) {
                if (Fire* fire = Fire::create()) {
                    fire->setAnchorPoint(mv::Vec2(0, 0));
                    fire->setPosition(_meta->getPositionAt(tile));
                    addChild(fire, kFireZ);
                }
            }
        }
    }
}

void GameScene::addInputListeners() {
    auto* touches = mv::EventListenerTouchOneByOne::create();
    touches->onTouchBegan = [](mv::Touch*, mv::Event*) { return true; };
    touches->onTouchEnded = [this](mv::Touch* touch, mv::Event* event) {
        onTouchEnded(touch, event);
    };
    mv::Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(touches,
                                                                                            this);
}

void GameScene::addStartCircles() {
    constexpr float kCircleTime = 2.0f;
    constexpr float kCircleTurn = 359.0f;
    const std::pair<const char*, float> circles[] = {
        {"TileGameResources/circle_1.png", kCircleTurn},
        {"TileGameResources/circle_2.png", -kCircleTurn}};
    for (const auto& [file, turn] : circles) {
        mv::Sprite* circle = mv::Sprite::create(file);
        if (!circle)
            continue;
        circle->setPosition(_player->getPosition());
        addChild(circle, kCircleZ);
        circle->runAction(mv::RotateBy::create(kCircleTime, turn));
        circle->runAction(
            mv::Sequence::create({mv::FadeOut::create(kCircleTime), mv::RemoveSelf::create()}));
    }
}

void GameScene::onEnter() {
    mv::LayerColor::onEnter();
    // Where the camera shows more than the map (a map narrower or lower than
    // the screen), the frame's clear colour is the sand of the layer.
    mv::Director::getInstance().setClearColor(kSandColour);
    mv::SettingsStore& settings = mv::SettingsStore::shared();
    _soundOn = settings.getBool(SettingsKeys::kSound);
    _musicOn = settings.getBool(SettingsKeys::kMusic);
    if (!_musicOn)
        return;
    if (backgroundSoundId != 0)
        mv::AudioEngine::resume(backgroundSoundId);
    else
        startMusic();
}

void GameScene::onExit() {
    mv::Director::getInstance().setClearColor(mv::Director::kDefaultClearColor);
    mv::LayerColor::onExit();
}

void GameScene::setupEnemies(int level) {
    _playerCaught = false;
    viso_priesu = EnemyRoster::zombieCount(level);
    sunaikinta_priesu = 0;
    _enemies.reserve(static_cast<size_t>(std::max(0, viso_priesu)));
    mv::TileMapObjectGroup* objects = _tileMap->getObjectGroup("Objects");
    const mv::Size tile = _tileMap->getTileSize();
    for (const EnemyRoster::Row& row : EnemyRoster::rowsForLevel(level)) {
        // A missing object reads as an empty map: the zombie stands on the bottom-left tile.
        const mv::ValueMap object = objects ? objects->getObject(row.objectName) : mv::ValueMap();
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
    _enemies.emplace_back(zombie);
    _figureIndexStale = true;
    return zombie;
}

// --- frame update -------------------------------------------------------

void GameScene::update(float dt) {
    updateZombies(dt);
    const bool won = removeDeadZombies();
    updateHero(dt);
    // The win is stored after the hero's step, so that a coin taken in this
    // very frame is in the balance as well as on the display.
    if (won)
        showGameOver(true);
}

void GameScene::updateZombies(float dt) {
    const float turn = kTurnSpeed * dt;
    openFigureIndex();
    for (size_t i = 0; i < _enemies.size(); ++i)
        updateZombie(i, dt, turn);
    closeFigureIndex();
}

void GameScene::updateZombie(size_t index, float dt, float turn) {
    Enemy* z = _enemies[index].get();
    const int who = static_cast<int>(index);
    const float reach = kReachInTiles * _tileMap->getTileSize().height;
    const mv::Vec2 hero = _player->getPosition();
    const mv::Vec2 p = z->getPosition();

    if (std::fabs(p.x - hero.x) > reach || std::fabs(p.y - hero.y) > reach) {
        z->setAttacking(false);
        z->resetWaitingTime();
    } else if (_player->getBoundingBox().containsPoint(p)) {
        if (z->setEatingPlayer(true)) {
            if (_hud)
                _hud->blead();
            playEffect(kCatchSnarl);
            _playerCaught = true;
            showGameOver(false);
        }
    } else {
        z->setEatingPlayer(false);
        if ((z->isAttacking() && z->isKliutis()) || z->getTimeToWait() > 0) {
            if (z->getTimeToWait() > 0) {
                z->updateTimeToWait(dt);
            } else {
                z->setDesiredLocation(randomTarget());
                z->setWaitingTime();
            }
        } else {
            z->setDesiredLocation(hero);
        }
        if (z->setAttacking(true))
            playEffect(kChaseSnarl);
    }

    const mv::Vec2 t = z->getDesiredLocation();
    if (t.isZero() || z->isEatingPlayer()) {
        z->setDesiredLocation(randomTarget());
        return;
    }
    const mv::Vec2 d = t - p;
    const float length = d.length();
    // Standing exactly on the target has no direction to step in: it counts as arriving.
    if (length == 0.0f) {
        z->setDesiredLocation(mv::Vec2(0, 0));
        z->setKliutis(true);
        return;
    }
    const float s = static_cast<float>(z->getSpeed()) * dt;
    mv::Vec2 n = p + d / length * s;
    if (zombieBlocked(n, who)) {
        const mv::Vec2 across(p.x + sgn(d.x) * s, p.y);
        const mv::Vec2 along(p.x, p.y + sgn(d.y) * s);
        const bool horizontalFirst = d.x > d.y;
        const mv::Vec2 first = horizontalFirst ? across : along;
        const mv::Vec2 second = horizontalFirst ? along : across;
        if (!zombieBlocked(first, who)) {
            n = first;
        } else if (!zombieBlocked(second, who)) {
            n = second;
        } else {
            z->setDesiredLocation(mv::Vec2(0, 0));
            z->setKliutis(true);
            return;
        }
    }
    z->setKliutis(false);
    z->setRotation(turnToward(z->getRotation(), getAngleOfTwoVectors(p, n), turn));
    z->setPosition(n);
    // The later zombies' probes of this frame see this step.
    zombieMoved(index);
    if (hasArrived(d, t - z->getPosition())) {
        z->setDesiredLocation(mv::Vec2(0, 0));
        z->setKliutis(true);
    }
}

bool GameScene::removeDeadZombies() {
    std::vector<mv::RefPtr<Enemy>> dead;
    for (size_t i = 0; i < _enemies.size(); ++i)
        if (zombieDies(_enemies[i]->getPosition(), static_cast<int>(i)))
            dead.push_back(_enemies[i]);
    for (const mv::RefPtr<Enemy>& zombie : dead) {
        auto it = std::find(_enemies.begin(), _enemies.end(), zombie);
        if (it != _enemies.end())
            _enemies.erase(it);
    }
    dead.clear();
    return _enemies.empty();
}

void GameScene::updateHero(float dt) {
    openFigureIndex();
    stepHero(dt);
    closeFigureIndex();
}

void GameScene::stepHero(float dt) {
    const mv::Vec2 p = _player->getPosition();
    const mv::Vec2 d0 = _moveTarget - p;
    // A goal without a direction (a tap exactly on the hero) is no goal.
    if (_moveTarget.isZero() || _playerCaught || _moveDistance == 0.0f) {
        if (_player->isWalking())
            _player->resetLayers();
        return;
    }
    const float s = static_cast<float>(_player->getSpeed()) * dt;
    const mv::Vec2 u = _moveDirection / _moveDistance;
    mv::Vec2 n = p + u * s;
    if (heroBlocked(n)) {
        const mv::Vec2 across(p.x + s * u.x, p.y);
        const mv::Vec2 along(p.x, p.y + s * u.y);
        const bool horizontalFirst = d0.x > d0.y;
        const mv::Vec2 first = horizontalFirst ? across : along;
        const mv::Vec2 second = horizontalFirst ? along : across;
        if (!heroBlocked(first)) {
            n = first;
        } else if (!heroBlocked(second)) {
            n = second;
        } else {
            if (_player->isWalking())
                _player->resetLayers();
            _moveTarget = mv::Vec2(0, 0);
            return;
        }
    }
    _player->setRotation(getAngleOfTwoVectors(p, n));
    _player->setPosition(n);
    setViewPointCenter(n);
    if (hasArrived(d0, _moveTarget - _player->getPosition()))
        _moveTarget = mv::Vec2(0, 0);
}

float GameScene::getAngleOfTwoVectors(const mv::Vec2& a, const mv::Vec2& b) {
    float heading = std::atan2(b.y - a.y, b.x - a.x) * kRadiansToHeading;
    if (heading < 0)
        heading += 360;
    return heading;
}

mv::Vec2 GameScene::randomTarget() const {
    const mv::Size size = levelSize();
    const auto width = std::max(1u, static_cast<uint32_t>(size.width));
    const auto height = std::max(1u, static_cast<uint32_t>(size.height));
    const uint32_t r1 = mv::Random::next();
    const uint32_t r2 = mv::Random::next();
    return mv::Vec2(static_cast<float>(r1 % width), static_cast<float>(r2 % height));
}

bool GameScene::zombieBlocked(const mv::Vec2& q, int index) {
    const mv::Size size = _enemies[static_cast<size_t>(index)]->getContentSize();
    const float dx = size.width / 2;
    const float dy = size.height / 2;
    return positionCollidable(q, index) ||
           positionCollidableDoubleCheck(mv::Vec2(q.x - dx, q.y), index) ||
           positionCollidableDoubleCheck(mv::Vec2(q.x + dx, q.y), index) ||
           positionCollidableDoubleCheck(mv::Vec2(q.x, q.y - dy), index) ||
           positionCollidableDoubleCheck(mv::Vec2(q.x, q.y + dy), index);
}

bool GameScene::heroBlocked(const mv::Vec2& q) {
    const mv::Size size = _player->getContentSize();
    const float dx = size.width / 3;
    const float dy = size.height / 3;
    return positionCollidable(q, kHero) ||
           positionCollidableDoubleCheck(mv::Vec2(q.x - dx, q.y), kHero) ||
           positionCollidableDoubleCheck(mv::Vec2(q.x + dx, q.y), kHero) ||
           positionCollidableDoubleCheck(mv::Vec2(q.x, q.y - dy), kHero) ||
           positionCollidableDoubleCheck(mv::Vec2(q.x, q.y + dy), kHero);
}

// --- tile probes, coins, camera and touch -------------------------------

mv::Vec2 GameScene::tileCoordForPosition(const mv::Vec2& position) const {
    const mv::Size tile = _tileMap->getTileSize();
    const float height = _tileMap->getMapSize().height * tile.height;
    const int column = static_cast<int>(position.x / tile.width);
    const int row = static_cast<int>((height - position.y) / tile.height);
    return mv::Vec2(static_cast<float>(column), static_cast<float>(row));
}

bool GameScene::insideMeta(const mv::Vec2& tile) const {
    const mv::Size size = _meta->getLayerSize();
    return tile.x >= 0 && tile.y >= 0 && tile.x < size.width && tile.y < size.height;
}

const mv::ValueMap& GameScene::metaProperties(uint32_t gid) const {
    return _tileMap->getPropertiesForGID(gid);
}

// Whether the meta tile `gid` stops a figure; hazards let in the zombies that
// survive them and every zombie that is chasing the hero.
bool GameScene::mapBlocks(uint32_t gid, int who) const {
    const mv::ValueMap& properties = metaProperties(gid);
    if (!flag(properties, "Collidable"))
        return false;
    if (who == kHero || who < 0 || static_cast<size_t>(who) >= _enemies.size())
        return true;
    const Enemy* z = _enemies[static_cast<size_t>(who)].get();
    bool mayEnter = false;
    if (flag(properties, "Water"))
        mayEnter = z->isAttacking() || z->getID() == kSwimmerType;
    else if (flag(properties, "Fire"))
        mayEnter = z->isAttacking() || z->getID() == kFireproofType;
    else if (flag(properties, "Spikes"))
        mayEnter = z->isAttacking();
    return !mayEnter;
}

bool GameScene::positionCollidable(const mv::Vec2& position, int who) {
    if (const std::optional<bool> answer = tileDecides(position, who))
        return *answer;
    return isFigureAt(position, who);
}

bool GameScene::positionCollidableByScan(const mv::Vec2& position, int who) {
    if (const std::optional<bool> answer = tileDecides(position, who))
        return *answer;
    return isFigureAtByScan(position, who);
}

std::optional<bool> GameScene::tileDecides(const mv::Vec2& position, int who) {
    const mv::Vec2 tile = tileCoordForPosition(position);
    if (!insideMeta(tile))
        return true;
    const uint32_t gid = _meta->getTileGIDAt(tile);
    if (gid != 0) {
        const mv::ValueMap& properties = metaProperties(gid);
        if (flag(properties, "Collidable")) {
            if (mapBlocks(gid, who))
                return true;
        } else if (who == kHero && flag(properties, "Collectable")) {
            pickUpCoin(tile);
            return false;
        }
    }
    return std::nullopt;
}

bool GameScene::positionCollidableDoubleCheck(const mv::Vec2& position, int who) const {
    const mv::Vec2 tile = tileCoordForPosition(position);
    if (!insideMeta(tile))
        return true;
    const uint32_t gid = _meta->getTileGIDAt(tile);
    return gid != 0 && mapBlocks(gid, who);
}

bool GameScene::isFigureAt(const mv::Vec2& point, int who) {
    if (!_figureIndexOpen)
        return isFigureAtByScan(point, who);
    if (_figureIndexStale)
        refileFigureIndex();
    const std::vector<uint32_t>* near = _figureIndex.cellAt(point);
    if (!near)
        return isFigureAtByScan(point, who);
    for (uint32_t j : *near)
        if (static_cast<int>(j) != who && _enemies[j]->getBoundingBox().containsPoint(point))
            return true;
    return false;
}

bool GameScene::isFigureAtByScan(const mv::Vec2& point, int who) const {
    for (size_t j = 0; j < _enemies.size(); ++j)
        if (static_cast<int>(j) != who && _enemies[j]->getBoundingBox().containsPoint(point))
            return true;
    return false;
}

// --- figure index -------------------------------------------------------

void GameScene::openFigureIndex() {
    _figureIndexOpen = _useFigureIndex;
    // Actions and callers outside the update may have moved zombies since.
    _figureIndexStale = true;
}

void GameScene::closeFigureIndex() {
    _figureIndexOpen = false;
}

void GameScene::refileFigureIndex() {
    const mv::Size tile = _tileMap->getTileSize();
    const mv::Size meta = _meta->getLayerSize();
    const float mapHeight = _tileMap->getMapSize().height * tile.height;
    // One cell of margin around the meta layer: points up to a tile beyond its
    // left and top edges still reach the figure test.
    const mv::Vec2 origin(-tile.width, mapHeight - (meta.height + 1) * tile.height);
    const int columns = static_cast<int>(meta.width) + 2;
    const int rows = static_cast<int>(meta.height) + 2;
    _figureIndex.layOut(origin, tile, columns, rows);
    _figureIndex.clear(_enemies.size());
    for (size_t j = 0; j < _enemies.size(); ++j)
        _figureIndex.place(j, _enemies[j]->getBoundingBox());
    _figureIndexStale = false;
}

void GameScene::zombieMoved(size_t index) {
    if (_figureIndexOpen && !_figureIndexStale)
        _figureIndex.place(index, _enemies[index]->getBoundingBox());
}

void GameScene::pickUpCoin(const mv::Vec2& tile) {
    ++_numCollected;
    if (_hud)
        _hud->numCollectedChanged(_numCollected);
    _meta->removeTileAt(tile);
    _foreground->removeTileAt(tile);
    playEffect(kCoinSound);
}

mv::Size GameScene::levelSize() const {
    const mv::Size tiles = _tileMap->getMapSize();
    const mv::Size tile = _tileMap->getTileSize();
    return mv::Size(tiles.width * tile.width, tiles.height * tile.height);
}

mv::Vec2 GameScene::viewCentreFor(const mv::Vec2& point) const {
    const float hw = visibleSize2.width / 2;
    const float hh = visibleSize2.height / 2;
    const mv::Size level = levelSize();
    float cx = std::trunc(std::max(point.x, hw));
    float cy = std::trunc(std::max(point.y, hh));
    cx = std::trunc(std::min(cx, level.width - hw));
    cy = std::trunc(std::min(cy, level.height - hh));
    // A map narrower or lower than the screen stands in its middle, with
    // sand on both sides, instead of against one edge.
    if (level.width < visibleSize2.width)
        cx = std::trunc(level.width / 2);
    if (level.height < visibleSize2.height)
        cy = std::trunc(level.height / 2);
    return mv::Vec2(cx, cy);
}

void GameScene::setViewPointCenter(const mv::Vec2& position) {
    const float hw = visibleSize2.width / 2;
    const float hh = visibleSize2.height / 2;
    const mv::Vec2 centre = viewCentreFor(position);
    setPosition(hw - centre.x, hh - centre.y);
    if (!_pauseButton)
        return;
    const mv::Size button = _pauseButton->getContentSize();
    const float s = _pauseButton->getScale();
    _pauseButton->setPosition(hw + centre.x - button.width * s, hh + centre.y - button.height * s);
}

void GameScene::onTouchEnded(mv::Touch* touch, mv::Event*) {
    if (touch)
        walkTo(convertToNodeSpace(touch->getLocation()));
}

void GameScene::walkTo(const mv::Vec2& goal) {
    if (_paused || _playerCaught)
        return;
    const mv::Vec2 direction = goal - _player->getPosition();
    // A tap exactly on the hero gives no direction to walk in, so it is ignored.
    if (direction.isZero())
        return;
    if (!_player->isWalking()) {
        _player->walk();
        playEffect(kStepSound);
    }
    _moveTarget = goal;
    _moveDirection = direction;
    _moveDistance = direction.length();
}

// --- zombie deaths ------------------------------------------------------

mv::Rect GameScene::tileRect(const mv::Vec2& tile) const {
    if (mv::Sprite* sprite = _meta->getTileAt(tile))
        return sprite->getBoundingBox();
    // A tile set without a picture has no tile sprite; its cell is the same rectangle.
    const mv::Vec2 corner = _meta->getPositionAt(tile);
    const mv::Size size = _tileMap->getTileSize();
    return mv::Rect(corner.x, corner.y, size.width, size.height);
}

void GameScene::countKill() {
    ++sunaikinta_priesu;
    if (_hud)
        _hud->enemyKilled(sunaikinta_priesu, viso_priesu);
}

bool GameScene::zombieDies(const mv::Vec2& position, int index) {
    Enemy* z = _enemies[static_cast<size_t>(index)].get();
    auto swimReset = [z] {
        if (z->getID() == kSwimmerType && z->isSwiming())
            z->setSwimZombie(false);
    };
    const mv::Vec2 tile = tileCoordForPosition(position);
    const uint32_t gid = insideMeta(tile) ? _meta->getTileGIDAt(tile) : 0;
    const mv::ValueMap& properties = metaProperties(gid);
    if (gid == 0 || !flag(properties, "Collidable")) {
        swimReset();
        return false;
    }
    const bool water = flag(properties, "Water");
    const bool fire = flag(properties, "Fire");
    const bool spikes = flag(properties, "Spikes");
    if (!water && !fire && !spikes)
        return false;
    const mv::Rect rect = tileRect(tile);
    if (!rect.containsPoint(position)) {
        swimReset();
        return false;
    }
    if (water) {
        if (z->getID() == kSwimmerType) {
            if (!z->isSwiming())
                z->setSwimZombie(true);
            return false;
        }
        constexpr float kSinkGlide = 1.6f;
        z->runAction(mv::MoveTo::create(kSinkGlide, mv::Vec2(rect.midX(), rect.midY())));
        z->sinkZombie();
        countKill();
        playEffect(kWaterSound);
        return true;
    }
    if (fire) {
        if (z->getID() == kFireproofType)
            return false;
        z->setLocalZOrder(kCorpseZ);
        z->burstInFlames();
        countKill();
        addFlameBurst(z->getPosition());
        playEffect(kFireSound);
        return true;
    }
    z->setLocalZOrder(kCorpseZ);
    z->spikeZombie();
    countKill();
    playEffect(kSpikesSound);
    return true;
}

void GameScene::addFlameBurst(const mv::Vec2& position) {
    constexpr uint8_t kStartOpacity = 50;
    constexpr uint8_t kPeakOpacity = 250;
    constexpr float kPhase = 1.0f;
    Fire* burst = Fire::create();
    if (!burst)
        return;
    burst->setPosition(position);
    burst->setOpacity(kStartOpacity);
    addChild(burst, kFlameBurstZ);
    burst->runAction(mv::Sequence::create({mv::FadeTo::create(kPhase, kPeakOpacity),
                                           mv::FadeOut::create(kPhase), mv::RemoveSelf::create()}));
    burst->runAction(mv::Sequence::create(
        {mv::ScaleTo::create(kPhase, 1.75f), mv::ScaleTo::create(kPhase, 0.25f)}));
}

void GameScene::playEffect(const char* file) const {
    if (_soundOn)
        mv::AudioEngine::play2d(file, false, 1.0f);
}

// --- pause menu ---------------------------------------------------------

void GameScene::pauseCallback(mv::Ref*) {
    // A decided level cannot be paused: resuming would restart its update
    // while the switch to the result screen is pending.
    if (_levelOver || getChildByTag(PausePanel::kTag))
        return;
    _paused = true;
    adsHelper::setAdMobBannerVisible();
    unscheduleUpdate();
    _pauseMenu->setEnabled(false);
    mv::AudioEngine::pause(backgroundSoundId);

    PausePanel::Content content;
    content.visible = visibleSize2;
    content.viewCentre = viewCentreFor(_player->getPosition());
    content.levelSize = levelSize();
    content.killed = sunaikinta_priesu;
    content.total = viso_priesu;
    content.coins = _numCollected;
    content.soundOn = _soundOn;
    content.musicOn = _musicOn;
    if (_radar)
        for (const mv::RefPtr<Enemy>& zombie : _enemies)
            content.radarDots.push_back(zombie->getPosition());
    PausePanel::Handlers handlers{
        [this](mv::Ref* s) { OpenMain(s); }, [this](mv::Ref* s) { ResumeGame(s); },
        [this](mv::Ref* s) { soundOnOff(s); }, [this](mv::Ref* s) { musicOnOff(s); }};
    if (mv::LayerColor* panel = PausePanel::create(content, handlers))
        addChild(panel, PausePanel::kZOrder, PausePanel::kTag);
}

void GameScene::ResumeGame(mv::Ref*) {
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
    if (!_musicOn)
        return;
    if (backgroundSoundId != 0)
        mv::AudioEngine::resume(backgroundSoundId);
    else
        startMusic();
}

void GameScene::OpenMain(mv::Ref*) {
    if (mv::Scene* menu = mainMenuScene())
        mv::Director::getInstance().replaceScene(mv::TransitionFlipX(kTransitionTime, menu));
}

void GameScene::soundOnOff(mv::Ref*) {
    _soundOn = !_soundOn;
    mv::SettingsStore& settings = mv::SettingsStore::shared();
    settings.setBool(SettingsKeys::kSound, _soundOn);
    settings.flush();
}

void GameScene::musicOnOff(mv::Ref*) {
    mv::SettingsStore& settings = mv::SettingsStore::shared();
    if (_musicOn) {
        mv::AudioEngine::pause(backgroundSoundId);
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
        Progress::recordWin(settings, Progress::level(settings), _numCollected);
    } else {
        settings.setBool(SettingsKeys::kWon, false);
    }
    // On disk before the delay, so that leaving the app meanwhile loses nothing.
    settings.flush();
    mv::AudioEngine::pause(backgroundSoundId);
    if (_player->isWalking())
        _player->resetLayers();

    // Only the last outcome of a frame switches to the result screen, once.
    if (_handOff)
        stopAction(_handOff.get());
    _handOff = runAction(mv::Sequence::create(
        {mv::DelayTime::create(kHandOffDelay), mv::CallFunc::create([] {
             mv::Scene* result = GameOverScene::createScene();
             if (!result) {
                 mv::Log::error(kLogTag, "the result screen cannot be made; back to the main menu");
                 result = mainMenuScene();
             }
             if (result)
                 mv::Director::getInstance().replaceScene(
                     mv::TransitionFlipY(kTransitionTime, result));
         })}));
}
