#include "GameRunner.h"

#include <cmath>

#include "GameSceneTestPeer.h"
#include "StandInActivity.h"
#include "app/StartHook.h"
#include "core/Application.h"
#include "core/AudioEngine.h"
#include "core/Director.h"
#include "core/InputEvent.h"
#include "core/NullRenderDevice.h"
#include "core/RenderView.h"
#include "figures/Enemy.h"
#include "sdl/NullAudioDevice.h"
#include "storage/SettingsStore.h"
#include "system/FileUtils.h"
#include "system/JavaBridge.h"
#include "system/Platform.h"
#include "system/Random.h"
#include "tilemap/TileMap.h"
#include "tilemap/TileMapLayer.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

GameSceneTestPeer peer() {
    return GameSceneTestPeer(GameSceneTestPeer::running());
}

}  // namespace

GameRunner::GameRunner(const Setup& setup) : _setup(setup) {
    // The same services, in the same order, as the host's start.
    if (setup.overlayDir.empty())
        mv::FileUtils::setSearchPaths({setup.assetsDir});
    else
        mv::FileUtils::setSearchPaths({setup.overlayDir, setup.assetsDir});
    mv::Platform::setKind(mv::PlatformKind::Linux);
    mv::Platform::setLanguageCode("en");
    mv::Random::seed(setup.seed);
    mv::AudioEngine::setDevice(std::make_unique<mv::NullAudioDevice>());
    auto activity = std::make_unique<morvanta::desktop::StandInActivity>(
        morvanta::desktop::StandInActivity::Config{}, [] {}, [] {});
    _activity = activity.get();
    mv::JavaBridge::install(std::move(activity));
    mv::SettingsStore::shared().open(setup.dataDir);
    // An off-screen view of the window's size: the visible size, and so the camera, are the host's.
    const mv::Size frame(static_cast<float>(setup.width), static_cast<float>(setup.height));
    mv::RenderView::setFactory(
        [frame](const std::string&) { return std::make_unique<mv::NullRenderDevice>(frame); });

    morvantaStartHook();
    mv::Application* app = mv::Application::getInstance();
    app->initContextAttributes();
    app->applicationDidFinishLaunching();
    mv::SettingsStore& store = mv::SettingsStore::shared();
    store.setInt("level", setup.level);
    store.flush();
    mv::Director::getInstance().replaceScene(GameScene::createScene());
}

GameRunner::~GameRunner() {
    mv::Director::getInstance().reset();
    mv::Director::getInstance().startAnimation();
    morvantaShutdown();
    mv::JavaBridge::install(nullptr);
    mv::RenderView::setFactory(nullptr);
    mv::AudioEngine::setDevice(nullptr);
    mv::SettingsStore::shared().close();
    mv::Random::unseed();
}

void GameRunner::step() {
    _activity->advanceFrame();
    mv::Director& director = mv::Director::getInstance();
    director.tick(kStep);
    director.drawFrame();
    if (inLevel() && !_won && peer().zombieCount() == 0) {
        _won = true;
        _winFrame = _frame;
    }
    ++_frame;
}

mv::Vec2 GameRunner::pixelFor(const mv::Vec2& levelPoint) const {
    const GameScene* level = GameSceneTestPeer::running();
    const mv::Vec2 design = levelPoint + level->getPosition();
    return mv::Director::getInstance().getRenderView()->getWorldToPixel().apply(design);
}

bool GameRunner::tapAt(const mv::Vec2& levelPoint) {
    if (!inLevel())
        return false;
    const mv::Vec2 pixel = pixelFor(levelPoint);
    return tapPixel(static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y)));
}

bool GameRunner::tapPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= _setup.width || y >= _setup.height)
        return false;
    // The pause button sits in the top right corner, a tenth of the height wide:
    // a tap there would pause the level instead of steering the hero.
    const int button = _setup.height / 10;
    if (x >= _setup.width - 3 * button && y < 3 * button)
        return false;
    for (mv::InputEvent::Type type :
         {mv::InputEvent::Type::TouchBegan, mv::InputEvent::Type::TouchEnded}) {
        mv::InputEvent input;
        input.type = type;
        input.pixel = mv::Vec2(static_cast<float>(x), static_cast<float>(y));
        mv::Director::getInstance().queueInput(input);
    }
    _taps.push_back({_frame, x, y});
    return true;
}

bool GameRunner::inLevel() const {
    return GameSceneTestPeer::running() != nullptr;
}

mv::Vec2 GameRunner::heroPosition() const {
    return peer().hero()->getPosition();
}

mv::Vec2 GameRunner::heroGoal() const {
    return peer().moveTarget();
}

std::vector<ZombieView> GameRunner::zombies() const {
    const GameSceneTestPeer p = peer();
    std::vector<ZombieView> out;
    for (size_t i = 0; i < p.zombieCount(); ++i) {
        const Enemy* z = p.zombie(i);
        out.push_back({z->getPosition(), z->getID(), z->isAttacking()});
    }
    return out;
}

size_t GameRunner::zombiesAlive() const {
    return peer().zombieCount();
}

bool GameRunner::caught() const {
    return peer().playerCaught();
}

bool GameRunner::won() const {
    return _won;
}

int GameRunner::coins() const {
    return peer().numCollected();
}

std::vector<mv::Vec2> GameRunner::coinPoints() const {
    const GameSceneTestPeer p = peer();
    const mv::TileMap& map = *p.map();
    const mv::Size tiles = map.getMapSize();
    const mv::Size tile = map.getTileSize();
    std::vector<mv::Vec2> out;
    for (int r = 0; r < static_cast<int>(tiles.height); ++r) {
        for (int c = 0; c < static_cast<int>(tiles.width); ++c) {
            const uint32_t gid =
                p.meta()->getTileGIDAt(mv::Vec2(static_cast<float>(c), static_cast<float>(r)));
            if (gid != 0 && map.getPropertiesForGID(gid).get("Collectable").asBool())
                out.emplace_back((static_cast<float>(c) + 0.5f) * tile.width,
                                 (tiles.height - static_cast<float>(r) - 0.5f) * tile.height);
        }
    }
    return out;
}

mv::Vec2 GameRunner::heroHalfSize() const {
    const mv::Rect box = peer().hero()->getBoundingBox();
    return mv::Vec2(box.size.width * 0.5f, box.size.height * 0.5f);
}

float GameRunner::tileSize() const {
    return peer().map()->getTileSize().width;
}
