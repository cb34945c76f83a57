/*
 * Builds the main menu and sends each choice on its way. init() first trims the scene stack, then
 * loads the sound and music flags, and only then builds the menu, because the toggles take their
 * first face from those flags. Play and setup push their scenes on top of this one, the toggles
 * write straight to the settings store, and the remaining buttons hand over to the activity or to
 * a store page.
 */
#include "screens/HelloWorld.h"

#include <vector>

#include "base/SceneRoutes.h"
#include "base/SettingsKeys.h"
#include "base/SharedValues.h"
#include "base/StoreLinks.h"
#include "core/director/Director.h"
#include "core/menus/FocusNavigator.h"
#include "core/menus/Menu.h"
#include "core/menus/MenuItemImage.h"
#include "core/menus/MenuItemSprite.h"
#include "core/menus/MenuItemToggle.h"
#include "core/nodes/Scene.h"
#include "core/nodes/Sprite.h"
#include "core/nodes/TransitionScene.h"
#include "platform/adsHelper.h"
#include "screens/ScreenLayout.h"
#include "storage/SettingsStore.h"
#include "system/Platform.h"

namespace {
const char* const kSoundSheet = "sounds.png";
constexpr float kSheetCell = 192.0f;
// Toggles stand 1.6 of their own height below (sound) and above (music) the centre.
constexpr float kToggleSpacing = 1.6f;
constexpr float kPushDuration = 0.5f;

// Pushing keeps this menu on the stack beneath the new scene, so it is still there when that scene
// is popped.
void pushWithFlip(mv::Scene* scene) {
    mv::Director::getInstance().pushScene(mv::TransitionFlipY(kPushDuration, scene));
}
}  // namespace

mv::Scene* HelloWorld::createScene() {
    mv::Scene* scene = mv::Scene::create();
    if (HelloWorld* layer = HelloWorld::create()) {
        scene->addChild(layer, 0);
    }
    return scene;
}

HelloWorld* HelloWorld::create() {
    auto* layer = new HelloWorld();
    if (layer->init()) {
        layer->autorelease();
        return layer;
    }
    // Only a layer whose init() succeeded reaches the autorelease pool; a failed one has no other
    // owner and is deleted here.
    delete layer;
    return nullptr;
}

bool HelloWorld::init() {
    if (!Layer::init()) {
        return false;
    }
    // Our rule: a fresh main menu is the root of all navigation, so whatever
    // lies below it (earlier main menus left by trips into levels) goes once
    // it runs. Without this every round trip grows the scene stack by one.
    mv::Director::getInstance().clearScenesBelowRunning();
    // The main menu is the root, so the back key leaves the game instead of going to another
    // scene.
    ScreenLayout::onBackKeyReleased(this, [] { mv::Director::getInstance().end(); });

    sound = mv::SettingsStore::shared().getBool(SettingsKeys::kSound);
    music = mv::SettingsStore::shared().getBool(SettingsKeys::kMusic);

    const mv::Size visible = mv::Director::getInstance().getVisibleSize();
    ScreenLayout::addBackground(this, visible);
    addMenu(visible);
    return true;
}

void HelloWorld::addMenu(const mv::Size& visible) {
    const float w = visible.width;
    const float h = visible.height;
    // Sizes follow the size base, positions the height: alike on landscape screens.
    const float s = ScreenLayout::sizeBase(visible);
    // The order matters: the play button is picked out below as index 3. An item that could not be
    // made stays in the list as null, so the indices hold until the nulls are filtered out.
    std::vector<mv::MenuItem*> candidates = {
        makeImageItem("moreAppsPlay.png", "moreAppsPlaySel.png", s / 4, {w / 5, h / 2},
                      &HelloWorld::moreAppsCallback),
        makeToggle(0.0f, sound, s / 7, -1.0f, &HelloWorld::soundOnOff),
        makeToggle(kSheetCell, music, s / 7, +1.0f, &HelloWorld::musicOnOff),
        makeImageItem("play1.png", "play1Sel.png", s / 4, {4 * w / 5, h / 2},
                      &HelloWorld::playGameCallback),
        makeImageItem("setupBtn.png", "setupBtnSel.png", s / 4, {w / 2, h / 2},
                      &HelloWorld::setupCallback),
        makeImageItem("privacyBtn.png", "privacyBtnSel.png", s / 10, {h / 10, h / 10},
                      &HelloWorld::privacyPolicyCallback),
    };
    // The play button takes the first keyboard focus: it is what a player came for.
    if (mv::MenuItem* play = candidates[3]) {
        play->setName(mv::FocusNavigator::kFirstFocusName);
    }
    // Drops the items whose pictures failed to load, so one missing image costs one button and not
    // the whole menu.
    std::vector<mv::MenuItem*> items;
    for (mv::MenuItem* item : candidates) {
        if (item != nullptr) {
            items.push_back(item);
        }
    }
    mv::Menu* menu = mv::Menu::createWithArray(items);
    menu->setPosition(0, 0);
    addChild(menu, 1);
}

