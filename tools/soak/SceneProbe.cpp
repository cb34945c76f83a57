/*
 * Identifies the screen the director is running and finds its tappable points by walking the
 * scene's node tree, changing nothing on the way. Each public query starts from
 * runningNonTransition, so during a transition the answers are empty or null. The level and the
 * shop are found by tag and type among the scene's direct children, the remaining screens by type
 * alone. Nothing is cached, so the pointers and points hold only until the scene changes.
 */
#include "SceneProbe.h"

#include "core/director/Director.h"
#include "core/menus/Button.h"
#include "core/menus/Menu.h"
#include "core/menus/MenuItem.h"
#include "core/nodes/Scene.h"
#include "level/GameScene.h"
#include "level/PausePanel.h"
#include "screens/GameOverScene.h"
#include "screens/HelloWorld.h"
#include "screens/LevelSelectScene.h"
#include "screens/SetupScene.h"
#include "storage/SettingsStore.h"

namespace morvanta::soak {

mv::Scene* SceneProbe::runningNonTransition() {
    mv::Scene* scene = mv::Director::getInstance().getRunningScene();
    return (scene == nullptr || scene->isTransition()) ? nullptr : scene;
}

GameScene* SceneProbe::runningLevel() {
    mv::Scene* scene = runningNonTransition();
    // A missing child and a child of another type under the same tag both end as null.
    return scene ? dynamic_cast<GameScene*>(scene->getChildByTag(GameScene::kTag)) : nullptr;
}

SetupScene* SceneProbe::runningShop() {
    mv::Scene* scene = runningNonTransition();
    return scene ? dynamic_cast<SetupScene*>(scene->getChildByTag(SetupScene::kTag)) : nullptr;
}

std::string SceneProbe::screenName() {
    mv::Scene* scene = runningNonTransition();
    if (scene == nullptr) {
        return {};
    }
    if (GameScene* level = runningLevel()) {
        if (level->getChildByTag(PausePanel::kTag) != nullptr) {
            return "pause";
        }
        // The number is read from the settings store, not from the layer, so it follows the stored
        // value.
        return "level " + std::to_string(mv::SettingsStore::shared().getInt("level"));
    }
    if (SetupScene* shop = runningShop()) {
        return shop->getChildByTag(SetupScene::kOfferPanelTag) ? "offer panel" : "shop";
    }
    for (mv::Node* child : scene->getChildren()) {
        if (dynamic_cast<HelloWorld*>(child)) {
            return "main menu";
        }
        if (dynamic_cast<LevelSelectScene*>(child)) {
            return "level select";
        }
        if (dynamic_cast<GameOverScene*>(child)) {
            return "result";
        }
    }
    return "other";
}

std::vector<mv::Vec2> SceneProbe::tapTargets() {
    std::vector<mv::Vec2> targets;
    if (mv::Scene* scene = runningNonTransition()) {
        collectTargets(scene, targets);
    }
    return targets;
}

// Goes depth first, a parent before its children; a hidden node ends the walk for its whole
// subtree.
void SceneProbe::collectTargets(mv::Node* node, std::vector<mv::Vec2>& targets) {
    if (!node->isVisible()) {
        return;
    }
    if (tappable(node)) {
        const mv::Size size = node->getContentSize();
        // The centre is taken in the node's own space, so a 200 x 80 button gives (100, 40) before
        // the conversion to world space.
        targets.push_back(node->convertToWorldSpace(mv::Vec2(size.width / 2, size.height / 2)));
    }
    for (mv::Node* child : node->getChildren()) {
        collectTargets(child, targets);
    }
}

bool SceneProbe::tappable(mv::Node* node) {
    // An item counts only directly under a Menu, because the menu's enabled state decides as well.
    if (auto* item = dynamic_cast<mv::MenuItem*>(node)) {
        auto* menu = dynamic_cast<mv::Menu*>(item->getParent());
        return item->isEnabled() && menu != nullptr && menu->isEnabled() &&
               shownWithAncestors(item);
    }
    if (auto* button = dynamic_cast<mv::Button*>(node)) {
        return button->isEnabled() && button->isTouchEnabled() && shownWithAncestors(button);
    }
    return false;
}

bool SceneProbe::shownWithAncestors(const mv::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) {
            return false;
        }
    }
    return true;
}

}  // namespace morvanta::soak
