/*
 * Builds a grid of level buttons with an exit button in the cell after the last one, and starts
 * the level that is clicked. init() reads the unlocked number once, lays out the cells, and hands
 * each cell to addLevelButton(), which puts the number on top through addNumberLabel(). A button
 * carries its level only as its node tag, which enterLevel() reads back and stores before it asks
 * for the level scene. Leaving by the exit button or the back key pops this scene.
 */
#include "screens/LevelSelectScene.h"

#include "base/Progress.h"
#include "base/SceneRoutes.h"
#include "base/SettingsKeys.h"
#include "base/SharedValues.h"
#include "core/director/Director.h"
#include "core/menus/Button.h"
#include "core/menus/Menu.h"
#include "core/menus/MenuItemSprite.h"
#include "core/nodes/Label.h"
#include "core/nodes/Scene.h"
#include "core/nodes/Sprite.h"
#include "core/nodes/TransitionScene.h"
#include "screens/ScreenLayout.h"
#include "storage/SettingsStore.h"

namespace {
constexpr int kColumns = 5;
constexpr const char* kNumberFont = "fonts/DIGITALDREAM.ttf";
constexpr float kNumberFontSize = 60.0f;
constexpr float kNumberFill = 0.75f;
constexpr float kEnterDuration = 0.5f;
constexpr int kLabelZ = 1;
constexpr int kMenuZ = 2;
}  // namespace

mv::Scene* LevelSelectScene::createScene() {
    mv::Scene* scene = mv::Scene::create();
    // When the layer fails to build, the caller still gets a scene, only an empty one.
    if (LevelSelectScene* layer = LevelSelectScene::create()) {
        scene->addChild(layer, 0);
    }
    return scene;
}

LevelSelectScene* LevelSelectScene::create() {
    auto* layer = new LevelSelectScene();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    delete layer;
    return nullptr;
}

bool LevelSelectScene::init() {
    if (!Layer::init()) {
        return false;
    }
    ScreenLayout::onBackKeyReleased(this, [] { mv::Director::getInstance().popScene(); });

    const int unlocked = Progress::unlocked(mv::SettingsStore::shared());
    visibleSize = mv::Director::getInstance().getVisibleSize();
    const float w = visibleSize.width;
    const float h = visibleSize.height;
    // On a 1200 x 600 area the base is 600 and a cell is 100 wide, with columns 200 apart. On 600
    // x 1200 the base falls to 450 and a cell to 75, so it still fits the column spacing of 100.
    const float side = ScreenLayout::sizeBase(visibleSize) / 6;
    ScreenLayout::addBackground(this, visibleSize, true);

    // Rows of five from the top: the row height drops by a quarter screen per row.
    int column = 1;
    // Level 5 fills column 5 and resets the column to 1, so level 7 lands at x = 2w/6, y = h/2.
    // After the loop, column and y already point at the cell after the last level.
    float y = 3 * h / 4;
    for (int level = 1; level <= kLevelCount; ++level) {
        addLevelButton(level, {column * w / 6, y}, side, level <= unlocked);
        if (column >= kColumns) {
            column = 1;
            y -= h / 4;
        } else {
            ++column;
        }
    }
    // The grid leaves its last row one cell short: the exit button takes that cell.
    addExitButton({kColumns * w / 6, y}, side);
    return true;
}

void LevelSelectScene::addLevelButton(int level, mv::Vec2 position, float side, bool open) {
    mv::Button* button = mv::Button::create("levelBtn.png", "levelBtnSel.png", "levelBtnDis.png");
    if (button == nullptr) {
        return;
    }
    button->setTouchEnabled(true);
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(mv::Size(side, side));
    button->setPosition(position);
    button->addClickEventListener([this](mv::Ref* sender) { enterLevel(sender); });
    button->setTag(level);
    // Enabled and bright are separate switches: one governs input, the other the look, so a locked
    // level needs both turned off.
    if (!open) {
        button->setEnabled(false);
        button->setBright(false);
    }
    addChild(button, 0);
    addNumberLabel(button, level, open);
}

void LevelSelectScene::addNumberLabel(mv::Button* button, int level, bool open) {
    mv::Label* label =
        mv::Label::createWithTTF(ScreenLayout::decimal(level), kNumberFont, kNumberFontSize);
    if (label == nullptr) {
        return;
    }
    label->setScale(numberLabelScale(label->getContentSize(), button->getContentSize()));
    label->setColor(mv::Color3B::BLACK);
    if (open) {
        label->setColor(mv::Color3B::BLUE);
    }
    const mv::Size side = button->getContentSize();
    label->setPosition(side.width / 2, side.height / 2);
    button->addChild(label, kLabelZ);
}

// Dividing by the longer side keeps the shorter one inside the button too. A 120 x 60 label on a
// 100 x 100 button gets 0.75 * 100 / 120 = 0.625 and shows as 75 x 37.5. A square label takes the
// width branch.
float LevelSelectScene::numberLabelScale(const mv::Size& label, const mv::Size& button) {
    if (label.height > label.width) {
        return kNumberFill * button.height / label.height;
    }
    // An empty label (its font missing) keeps its natural scale.
    return label.width > 0.0f ? kNumberFill * button.width / label.width : 1.0f;
}

void LevelSelectScene::addExitButton(mv::Vec2 position, float width) {
    mv::Sprite* normal = mv::Sprite::create("exit.png");
    mv::Sprite* selected = mv::Sprite::create("exitSel.png");
    if (normal == nullptr) {
        return;
    }
    normal->setNearestFilter(true);
    // Only the normal picture is required; the item is still built when the pressed one is
    // missing.
    if (selected != nullptr) {
        selected->setNearestFilter(true);
    }
    mv::MenuItemSprite* exit = mv::MenuItemSprite::create(
        normal, selected, [this](mv::Ref* sender) { ReturnMain(sender); });
    ScreenLayout::scaleToWidth(exit, width);
    exit->setPosition(position);
    mv::Menu* menu = mv::Menu::createWithArray({exit});
    menu->setPosition(0, 0);
    addChild(menu, kMenuZ);
}

// The level number reaches the next scene only through the settings, since the route takes no
// level argument. It therefore has to be stored before SceneRoutes::create() runs. Replacing
// instead of pushing keeps the level select from staying on the stack beneath the level.
void LevelSelectScene::enterLevel(mv::Ref* sender) {
    auto* button = dynamic_cast<mv::Node*>(sender);
    if (button == nullptr) {
        return;
    }
    mv::SettingsStore::shared().setInt(SettingsKeys::kLevel, button->getTag());
    mv::SettingsStore::shared().flush();
    mv::Director::getInstance().replaceScene(
        mv::TransitionMoveInB(kEnterDuration, SceneRoutes::create(Route::Level)));
}

void LevelSelectScene::ReturnMain(mv::Ref*) {
    mv::Director::getInstance().popScene();
}
