/*
 * Reads private fields of a level through friendship and changes nothing.
 */
#include "GameSceneTestPeer.h"

#include "level/GameScene.h"

size_t GameSceneTestPeer::zombieCount(const GameScene& level) {
    return level._enemies.size();
}

bool GameSceneTestPeer::isOver(const GameScene& level) {
    return level._levelOver;
}
