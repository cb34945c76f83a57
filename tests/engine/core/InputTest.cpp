// Touch priority, listener liveness, menus and toggles, keys.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestHarness.h"
#include "core/director/Director.h"
#include "core/input/EventListenerKeyboard.h"
#include "core/input/EventListenerTouchOneByOne.h"
#include "core/menus/Menu.h"
#include "core/menus/MenuItemSprite.h"
#include "core/menus/MenuItemToggle.h"
#include "core/nodes/LayerColor.h"
#include "core/nodes/Scene.h"
#include "core/render/RenderView.h"

using namespace mv;

namespace {
// A touch listener on `node` that logs its name and claims with `claim`.
void listen(Node* node, std::vector<std::string>* log, const std::string& name, bool claim,
            bool swallow = true) {
    auto* l = EventListenerTouchOneByOne::create();
    l->setSwallowTouches(swallow);
    // The lambda keeps its own copies of the name and the claim flag, but of the log it keeps only
    // the pointer, so the vector must outlive the last touch. The entry is pushed before the claim
    // is returned, so a declined touch still leaves a "began" line.
    l->onTouchBegan = [=](Touch*, Event*) {
        log->push_back(name + " began");
        return claim;
    };
    l->onTouchEnded = [=](Touch*, Event*) { log->push_back(name + " ended"); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(l, node);
}

// The look is 100 by 100, so around its place at (200, 200) a tap there hits the item and a tap at
// (300, 300) misses it. The press is logged by name, through a pointer to the caller's vector.
MenuItemSprite* box(std::vector<std::string>* log, const std::string& name) {
    Node* look = LayerColor::create(Color4B{255, 0, 0, 255}, 100, 100);
    auto* item = MenuItemSprite::create(look, nullptr, [=](Ref*) { log->push_back(name); });
    item->setPosition(200, 200);
    return item;
}
}  // namespace

// The top node is added first and its listener registered last, so neither insertion nor
// registration order could put it in front; only the local order 2 against 1 does. Its listener
// claims and swallows the touch, so the bottom one logs nothing at all.
TEST(Input, TheNodeDrawnOnTopGetsTheTouchFirst) {
    test::EngineTestHarness h(Size(400, 400));
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    Node* bottom = Node::create();
    Node* top = Node::create();
    scene->addChild(top, 2);
    scene->addChild(bottom, 1);
    listen(bottom, &log, "bottom", true);
    listen(top, &log, "top", true);
    h.run(scene);
    h.tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"top began", "top ended"}));
}

// By local order "a" (5) would come before "b" (1), but b's global order of 1 outranks a's
// default. Since b returns false it gets no "ended", and its swallow flag has no effect: the touch
// moves on to a.
TEST(Input, AnUnclaimedTouchGoesOnAndGlobalZOrderRaisesPriority) {
    test::EngineTestHarness h(Size(400, 400));
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a, 5);
    scene->addChild(b, 1);
    b->setGlobalZOrder(1.0f);
    listen(a, &log, "a", true);
    listen(b, &log, "b", false);
    h.run(scene);
    h.tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"b began", "a began", "a ended"}));
}

TEST(Input, ListenersOfPausedOrDetachedNodesDoNotFire) {
    test::EngineTestHarness h(Size(400, 400));
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    Node* inScene = Node::create();
    scene->addChild(inScene);
    Node* loose = Node::create();
    // No parent holds this node, so without the extra reference the autorelease pool would free it
    // at the end of a frame, while the test still needs it.
    loose->retain();
    listen(inScene, &log, "in", true);
    listen(loose, &log, "loose", true);
    h.run(scene);
    inScene->pause();
    h.tap({10, 10});
    // An empty log covers both rules at once: the paused node is silent, and so is the node that
    // was never added to the scene. After the resume only "in" speaks up.
    EXPECT_TRUE(log.empty());
    inScene->resume();
    h.tap({10, 10});
    EXPECT_EQ(log, (std::vector<std::string>{"in began", "in ended"}));
    loose->release();
}

// Each blocking state is undone before the next one is set, so every tap has one reason to fail.
// Of the five taps only the first, on an enabled, visible item, may log.
TEST(Input, MenuItemsIgnoreTapsWhenDisabledInvisibleOrMissed) {
    test::EngineTestHarness h(Size(400, 400));
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    MenuItemSprite* item = box(&log, "pressed");
    Menu* menu = Menu::createWithArray({item});
    scene->addChild(menu);
    h.run(scene);
    h.tap({200, 200});
    item->setEnabled(false);
    h.tap({200, 200});
    item->setEnabled(true);
    item->setVisible(false);
    h.tap({200, 200});
    item->setVisible(true);
    h.tap({300, 300});  // outside the item
    menu->setEnabled(false);
    h.tap({200, 200});
    EXPECT_EQ(log, (std::vector<std::string>{"pressed"}));
}

