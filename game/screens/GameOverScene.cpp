/*
 * Shows how a level ended, working from the settings store alone: createScene() takes no
 * arguments, so the outcome, level and coins must be stored before it is called. init() reads
 * them, raises the unlock if needed, lays out the picture, coins and buttons, and schedules the
 * jingle with its ad. The buttons replace this scene, and after a win playNext() first stores the
 * next level number.
 */
#include "screens/GameOverScene.h"

#include <algorithm>

#include "base/Progress.h"
#include "base/SceneRoutes.h"
#include "base/SettingsKeys.h"
#include "core/actions/CallFunc.h"
#include "core/actions/DelayTime.h"
#include "core/actions/Sequence.h"
#include "core/audio/AudioEngine.h"
#include "core/director/Director.h"
#include "core/menus/Menu.h"
#include "core/menus/MenuItemImage.h"
#include "core/nodes/Label.h"
#include "core/nodes/Scene.h"
#include "core/nodes/Sprite.h"
#include "core/nodes/TransitionScene.h"
#include "platform/adsHelper.h"
#include "screens/ScreenLayout.h"
#include "storage/SettingsStore.h"

namespace {
constexpr const char* kWonSound = "audio/TADA.wav";
constexpr const char* kLostSound = "audio/losing_sound.wav";
constexpr const char* kCoinFont = "fonts/DIGITALDREAM.ttf";
constexpr const char* kCoinImage = "TileGameResources/coin.png";
constexpr float kCoinFontSize = 35.0f;
constexpr float kLeaveDuration = 0.5f;
constexpr int kSceneZ = 1;
constexpr int kTitleZ = 1;
constexpr int kCoinIconZ = 2;
constexpr int kCoinLabelZ = 3;
constexpr int kMenuZ = 5;

mv::SettingsStore& store() {
    return mv::SettingsStore::shared();
}

// Replaces the running scene instead of pushing, so result screens do not pile up on the scene
// stack.
void replaceWithMoveIn(mv::Scene* scene) {
    mv::Director::getInstance().replaceScene(mv::TransitionMoveInB(kLeaveDuration, scene));
}

// The cast checks the type as well as the tag, because a child of some other scene could carry the
// same number.
bool resultScreenRunning() {
    mv::Scene* running = mv::Director::getInstance().getRunningScene();
    return running != nullptr &&
           dynamic_cast<GameOverScene*>(running->getChildByTag(GameOverScene::kTag)) != nullptr;
}
}  // namespace

mv::Scene* GameOverScene::createScene() {
    mv::Scene* scene = mv::Scene::create();
    // If the layer cannot be made, the caller still gets a scene, only an empty one.
    if (GameOverScene* layer = GameOverScene::create()) {
        layer->setTag(kTag);
        scene->addChild(layer, kSceneZ, kTag);
    }
    return scene;
}

GameOverScene* GameOverScene::create() {
    auto* layer = new GameOverScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    // The failed layer was never handed to the autorelease pool, so it is deleted directly.
    delete layer;
    return nullptr;
}

bool GameOverScene::init() {
    if (!Layer::init()) {
        return false;
    }
    adsHelper::setAdMobBannerVisible();
    ScreenLayout::onBackKeyReleased(this, [] {
        // During a transition the result layer is not found, and the key waits.
        if (resultScreenRunning()) {
            replaceWithMoveIn(SceneRoutes::create(Route::MainMenu));
        }
    });
    mv::AudioEngine::preload(kWonSound);
    mv::AudioEngine::preload(kLostSound);

    const mv::Size visible = mv::Director::getInstance().getVisibleSize();
    // Has to be read before the title and the buttons are built, since both choose their pictures
    // by it.
    _levelWon = store().getBool(SettingsKeys::kWon);
    const int level = Progress::level(store());
    if (_levelWon) {
        // The win stored the unlock already; this only mends an older store.
        if (store().getInt(SettingsKeys::kUnlocked) <= level) {
            store().setInt(SettingsKeys::kUnlocked, level + 1);
            store().flush();
        }
        addCoinsOfLevel(visible);
    }
    ScreenLayout::addBackground(this, visible);
    if (mv::Sprite* title = mv::Sprite::create(_levelWon ? "laimejo.png" : "pralaimejo.png")) {
        ScreenLayout::scaleToHeight(title, ScreenLayout::sizeBase(visible) / 3);
        title->setPosition(visible.width / 2, visible.height / 2);
        addChild(title, kTitleZ);
    }
    _soundOn = store().getBool(SettingsKeys::kSound);
    addButtons(visible, level);

    stopAllActions();
    // The delayed call relies on _soundOn and _levelWon, which are both set by now.
    runAction(mv::Sequence::create({mv::DelayTime::create(kJingleDelay),
                                    mv::CallFunc::create([this] { playJingleAndAd(); })}));
    return true;
}

