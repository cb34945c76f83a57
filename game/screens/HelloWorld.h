#pragma once
// The main menu: play, shop, more apps, the sound and music toggles and the
// privacy-policy button.

#include "core/nodes/Layer.h"

namespace mv {
class MenuItem;
class Scene;
}  // namespace mv

/// The main menu layer, the first screen after launch.
class HelloWorld : public mv::Layer {
  public:
    /// A new scene holding one main menu layer.
    static mv::Scene* createScene();
    /// A new, autoreleased main menu layer; null when the base layer fails.
    static HelloWorld* create();
    /// Builds the menu; false only when the base layer cannot be initialised.
    bool init() override;
    ~HelloWorld() override = default;

    /// Sound toggle: flips `sound` and stores it.
    void soundOnOff(mv::Ref* sender);
    /// Music toggle: flips `music` and stores it.
    void musicOnOff(mv::Ref* sender);
    /// Play: pushes the level select.
    void playGameCallback(mv::Ref* sender);
    /// Shop: pushes the shop.
    void setupCallback(mv::Ref* sender);
    /// Privacy: asks the activity for the privacy-policy page.
    void privacyPolicyCallback(mv::Ref* sender);
    /// More apps: opens the publisher's page in the platform's store.
    void moreAppsCallback(mv::Ref* sender);

  private:
    HelloWorld() = default;
    /// Adds the main menu's buttons laid out for a visible area of that size.
    void addMenu(const mv::Size& visible);
    mv::MenuItem* makeImageItem(const char* normal, const char* selected, float height,
                                mv::Vec2 position, void (HelloWorld::*handler)(mv::Ref*));
    mv::MenuItem* makeToggle(float onCellY, bool on, float height, float offsetSign,
                             void (HelloWorld::*handler)(mv::Ref*));
};
