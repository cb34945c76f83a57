/*
 * Plays one level in this process, frame by frame, and records the taps so that the run can be
 * replayed. The constructor starts the services, then the application, and then replaces the scene
 * with the chosen level. After that the caller alternates between queuing taps and calling step,
 * which moves the activity, the director and the drawing on together. The state queries read the
 * running level layer directly, so most of them may be called only while inLevel() is true.
 */
#include "GameRunner.h"

#include <cmath>

#include "StandInActivity.h"
#include "app/StartHook.h"
#include "core/audio/SilentAudioDevice.h"
#include "core/director/Application.h"
#include "core/director/Director.h"
#include "core/input/InputEvent.h"
#include "core/render/RenderView.h"
#include "figures/Enemy.h"
#include "level/GameScene.h"
#include "storage/SettingsStore.h"

namespace {

constexpr float kStep = 1.0f / 60.0f;

// The level layer being played; the callers ask only while one is shown.
const GameScene& level() {
    // There is no null check here: inLevel() must hold before any caller gets this far.
    return *GameScene::running();
}

}  // namespace

mv::test::HeadlessEngine::Options GameRunner::services(const Setup& setup,
                                                       morvanta::desktop::StandInActivity*& made) {
    // The same services as the host's start, with an off-screen view of the
    // window's size: the visible size, and so the camera, are the host's.
    mv::test::HeadlessEngine::Options options;
    options.visible = mv::Size(static_cast<float>(setup.width), static_cast<float>(setup.height));
    options.ownView = false;
    if (!setup.overlayDir.empty())
        options.searchPaths.push_back(setup.overlayDir);
    options.searchPaths.push_back(setup.assetsDir);
    options.audio = std::make_unique<mv::SilentAudioDevice>();
    options.seed = setup.seed;
    options.dataFolder = setup.dataDir;
    options.desktopPlatform = true;
    auto activity = std::make_unique<morvanta::desktop::StandInActivity>(
        morvanta::desktop::StandInActivity::Config{}, [] {}, [] {});
    // The pointer is taken before the move, which leaves the unique_ptr empty.
    made = activity.get();
    options.activity = std::move(activity);
    return options;
}

// services() writes _activity while _engine is being initialised, so _activity must stay declared
// before _engine; otherwise its null initialiser would run later and wipe the pointer.
GameRunner::GameRunner(const Setup& setup) : _setup(setup), _engine(services(setup, _activity)) {
    morvantaStartHook();
    mv::Application* app = mv::Application::getInstance();
    app->initContextAttributes();
    app->applicationDidFinishLaunching();
    mv::SettingsStore& store = mv::SettingsStore::shared();
    // createScene takes no level number, so the level is stored before the scene is made, and
    // after the launch so that it replaces any value written there.
    store.setInt("level", setup.level);
    store.flush();
    mv::Director::getInstance().replaceScene(GameScene::createScene());
}

GameRunner::~GameRunner() {
    // Runs before the members are destroyed, so the engine's services still exist during the
    // shutdown.
    morvantaShutdown();
}

void GameRunner::step() {
    _activity->advanceFrame();
    mv::Director& director = mv::Director::getInstance();
    director.tick(kStep);
    director.drawFrame();
    // Checked after the tick and kept once set. As _frame has not moved on yet, a win in the very
    // first step gives _winFrame 0 while frame() then returns 1. A level without zombies counts as
    // won as soon as it is shown.
    if (inLevel() && !_won && level().zombieCount() == 0) {
        _won = true;
        _winFrame = _frame;
    }
    ++_frame;
}

mv::Vec2 GameRunner::pixelFor(const mv::Vec2& levelPoint) const {
    // Adding the layer's position turns a level point into a design point: with the layer at
    // (-300, 0), (500, 200) becomes (200, 200). The result is valid only until the layer moves.
    const mv::Vec2 design = levelPoint + level().getPosition();
    return mv::Director::getInstance().getRenderView()->getWorldToPixel().apply(design);
}

bool GameRunner::tapAt(const mv::Vec2& levelPoint) {
    if (!inLevel())
        return false;
    const mv::Vec2 pixel = pixelFor(levelPoint);
    // Rounding can push a point over the edge: 1279.6 becomes 1280, which tapPixel refuses in a
    // window 1280 wide.
    return tapPixel(static_cast<int>(std::lround(pixel.x)), static_cast<int>(std::lround(pixel.y)));
}

bool GameRunner::tapPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= _setup.width || y >= _setup.height)
        return false;
    // The pause button sits in the top right corner, a tenth of the height wide:
    // a tap there would pause the level instead of steering the hero.
    const int button = _setup.height / 10;
    // The refused corner is three button widths each way: at 1280 x 720 the button is 72, so taps
    // with x from 1064 and y below 216 are turned down.
    if (x >= _setup.width - 3 * button && y < 3 * button)
        return false;
    for (mv::InputEvent::Type type :
         {mv::InputEvent::Type::TouchBegan, mv::InputEvent::Type::TouchEnded}) {
        mv::InputEvent input;
        input.type = type;
        input.pixel = mv::Vec2(static_cast<float>(x), static_cast<float>(y));
        mv::Director::getInstance().queueInput(input);
    }
    // Only accepted taps are recorded, under the number of the step that will run next.
    _taps.push_back({_frame, x, y});
    return true;
}

bool GameRunner::inLevel() const {
    return GameScene::running() != nullptr;
}

mv::Vec2 GameRunner::heroPosition() const {
    return level().getPlayer()->getPosition();
}

mv::Vec2 GameRunner::heroGoal() const {
    return level().model().heroGoal();
}

// Copies plain values, so the list outlives the zombies it describes.
std::vector<ZombieView> GameRunner::zombies() const {
    const GameScene& l = level();
    std::vector<ZombieView> out;
    for (size_t i = 0; i < l.zombieCount(); ++i) {
        const Enemy* z = l.getZombie(i);
        out.push_back({z->getPosition(), z->getID(), z->isAttacking()});
    }
    return out;
}

size_t GameRunner::zombiesAlive() const {
    return level().zombieCount();
}

bool GameRunner::caught() const {
    return level().model().heroCaught();
}

// Reads the flag kept by step, so it needs no running level.
bool GameRunner::won() const {
    return _won;
}

int GameRunner::coins() const {
    return level().model().coinsTaken();
}

std::vector<mv::Vec2> GameRunner::coinPoints() const {
    const MetaGrid& grid = level().model().grid();
    const mv::Size tiles = grid.mapTiles();
    const mv::Size tile = grid.tileSize();
    std::vector<mv::Vec2> out;
    for (int r = 0; r < static_cast<int>(tiles.height); ++r) {
        for (int c = 0; c < static_cast<int>(tiles.width); ++c) {
            const GridCell cell{c, r};
            // Rows count from the top but level points from the bottom, hence the flip: with 20
            // rows of 32-point tiles, row 0 has its centre at y 624 and row 19 at y 16.
            if (grid.inside(cell) && grid.rulesAt(cell).collectable)
                out.emplace_back((static_cast<float>(c) + 0.5f) * tile.width,
                                 (tiles.height - static_cast<float>(r) - 0.5f) * tile.height);
        }
    }
    return out;
}

mv::Vec2 GameRunner::heroHalfSize() const {
    const mv::Rect box = level().getPlayer()->getBoundingBox();
    return mv::Vec2(box.size.width * 0.5f, box.size.height * 0.5f);
}

float GameRunner::tileSize() const {
    // Only the width is returned, so it serves for both axes only when tiles are square.
    return level().model().grid().tileSize().width;
}
