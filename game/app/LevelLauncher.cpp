/*
 * Passes a request for a level scene straight on to GameScene.
 */
#include "app/LevelLauncher.h"

#include "level/GameScene.h"

mv::Scene* LevelLauncher::createLevelScene() {
    return GameScene::createScene();
}
