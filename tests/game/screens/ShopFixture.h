#pragma once
// A shop built from chosen settings on a 1920 × 1080 screen, with finders for
// its buttons, price tags, lock, selector and balance label.

#include <gtest/gtest.h>

#include "EngineTestHarness.h"
#include "ScreenTestSupport.h"
#include "core/menus/Menu.h"
#include "core/menus/MenuItem.h"
#include "core/nodes/Label.h"
#include "core/nodes/Layer.h"
#include "core/nodes/Sprite.h"
#include "screens/SetupScene.h"

namespace screens_test {

/// The stored settings a shop is built from.
struct ShopSettings {
    int coins = 0;
    bool tank2 = false;
    bool tank3 = false;
    bool radar = false;
    int tank = 1;
    bool sound = true;
};

/// Builds shops and finds their parts.
class ShopFixture : public ::testing::Test {
  protected:
    enum Button { Exit, VideoOffer, Tank1, Tank2, Tank3, Armor, ButtonCount };

    /// Stores `s` and runs a fresh shop scene.
    SetupScene* openShop(const ShopSettings& s) {
        mv::SettingsStore& store = mv::SettingsStore::shared();
        store.setInt("coins", s.coins);
        store.setBool("tank2", s.tank2);
        store.setBool("tank3", s.tank3);
        store.setBool("radar", s.radar);
        store.setInt("tank", s.tank);
        store.setBool("sound", s.sound);
        restartDirector();
        h.run(SetupScene::createScene());
        h.audio().clear();
        mv::Scene* scene = mv::Director::getInstance().getRunningScene();
        shop = dynamic_cast<SetupScene*>(scene->getChildByTag(SetupScene::kTag));
        return shop;
    }
    mv::Menu* menu() const { return firstChildOfType<mv::Menu>(shop); }
    mv::MenuItem* button(Button b) const {
        auto items = childrenOfType<mv::MenuItem>(menu());
        EXPECT_EQ(items.size(), static_cast<size_t>(ButtonCount));
        return items.at(static_cast<size_t>(b));
    }
    /// The price tag whose lower left corner lies under `b` by the tag rule, or null.
    mv::Layer* priceTagOf(Button b) const {
        mv::MenuItem* item = button(b);
        for (mv::Layer* tag : childrenOfType<mv::Layer>(shop)) {
            const float left = item->getPositionX() - 0.3f * shownWidth(item);
            const float centred = item->getPositionX() - tag->getContentSize().width / 2;
            const float x = tag->getPositionX();
            if (std::abs(x - left) < 0.01f || std::abs(x - centred) < 0.01f) {
                return tag;
            }
        }
        return nullptr;
    }
    /// The price text in a tag ("" when the tag has none).
    static std::string priceText(mv::Layer* tag) {
        auto* label = firstChildOfType<mv::Label>(tag);
        return label ? label->getString() : "";
    }
    mv::Sprite* selector() const {
        for (mv::Sprite* sprite : childrenOfType<mv::Sprite>(shop)) {
            if (sprite->getLocalZOrder() == 8)
                return sprite;
        }
        return nullptr;
    }
    mv::Sprite* coinIcon() const {
        for (mv::Sprite* sprite : childrenOfType<mv::Sprite>(shop)) {
            if (sprite->getLocalZOrder() == 1)
                return sprite;
        }
        return nullptr;
    }
    mv::Label* balance() const { return firstChildOfType<mv::Label>(shop); }
    bool locked() const { return button(Tank3)->getChildByTag(SetupScene::kTag) != nullptr; }
    void tapButton(Button b) { h.tap(button(b)->getPosition()); }
    /// Enabled flags of model 2, model 3 and the radar.
    std::vector<bool> enabled() const {
        return {button(Tank2)->isEnabled(), button(Tank3)->isEnabled(), button(Armor)->isEnabled()};
    }

    InstalledActivity activity;
    mv::test::EngineTestHarness h{mv::Size(1920, 1080)};
    SetupScene* shop = nullptr;
};

}  // namespace screens_test