void GameOverScene::addCoinsOfLevel(const mv::Size& visible) {
    mv::Label* label = mv::Label::createWithTTF(
        ScreenLayout::decimal(store().getInt(SettingsKeys::kCoinsCollected)), kCoinFont,
        kCoinFontSize);
    if (label == nullptr) {
        return;
    }
    label->setColor(mv::Color3B::BLACK);
    label->setPosition(visible.width / 2, visible.height / 5);
    // The label gets its final scale before the icon is made, because the icon takes its offset
    // and height from the label's displayed size.
    ScreenLayout::scaleToHeight(label, ScreenLayout::sizeBase(visible) / 20);
    addChild(label, kCoinLabelZ);

    mv::Sprite* icon = mv::Sprite::create(kCoinImage);
    if (icon == nullptr) {
        return;
    }
    // The icon stands left of the text; its own unscaled width is the gap.
    icon->setPosition(label->getPositionX() - ScreenLayout::displayedWidth(label) / 2 -
                          icon->getContentSize().width,
                      label->getPositionY());
    ScreenLayout::scaleToHeight(icon, ScreenLayout::displayedHeight(label));
    addChild(icon, kCoinIconZ);
}

void GameOverScene::addButtons(const mv::Size& visible, int level) {
    const float w = visible.width;
    const float h = visible.height;
    const float s = ScreenLayout::sizeBase(visible);
    std::vector<mv::MenuItem*> items;
    if (mv::MenuItemImage* home = mv::MenuItemImage::create(
            "home.png", "homeSel.png", [this](mv::Ref* sender) { OpenMain(sender); })) {
        ScreenLayout::scaleToHeight(home, s / 5);
        home->setPosition(w / 4, h / 5);
        items.push_back(home);
    }
    // Picture and action depend on the same flag: playNext() checks _levelWon again to decide
    // between advancing and replaying.
    mv::MenuItemImage* second = mv::MenuItemImage::create(
        _levelWon ? "playNext.png" : "replay.png", _levelWon ? "playNextSel.png" : "replaySel.png",
        [this](mv::Ref* sender) { playNext(sender); });
    if (second != nullptr) {
        ScreenLayout::scaleToHeight(second, s / 5);
        second->setPosition(3 * w / 4, h / 5);
        // After the last level there is no next one to offer.
        if (_levelWon && level + 1 > Progress::kLastLevel) {
            // The item is hidden but stays in the menu, so the home button keeps its place on the
            // left.
            second->setVisible(false);
        }
        items.push_back(second);
    }
    mv::Menu* menu = mv::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    addChild(menu, kMenuZ);
}

void GameOverScene::playJingleAndAd() {
    // With sound off, the ad is skipped together with the jingle, and the alternation flag below
    // keeps its value.
    if (!_soundOn) {
        return;
    }
    if (_levelWon) {
        mv::AudioEngine::play2d(kWonSound, false, 1.0f);
        adsHelper::showInterstitial();
        return;
    }
    mv::AudioEngine::play2d(kLostSound, false, 1.0f);
    // Every second loss shows an interstitial: the flag alternates per loss.
    const bool showNow = store().getBool(SettingsKeys::kShowAd);
    // Starting from false, the first loss shows nothing and stores true; the second shows the ad
    // and stores false. Wins return earlier and leave the rhythm alone.
    if (showNow) {
        adsHelper::showInterstitial();
    }
    store().setBool(SettingsKeys::kShowAd, !showNow);
    store().flush();
}

void GameOverScene::OpenMain(mv::Ref*) {
    replaceWithMoveIn(SceneRoutes::create(Route::MainMenu));
}

void GameOverScene::playNext(mv::Ref*) {
    if (_levelWon) {
        // The new number is stored before the level scene is created below. It is capped at the
        // last level, and after a loss the stored level stays as it is, which makes the same route
        // a replay.
        store().setInt(SettingsKeys::kLevel,
                       std::min(Progress::level(store()) + 1, Progress::kLastLevel));
        store().flush();
    }
    replaceWithMoveIn(SceneRoutes::create(Route::Level));
}
