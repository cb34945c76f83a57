// The keyboard focus: which buttons can take it, how an arrow picks the next
// one, and the ring drawn over the scene while it shows.

#include "core/menus/FocusNavigator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "EngineTestHarness.h"
#include "core/director/Director.h"
#include "core/input/EventListenerKeyboard.h"
#include "core/menus/Button.h"
#include "core/menus/Menu.h"
#include "core/menus/MenuItemSprite.h"
#include "core/nodes/LayerColor.h"
#include "core/nodes/Scene.h"

using namespace mv;

namespace {

MenuItemSprite* item(Vec2 at, int* presses) {
    Node* look = LayerColor::create(Color4B{255, 0, 0, 255}, 100, 100);
    auto* made = MenuItemSprite::create(look, nullptr, [presses](Ref*) { ++*presses; });
    made->setPosition(at);
    return made;
}

void key(KeyCode code) {
    InputEvent e;
    e.key = code;
    e.type = InputEvent::Type::KeyPressed;
    Director::getInstance().queueInput(e);
    e.type = InputEvent::Type::KeyReleased;
    Director::getInstance().queueInput(e);
}

Node* focused() {
    Director& d = Director::getInstance();
    return d.getFocusNavigator().focused(d.getRunningScene());
}

/// A 3 x 3 grid of items, 200 apart, centred on (400, 400), in one menu.
struct Grid {
    Scene* scene = Scene::create();
    Menu* menu = Menu::create();
    std::vector<MenuItem*> items;  // row by row from the top left
    int presses = 0;
    Grid() {
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column) {
                items.push_back(item(Vec2(200.0f + 200 * column, 600.0f - 200 * row), &presses));
                menu->addItem(items.back());
            }
        menu->setPosition(0, 0);
        scene->addChild(menu);
    }
};

}  // namespace

TEST(FocusNavigatorTest, ArrowsGoToTheNearestButtonThatWayAndStopAtTheEdge) {
    test::EngineTestHarness h(Size(800, 800));
    Grid grid;
    h.run(grid.scene);
    const auto& it = grid.items;
    const std::vector<Node*> all(it.begin(), it.end());
    struct Case {
        int from;
        KeyCode arrow;
        int to;  // -1: none that way
    };
    const Case cases[] = {
        {4, KeyCode::Left, 3},   {4, KeyCode::Right, 5},  {4, KeyCode::Up, 1},
        {4, KeyCode::Down, 7},   {0, KeyCode::Left, -1},  {0, KeyCode::Up, -1},
        {8, KeyCode::Right, -1}, {8, KeyCode::Down, -1},  {2, KeyCode::Down, 5},
        {6, KeyCode::Right, 7},  {4, KeyCode::Enter, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Node* next = FocusNavigator::neighbour(all, it[static_cast<size_t>(c.from)], c.arrow);
        EXPECT_EQ(next, c.to < 0 ? nullptr : it[static_cast<size_t>(c.to)]);
    }
    // Straight ahead beats nearer but off to the side.
    const std::vector<Node*> row{it[3], it[1], it[5]};
    EXPECT_EQ(FocusNavigator::neighbour(row, it[3], KeyCode::Right), it[5]);
}

TEST(FocusNavigatorTest, OnlyUsableButtonsTakeTheFocus) {
    test::EngineTestHarness h(Size(800, 800));
    Grid grid;
    grid.items[0]->setEnabled(false);
    grid.items[1]->setVisible(false);
    auto* button = Button::create("TileGameResources/coin.png", "", "");
    ASSERT_NE(button, nullptr);
    button->setPosition(700, 100);
    grid.scene->addChild(button);
    auto* off = Button::create("TileGameResources/coin.png", "", "");
    off->setEnabled(false);
    grid.scene->addChild(off);
    h.run(grid.scene);
    std::vector<Node*> targets = FocusNavigator::targets(grid.scene);
    EXPECT_EQ(targets.size(), 8u);  // seven items and the enabled button
    EXPECT_EQ(std::count(targets.begin(), targets.end(), grid.items[0]), 0);
    EXPECT_EQ(std::count(targets.begin(), targets.end(), grid.items[1]), 0);
    EXPECT_EQ(targets.back(), button);
    grid.menu->setEnabled(false);
    EXPECT_EQ(FocusNavigator::targets(grid.scene), std::vector<Node*>{button});
}

TEST(FocusNavigatorTest, TheFirstKeyShowsTheRingEnterPressesAndAStoppedKeyMovesNothing) {
    test::EngineTestHarness h(Size(800, 800));
    Grid grid;
    bool keep = false;
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&keep](KeyCode, Event* e) {
        if (keep)
            e->stopPropagation();
    };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys,
                                                                                        grid.scene);
    h.run(grid.scene);
    EXPECT_EQ(focused(), nullptr);
    key(KeyCode::Enter);  // shows the focus, presses nothing
    h.step();
    EXPECT_EQ(focused(), grid.items[0]);
    EXPECT_EQ(grid.presses, 0);
    key(KeyCode::Right);
    h.step();
    EXPECT_EQ(focused(), grid.items[1]);
    key(KeyCode::Enter);
    h.step();
    EXPECT_EQ(grid.presses, 1);
    keep = true;  // a screen that keeps the arrows for itself
    key(KeyCode::Right);
    h.step();
    EXPECT_EQ(focused(), grid.items[1]);
    keep = false;
    // The ring is drawn above the scene while the focus shows.
    Director::getInstance().drawFrame();
    const auto& commands = Director::getInstance().getLastFrame().getCommands();
    EXPECT_TRUE(std::any_of(commands.begin(), commands.end(), [](const RenderQueue::Command& c) {
        return c.globalZ == FocusNavigator::kRingZ;
    }));
    // A focused button that goes away takes the ring with it.
    grid.items[1]->setEnabled(false);
    EXPECT_EQ(focused(), nullptr);
    key(KeyCode::Down);
    h.step();
    EXPECT_EQ(focused(), grid.items[0]);  // back at the first usable one
}
