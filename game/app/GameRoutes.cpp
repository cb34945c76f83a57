/*
 * Hands SceneRoutes one scene maker for each of its five routes; only function addresses are
 * stored here, so no scene is built until SceneRoutes::create calls one.
 */
#include "app/GameRoutes.h"

#include "base/SceneRoutes.h"
#include "level/GameScene.h"
#include "screens/GameOverScene.h"
#include "screens/HelloWorld.h"
#include "screens/LevelSelectScene.h"
#include "screens/SetupScene.h"

void GameRoutes::install() {
    SceneRoutes::set(Route::MainMenu, &HelloWorld::createScene);
    SceneRoutes::set(Route::LevelSelect, &LevelSelectScene::createScene);
    SceneRoutes::set(Route::Level, &GameScene::createScene);
    SceneRoutes::set(Route::Result, &GameOverScene::createScene);
    SceneRoutes::set(Route::Shop, &SetupScene::createScene);
}
