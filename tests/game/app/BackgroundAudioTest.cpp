// Trips to the background while sound effects play, on every screen, through
// the real mixer (SDL's dummy audio driver): the effects the background
// paused are stopped at the next foreground, so later sounds always find a
// channel. The mixer's thread is held while the trips run, so no effect ends
// by itself however fast or slow the machine is.

#include <SDL.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "EngineTestHarness.h"
#include "app/GameApplication.h"
#include "app/StartHook.h"
#include "core/audio/AudioEngine.h"
#include "core/director/Director.h"
#include "core/nodes/Scene.h"
#include "level/GameScene.h"
#include "platform/RewardEntry.h"
#include "screens/GameOverScene.h"
#include "screens/HelloWorld.h"
#include "screens/LevelSelectScene.h"
#include "screens/SetupScene.h"
#include "sdl/SdlAudioDevice.h"
#include "storage/SettingsStore.h"
#include "system/FileUtils.h"

namespace {

constexpr int kTrips = 1000;
constexpr int kLaterSounds = 16;
const char* const kEffect = "audio/coin.wav";

class BackgroundAudioTest : public ::testing::Test {
  protected:
    BackgroundAudioTest() {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        morvantaStartHook();
        auto mixer = std::make_unique<mv::SdlAudioDevice>();
        _mixer = mixer.get();
        _recording = mv::AudioEngine::setDevice(std::move(mixer));
    }
    ~BackgroundAudioTest() override {
        morvantaShutdown();
        setRewardHandler({});
        mv::AudioEngine::setDevice(std::move(_recording));
    }

    mv::test::EngineTestHarness _harness;
    mv::SdlAudioDevice* _mixer = nullptr;
    std::unique_ptr<mv::AudioDevice> _recording;
};

TEST_F(BackgroundAudioTest, LaterSoundsPlayAfterAThousandTripsDuringEffectsOnEveryScreen) {
    ASSERT_TRUE(_mixer->hasDevice()) << "no dummy audio device";
    mv::test::EngineTestHarness::restartDirector();
    ASSERT_TRUE(morvantaApplication()->applicationDidFinishLaunching());
    _harness.step();
    mv::SettingsStore::shared().setInt("level", 1);
    struct Screen {
        const char* name;
        mv::Scene* (*make)();
    };
    const Screen screens[] = {{"main menu", &HelloWorld::createScene},
                              {"level select", &LevelSelectScene::createScene},
                              {"shop", &SetupScene::createScene},
                              {"level", &GameScene::createScene},
                              {"result", &GameOverScene::createScene}};
    const std::string effect = mv::FileUtils::fullPathForFilename(kEffect);
    ASSERT_FALSE(effect.empty());
    GameApplication& app = *morvantaApplication();
    for (const Screen& screen : screens) {
        SCOPED_TRACE(screen.name);
        mv::Director::getInstance().replaceScene(screen.make());
        _harness.step();
        SDL_LockAudio();  // no effect ends on its own while the trips run
        for (int trip = 0; trip < kTrips; ++trip) {
            const int playing = mv::AudioEngine::play2d(kEffect);
            ASSERT_TRUE(_mixer->isActive(playing)) << "trip " << trip;
            app.applicationDidEnterBackground();
            ASSERT_TRUE(_mixer->isPaused(playing));
            app.applicationWillEnterForeground();
            ASSERT_FALSE(_mixer->isActive(playing)) << "trip " << trip;
        }
        for (int later = 0; later < kLaterSounds; ++later) {
            const int id = mv::AudioEngine::play2d(kEffect);
            EXPECT_TRUE(_mixer->isActive(id) && !_mixer->isPaused(id)) << "later sound " << later;
        }
        SDL_UnlockAudio();
        mv::AudioEngine::pauseAll();
        mv::AudioEngine::stopPausedEffects();
    }
}

}  // namespace
