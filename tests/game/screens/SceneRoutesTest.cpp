// The table of routes between the screens: the application fills every route
// with its screen, and each screen leaves through the table only.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EngineTestHarness.h"
#include "ScreenTestSupport.h"
#include "app/StartHook.h"
#include "base/SceneRoutes.h"
#include "base/SettingsKeys.h"
#include "core/nodes/Node.h"
#include "level/GameScene.h"
#include "screens/GameOverScene.h"
#include "screens/HelloWorld.h"
#include "screens/LevelSelectScene.h"
#include "screens/SetupScene.h"

using namespace screens_test;

namespace {

// Checks the table that maps each Route to the function creating its screen. One test empties the
// table, runs the start hook and looks for the right layer in each scene it creates. The other
// runs a real screen, fills the table with marked scenes, triggers one exit and reads from the
// running scene's marker which route was taken. The table is shared by the whole process, so both
// tests set its content themselves. A new route must be added to this list too, or its scene would
// go unrecognised.
constexpr Route kRoutes[] = {Route::MainMenu, Route::LevelSelect, Route::Level, Route::Result,
                             Route::Shop};
// Added to the route's value to make the marker tag, so a route of value 2 is marked 9002. The
// sums must stay clear of tags the real screens use, or runningMark would name a route that was
// not taken.
constexpr int kMarkerTag = 9000;

/// A plain scene holding one node tagged after `route`.
template <Route route>
mv::Scene* markedScene() {
    mv::Scene* scene = mv::Scene::create();
    scene->addChild(mv::Node::create(), 0, kMarkerTag + static_cast<int>(route));
    return scene;
}

// The route is a template argument, so each entry is a separate plain function that needs no
// captured state.
void markEveryRoute() {
    SceneRoutes::set(Route::MainMenu, &markedScene<Route::MainMenu>);
    SceneRoutes::set(Route::LevelSelect, &markedScene<Route::LevelSelect>);
    SceneRoutes::set(Route::Level, &markedScene<Route::Level>);
    SceneRoutes::set(Route::Result, &markedScene<Route::Result>);
    SceneRoutes::set(Route::Shop, &markedScene<Route::Shop>);
}

/// The route whose marked scene runs, or -1.
int runningMark() {
    mv::Scene* running = mv::Director::getInstance().getRunningScene();
    for (Route route : kRoutes) {
        // No running scene counts as no mark and gives -1, which equals no route's value in the
        // list.
        if (running != nullptr && running->getChildByTag(kMarkerTag + static_cast<int>(route)))
            return static_cast<int>(route);
    }
    return -1;
}

// Accepts a null scene and answers false, so a route that creates nothing fails the check instead
// of crashing it.
template <class Layer>
bool holds(mv::Scene* scene) {
    return scene != nullptr && firstChildOfType<Layer>(scene) != nullptr;
}

}  // namespace

TEST(SceneRoutes, TheApplicationFillsEveryRouteWithItsScreen) {
    mv::test::EngineTestHarness h;
    // Entries may be left from earlier, so the table is emptied and seen to be empty first; what
    // it holds afterwards can only come from the start hook.
    SceneRoutes::clear();
    for (Route route : kRoutes)
        EXPECT_FALSE(SceneRoutes::has(route));
    morvantaStartHook();
    struct Case {
        Route route;
        std::function<bool(mv::Scene*)> isItsScreen;
    };
    const std::vector<Case> cases = {
        {Route::MainMenu, holds<HelloWorld>},
        {Route::LevelSelect, holds<LevelSelectScene>},
        {Route::Level,
         [](mv::Scene* s) {
             return s && dynamic_cast<GameScene*>(s->getChildByTag(GameScene::kTag));
         }},
        {Route::Result, holds<GameOverScene>},
        {Route::Shop, holds<SetupScene>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.route));
        ASSERT_TRUE(SceneRoutes::has(c.route));
        // The scene is only created, not run, so the layer is searched for in the returned scene
        // and not through the director.
        EXPECT_TRUE(c.isItsScreen(SceneRoutes::create(c.route)));
    }
    morvantaShutdown();
}

TEST(SceneRoutes, EachScreenLeavesThroughTheTable) {
    struct Case {
        const char* what;
        std::function<mv::Scene*()> screen;
        std::function<void(mv::Scene*)> leave;
        Route route;
    };
    const std::vector<Case> cases = {
        {"main menu: play", &HelloWorld::createScene,
         [](mv::Scene*) { runningLayer<HelloWorld>()->playGameCallback(nullptr); },
         Route::LevelSelect},
        {"main menu: shop", &HelloWorld::createScene,
         [](mv::Scene*) { runningLayer<HelloWorld>()->setupCallback(nullptr); }, Route::Shop},
        {"level select: a level", &LevelSelectScene::createScene,
         [](mv::Scene*) {
             // A plain node with tag 1 takes the place of the button for level 1, since the
             // sender's tag is what names the level.
             mv::Node* levelButton = mv::Node::create();
             levelButton->setTag(1);
             runningLayer<LevelSelectScene>()->enterLevel(levelButton);
         },
         Route::Level},
        {"level: main menu from the pause menu", &GameScene::createScene,
         [](mv::Scene* s) {
             dynamic_cast<GameScene*>(s->getChildByTag(GameScene::kTag))->OpenMain(nullptr);
         },
         Route::MainMenu},
        {"level: its end", &GameScene::createScene,
         [](mv::Scene* s) {
             dynamic_cast<GameScene*>(s->getChildByTag(GameScene::kTag))->showGameOver(false);
         },
         Route::Result},
        {"result: main menu", &GameOverScene::createScene,
         [](mv::Scene*) { runningLayer<GameOverScene>()->OpenMain(nullptr); }, Route::MainMenu},
        {"result: replay", &GameOverScene::createScene,
         [](mv::Scene*) { runningLayer<GameOverScene>()->playNext(nullptr); }, Route::Level},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new harness for each case, so no scene or pending transition carries over to the next.
        mv::test::EngineTestHarness h;
        mv::SettingsStore::shared().setInt(SettingsKeys::kUnlocked, 1);
        // Built by its own createScene, not through the table, so the real screen runs although
        // every route is then replaced by a marked scene. The marks must be set before leave,
        // which is when the exit looks up its route.
        mv::Scene* screen = c.screen();
        h.run(screen);
        markEveryRoute();
        c.leave(screen);
        // Long enough for every exit listed, the end of a level included; a plain transition gets
        // 0.6 s in the other tests.
        h.advance(3.0);
        EXPECT_EQ(runningMark(), static_cast<int>(c.route));
    }
}

#ifndef NDEBUG
// Built only where NDEBUG is not defined, because asserts vanish under it. The threadsafe style
// runs the statement in a newly started process, so the clear() inside leaves this process's table
// alone. The text is matched against what the dying process prints to its error stream.
TEST(SceneRoutesDeathTest, ARouteNeverFilledIsAProgrammerError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            SceneRoutes::clear();
            SceneRoutes::create(Route::Result);
        },
        "fills every route");
}
#endif
