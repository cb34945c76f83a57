#include "app/GameApplication.h"

#include "app/GameRoutes.h"
#include "base/SceneRoutes.h"
#include "base/SettingsKeys.h"
#include "core/audio/AudioEngine.h"
#include "core/director/Director.h"
#include "core/nodes/Scene.h"
#include "core/render/RenderView.h"
#include "level/GameScene.h"
#include "screens/SetupScene.h"
#include "storage/SettingsStore.h"

namespace {
constexpr const char* kViewName = "Morvanta";
constexpr float kFrameInterval = 1.0f / 60.0f;
}  // namespace

GameApplication::GameApplication() {
    GameRoutes::install();
}

GameApplication::~GameApplication() {
    mv::AudioEngine::end();
}

void GameApplication::initContextAttributes() {
    mv::ContextAttributes attributes;
    attributes.red = 8;
    attributes.green = 8;
    attributes.blue = 8;
    attributes.alpha = 8;
    attributes.depth = 24;
    attributes.stencil = 8;
    attributes.multisamplingCount = 0;
    Application::setContextAttributes(attributes);
}

bool GameApplication::applicationDidFinishLaunching() {
    setUpRenderView();
    writeFirstRunValues();
    SetupScene::installRewardEntry();
    mv::Director::getInstance().runWithScene(SceneRoutes::create(Route::MainMenu));
    return true;
}

void GameApplication::setUpRenderView() {
    mv::Director& director = mv::Director::getInstance();
    if (director.getRenderView() == nullptr) {
        director.setRenderView(mv::RenderView::create(kViewName));
    }
    director.setAnimationInterval(kFrameInterval);
    // A screen that shows what it showed costs no drawing nor present.
    director.setSkipStillFrames(true);
    // One design unit is one screen pixel: every screen lays itself out from the visible size.
    mv::RenderView* view = director.getRenderView();
    const mv::Size frame = view->getFrameSize();
    view->setDesignResolutionSize(frame.width, frame.height, mv::ResolutionPolicy::NoBorder);
}

void GameApplication::writeFirstRunValues() {
    mv::SettingsStore& store = mv::SettingsStore::shared();
    if (store.getBool(SettingsKeys::kNotFirstRead)) {
        return;
    }
    // A marker of the wrong type beside real progress is no fresh install:
    // only keys the store does not hold get their first-run values.
    for (const SettingsKeys::FirstRunValue& entry : SettingsKeys::kFirstRunValues) {
        if (store.has(entry.key)) {
            continue;
        }
        if (entry.isBool) {
            store.setBool(entry.key, entry.value != 0);
        } else {
            store.setInt(entry.key, entry.value);
        }
    }
    store.setBool(SettingsKeys::kNotFirstRead, true);
    store.flush();
}

void GameApplication::applicationDidEnterBackground() {
    mv::Director& director = mv::Director::getInstance();
    director.stopAnimation();
    // A level left running would go on without the player: show its pause menu instead.
    if (mv::Scene* running = director.getRunningScene()) {
        if (auto* level = dynamic_cast<GameScene*>(running->getChildByTag(GameScene::kTag))) {
            level->pauseCallback(nullptr);
        }
    }
    mv::AudioEngine::pauseAll();
}

void GameApplication::applicationWillEnterForeground() {
    mv::Director::getInstance().startAnimation();
    // The effects the background paused are over for the player: stopped here,
    // on every screen, so that they never hold the mixer's channels. The music
    // stays paused until the level's pause menu resumes it.
    mv::AudioEngine::stopPausedEffects();
}
