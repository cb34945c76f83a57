/*
 * Builds an autoreleased scene root sized to the director's visible size as it stands when init
 * runs.
 */
#include "core/nodes/Scene.h"

#include "core/director/Director.h"

namespace mv {

Scene* Scene::create() {
    auto* scene = new Scene();
    if (scene->init()) {
        scene->autorelease();
        return scene;
    }
    delete scene;
    return nullptr;
}

bool Scene::init() {
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

}  // namespace mv
