/*
 * Stores the level number before the scene is built, runs the scene for one frame, then plays it
 * with seeded random taps handed to BenchEngine.
 */
#include "LevelFixture.h"

#include "BenchEngine.h"
#include "core/director/Director.h"
#include "core/nodes/Scene.h"
#include "level/GameScene.h"
#include "storage/SettingsStore.h"

namespace mv::bench {

GameScene* LevelFixture::start(int level) {
    SettingsStore::shared().setInt("level", level);
    SettingsStore::shared().flush();
    Director& director = Director::getInstance();
    Scene* scene = GameScene::createScene();
    if (director.getRunningScene() == nullptr)
        director.runWithScene(scene);
    else
        director.replaceScene(scene);
    BenchEngine::step();
    return runningLevel();
}

GameScene* LevelFixture::runningLevel() {
    Scene* scene = Director::getInstance().getRunningScene();
    if (scene == nullptr)
        return nullptr;
    return dynamic_cast<GameScene*>(scene->getChildByTag(GameScene::kTag));
}

void LevelFixture::queueInput(uint64_t frame) {
    // With kTapEvery at 90 the taps fall on frames 89, 179, 269 and so on; other frames return
    // before drawing a number, so only taps advance the random stream.
    if (frame % kTapEvery != kTapEvery - 1)
        return;
    Size visible = Director::getInstance().getVisibleSize();
    std::uniform_real_distribution<float> x(0.0f, visible.width);
    // Keeps y below 85% of the visible height, for example below 918 of 1080.
    std::uniform_real_distribution<float> y(0.0f, visible.height * 0.85f);
    float px = x(_taps);
    float py = y(_taps);
    BenchEngine::tap({px, py});
}

}  // namespace mv::bench