mv::MenuItem* HelloWorld::makeImageItem(const char* normal, const char* selected, float height,
                                        mv::Vec2 position, void (HelloWorld::*handler)(mv::Ref*)) {
    // The lambda binds the member function to this layer, which lets one helper serve every
    // picture button.
    mv::MenuItemImage* item = mv::MenuItemImage::create(
        normal, selected, [this, handler](mv::Ref* sender) { (this->*handler)(sender); });
    if (item == nullptr) {
        return nullptr;
    }
    ScreenLayout::scaleToHeight(item, height);
    item->setPosition(position);
    return item;
}

mv::MenuItem* HelloWorld::makeToggle(float cellY, bool on, float height, float offsetSign,
                                     void (HelloWorld::*handler)(mv::Ref*)) {
    // Each row of the sheet belongs to one toggle, with the on face in the left cell and the off
    // face in the right one. For music, cellY is 192, so its off face starts at (192, 192).
    mv::Sprite* onCell =
        mv::Sprite::create(kSoundSheet, mv::Rect(0, cellY, kSheetCell, kSheetCell));
    mv::Sprite* offCell =
        mv::Sprite::create(kSoundSheet, mv::Rect(kSheetCell, cellY, kSheetCell, kSheetCell));
    if (onCell == nullptr || offCell == nullptr) {
        return nullptr;
    }
    mv::MenuItemToggle* toggle =
        mv::MenuItemToggle::create([this, handler](mv::Ref* sender) { (this->*handler)(sender); },
                                   {mv::MenuItemSprite::create(onCell, nullptr, nullptr),
                                    mv::MenuItemSprite::create(offCell, nullptr, nullptr)});
    // Index 0 is the on face, matching the order of the list above. The callbacks flip only the
    // flag and never set the face, so both must agree from the start.
    toggle->setSelectedIndex(on ? 0 : 1);
    ScreenLayout::scaleToHeight(toggle, height);
    const mv::Size visible = mv::Director::getInstance().getVisibleSize();
    // Measured after scaling, since the distance from the centre is a multiple of the height on
    // screen. A toggle 100 high on a screen 720 high puts sound at 360 - 160 = 200 and music at
    // 520.
    const float shownHeight = ScreenLayout::displayedHeight(toggle);
    toggle->setPosition(visible.width / 2,
                        visible.height / 2 + offsetSign * kToggleSpacing * shownHeight);
    return toggle;
}

// Flips the flag and flushes at once, so the choice does not depend on a later save. musicOnOff()
// follows the same steps for its own key.
void HelloWorld::soundOnOff(mv::Ref*) {
    sound = !sound;
    mv::SettingsStore::shared().setBool(SettingsKeys::kSound, sound);
    mv::SettingsStore::shared().flush();
}

void HelloWorld::musicOnOff(mv::Ref*) {
    music = !music;
    mv::SettingsStore::shared().setBool(SettingsKeys::kMusic, music);
    mv::SettingsStore::shared().flush();
}

void HelloWorld::playGameCallback(mv::Ref*) {
    pushWithFlip(SceneRoutes::create(Route::LevelSelect));
}

// Despite its name and its picture, this button opens the shop.
void HelloWorld::setupCallback(mv::Ref*) {
    pushWithFlip(SceneRoutes::create(Route::Shop));
}

void HelloWorld::privacyPolicyCallback(mv::Ref*) {
    adsHelper::showPolicy();
}

void HelloWorld::moreAppsCallback(mv::Ref*) {
    // The switch has no default, so a compiler that warns about unhandled enumerators can point
    // here when a new platform kind is added.
    switch (mv::Platform::kind()) {
        case mv::PlatformKind::Android:
            mv::Platform::openURL(StoreLinks::kAndroidPublisherSearch);
            break;
        case mv::PlatformKind::IPhone:
        case mv::PlatformKind::IPad:
            mv::Platform::openURL(StoreLinks::kIosPublisherPage);
            break;
        case mv::PlatformKind::Linux:
        case mv::PlatformKind::Windows:
        case mv::PlatformKind::Mac:
            // Our rule: a desktop shows the same apps in its browser; the host
            // says on screen when there is none.
            mv::Platform::openURL(StoreLinks::kWebPublisherSearch);
            break;
    }
}
