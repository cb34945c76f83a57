// The game's process-wide values: whatever one run leaves in them, the next
// set-up of the test kit starts from the values of a freshly started process.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "EngineTestHarness.h"
#include "base/SettingsKeys.h"
#include "base/SharedValues.h"
#include "core/director/Director.h"
#include "level/GameScene.h"
#include "storage/SettingsStore.h"

namespace {

struct Value {
    const char* name;
    std::function<void()> spoil;
    std::function<bool()> fresh;
};

const std::vector<Value>& everyValue() {
    static const std::vector<Value> values = {
        {"walking", [] { walking = true; }, [] { return !walking; }},
        {"viso_priesu", [] { viso_priesu = 30; }, [] { return viso_priesu == 0; }},
        {"sunaikinta_priesu", [] { sunaikinta_priesu = 7; }, [] { return sunaikinta_priesu == 0; }},
        {"visibleSize2", [] { visibleSize2 = mv::Size(800, 600); },
         [] { return visibleSize2 == mv::Size(); }},
        {"backgroundSoundId", [] { backgroundSoundId = 42; },
         [] { return backgroundSoundId == 0; }},
        {"_radar", [] { _radar = true; }, [] { return !_radar; }},
        {"sound", [] { sound = false; }, [] { return sound; }},
        {"music", [] { music = false; }, [] { return music; }},
        {"visibleSize", [] { visibleSize = mv::Size(640, 360); },
         [] { return visibleSize == mv::Size(); }},
        {"_coins", [] { _coins = 999; }, [] { return _coins == 0; }},
    };
    return values;
}

}  // namespace

TEST(SharedValues, ResetAndEverySetUpBringBackEachValueOfAFreshProcess) {
    for (const Value& value : everyValue())
        value.spoil();
    SharedValues::reset();
    for (const Value& value : everyValue())
        EXPECT_TRUE(value.fresh()) << value.name << " after the reset";

    for (const Value& value : everyValue())
        value.spoil();
    mv::test::EngineTestHarness h;
    for (const Value& value : everyValue())
        EXPECT_TRUE(value.fresh()) << value.name << " after a set-up";
}

// A level played to its middle leaves its counters, its music and the walk
// flag behind; the next test's set-up does not see them.
TEST(SharedValues, ALevelPlayedInOneRunLeavesNothingForTheNext) {
    {
        mv::test::EngineTestHarness h;
        mv::SettingsStore::shared().setBool(SettingsKeys::kRadar, true);
        mv::SettingsStore::shared().setBool(SettingsKeys::kMusic, true);
        h.run(GameScene::createScene());
        h.tap(mv::Vec2(1500, 900));
        h.step(5);
        ASSERT_TRUE(walking);
        ASSERT_EQ(viso_priesu, 6);
        ASSERT_NE(backgroundSoundId, 0);
        ASSERT_TRUE(_radar);
        ASSERT_FALSE(visibleSize2 == mv::Size());
    }
    mv::test::EngineTestHarness next;
    for (const Value& value : everyValue())
        EXPECT_TRUE(value.fresh()) << value.name;
}
