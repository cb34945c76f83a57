#include "GameSceneTestPeer.h"

#include "figures/Enemy.h"
#include "level/GameScene.h"

namespace {
constexpr int kZombieZ = 5;
}

size_t GameSceneTestPeer::zombieCount(const GameScene& level) {
    return level._enemies.size();
}

Enemy* GameSceneTestPeer::addZombie(GameScene& level, int type, const mv::Vec2& position) {
    Enemy* zombie = Enemy::create(type);
    if (zombie == nullptr)
        return nullptr;
    zombie->setPosition(position);
    level.addChild(zombie, kZombieZ);
    level._enemies.emplace_back(zombie);
    ++viso_priesu;
    return zombie;
}

bool GameSceneTestPeer::isOver(const GameScene& level) {
    return level._levelOver;
}