TEST(Input, ToggleSwitchesItsStateBeforeTheHandlerRuns) {
    test::EngineTestHarness h(Size(400, 400));
    std::vector<std::string> log;
    std::vector<size_t> seen;
    Scene* scene = Scene::create();
    MenuItemToggle* toggle = nullptr;
    // The handler captures the pointer variable by reference because it is still null here. It is
    // read only when a tap arrives, after create() has returned and filled it in.
    toggle = MenuItemToggle::create([&](Ref*) { seen.push_back(toggle->getSelectedIndex()); },
                                    {box(&log, "on"), box(&log, "off")});
    toggle->setPosition(200, 200);
    scene->addChild(Menu::createWithArray({toggle}));
    h.run(scene);
    h.tap({200, 200});
    h.tap({200, 200});
    // The index starts at 0, so the first tap moves it to 1 and the second wraps it back to 0. A
    // handler that ran before the switch would have seen 0, then 1.
    EXPECT_EQ(seen, (std::vector<size_t>{1, 0}));
}

TEST(Input, TheBackKeyReachesKeyListenersOnRelease) {
    test::EngineTestHarness h(Size(400, 400));
    std::vector<std::string> log;
    Scene* scene = Scene::create();
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyPressed = [&](KeyCode k, Event*) {
        log.push_back("down " + std::to_string(int(k)));
    };
    keys->onKeyReleased = [&](KeyCode k, Event*) { log.push_back("up " + std::to_string(int(k))); };
    Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(keys,
                                                                                        scene);
    h.run(scene);
    h.back();
    // One back() call yields both a press and a release, in that order. The 6 is the integer value
    // of the key code it sends, so renumbering the enum breaks this line.
    EXPECT_EQ(log, (std::vector<std::string>{"down 6", "up 6"}));
}

// Once a handler has asked for a scene change, the rest of that frame's input
// goes nowhere: a double tap or a double back press changes scenes once.
TEST(Input, TheRestOfAFrameIsDroppedOnceASceneChangeIsAsked) {
    struct Case {
        const char* name;
        bool byKey;
        bool replace;
    };
    for (const Case& c : {Case{"tap pops", false, false}, Case{"key pops", true, false},
                          Case{"tap replaces", false, true}}) {
        SCOPED_TRACE(c.name);
        test::EngineTestHarness h(Size(400, 400));
        int calls = 0;
        // The counter is shared by reference and the flag is copied, so the handlers below can
        // each hold a copy of this lambda and still count together.
        auto change = [&calls, replace = c.replace] {
            ++calls;
            if (replace)
                Director::getInstance().replaceScene(Scene::create());
            else
                Director::getInstance().popScene();
        };
        // This scene lies under the one being tested, so a single pop leaves a stack of one
        // instead of an empty one.
        h.run(Scene::create());
        Scene* top = Scene::create();
        if (c.byKey) {
            auto* keys = EventListenerKeyboard::create();
            keys->onKeyReleased = [change](KeyCode, Event*) { change(); };
            Director::getInstance().getEventDispatcher().addEventListenerWithSceneGraphPriority(
                keys, top);
        } else {
            auto* item =
                MenuItemSprite::create(LayerColor::create(Color4B{255, 0, 0, 255}, 100, 100),
                                       nullptr, [change](Ref*) { change(); });
            item->setPosition(200, 200);
            top->addChild(Menu::createWithArray({item}));
        }
        Director::getInstance().pushScene(top);
        // The pushed scene has to be running before its input is queued, hence a frame of its own.
        h.step();
        // Queued events carry pixel positions, not world ones, so the item's centre is converted
        // first.
        const Vec2 pixel =
            Director::getInstance().getRenderView()->getWorldToPixel().apply(Vec2(200, 200));
        // Both presses are queued with no step between them, which puts down, up, down, up into
        // the same frame. The first "up" asks for the scene change; the second pair is what must
        // be dropped.
        for (int i = 0; i < 2; ++i) {
            const InputEvent::Type down =
                c.byKey ? InputEvent::Type::KeyPressed : InputEvent::Type::TouchBegan;
            const InputEvent::Type up =
                c.byKey ? InputEvent::Type::KeyReleased : InputEvent::Type::TouchEnded;
            Director::getInstance().queueInput(
                {down, pixel, c.byKey ? KeyCode::Back : KeyCode::None});
            Director::getInstance().queueInput(
                {up, pixel, c.byKey ? KeyCode::Back : KeyCode::None});
        }
        h.step();
        EXPECT_EQ(calls, 1);
        // A pop takes the stack from 2 to 1, while a replacement keeps it at 2.
        EXPECT_EQ(Director::getInstance().getSceneStackSize(), c.replace ? 2u : 1u);
        // A second pop would have emptied the stack of two, so this also guards against the double
        // press ending the game.
        EXPECT_FALSE(Director::getInstance().isEnded());
        // The next frame's input reaches the new scene as usual.
        h.back();
    }
}
