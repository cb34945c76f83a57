/*
 * Looks up the level layer by its tag among the running scene's children.
 */
#include "GameSceneTestPeer.h"

#include "core/Director.h"
#include "core/Scene.h"

GameScene* GameSceneTestPeer::running() {
    mv::Scene* scene = mv::Director::getInstance().getRunningScene();
    return scene ? dynamic_cast<GameScene*>(scene->getChildByTag(GameScene::kTag)) : nullptr;
}
