// The level music over a long play: every level start releases the last
// level's music play (and effects a trip to the background left paused), so
// the mixer's channels never fill up with plays that nobody will resume.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <memory>

#include "LevelTestFixture.h"
#include "core/audio/AudioEngine.h"
#include "core/director/Director.h"
#include "level/GameScene.h"
#include "sdl/SdlAudioDevice.h"

namespace {

constexpr const char* kMusic = "tank background.mp3";

TEST_F(LevelTest, ANewLevelStopsTheLastLevelsMusicBeforeStartingItsOwn) {
    backgroundSoundId = 42;  // the paused music of the level before
    start();
    EXPECT_EQ(h.audio().stopped, std::vector<int>{42});
    EXPECT_EQ(h.audio().playsOf(kMusic), 1);
    EXPECT_NE(backgroundSoundId, 42);
    EXPECT_EQ(h.audio().stopPausedEffectsCount, 1);
}

TEST_F(LevelTest, WithMusicOffTheLastLevelsMusicIsKeptForTheToggle) {
    settings().setBool(SettingsKeys::kMusic, false);
    backgroundSoundId = 42;
    start();
    EXPECT_TRUE(h.audio().stopped.empty());
    EXPECT_EQ(backgroundSoundId, 42);
}

// A player's long session, through SDL_mixer (dummy driver): a thousand level
// starts, each ended by a loss, some with a trip to the background while a
// sound effect plays. The last level's music still plays, and so does a new
// sound; SDL_mixer has at most 256 channels here.
TEST_F(LevelTest, AThousandLevelStartsStillPlayMusicAndEffects) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto owned = std::make_unique<mv::SdlAudioDevice>();
    mv::SdlAudioDevice* device = owned.get();
    ASSERT_TRUE(device->hasDevice()) << "the dummy audio driver should open";
    mv::AudioEngine::setDevice(std::move(owned));
    settings().setInt(SettingsKeys::kLevel, fixture::kPlayField);
    constexpr int kLevelStarts = 1000;
    constexpr int kBackgroundEvery = 3;
    h.run(GameScene::createScene());
    for (int start = 1; start <= kLevelStarts; ++start) {
        GameScene* level = RunningLevel::running();
        ASSERT_NE(level, nullptr) << "level start " << start;
        if (start % kBackgroundEvery == 0) {
            mv::AudioEngine::play2d("audio/step.wav", false, 1.0f);
            mv::AudioEngine::pauseAll();
        }
        level->showGameOver(false);
        if (start == kLevelStarts)
            break;
        mv::Director::getInstance().replaceScene(GameScene::createScene());
        h.step();
    }
    h.step();
    EXPECT_TRUE(device->isActive(backgroundSoundId)) << "the last music play has a channel";
    // The result screen's replay starts the next level: its music plays.
    mv::Director::getInstance().replaceScene(GameScene::createScene());
    h.step();
    EXPECT_TRUE(device->isActive(backgroundSoundId));
    EXPECT_FALSE(device->isPaused(backgroundSoundId));
    // A looping effect cannot end by itself before it is looked at.
    const int effect = mv::AudioEngine::play2d("audio/coin.wav", true, 1.0f);
    EXPECT_TRUE(device->isActive(effect)) << "a new sound still gets a channel";
    mv::AudioEngine::setDevice(nullptr);
}

}  // namespace
