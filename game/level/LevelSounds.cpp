#include "level/LevelSounds.h"

#include "base/SharedValues.h"
#include "core/audio/AudioEngine.h"

namespace {
// An inaudible play that wakes the audio device before the music starts.
constexpr float kWakeUpVolume = 0.001f;
constexpr float kEffectVolume = 1.0f;
}  // namespace

void LevelSounds::start(bool musicOn) {
    preload();
    // Effects that a trip to the background left paused would hold their
    // channels for good: nobody resumes them.
    mv::AudioEngine::stopPausedEffects();
    mv::AudioEngine::play2d(kCoin, false, kWakeUpVolume);
    if (musicOn)
        startMusic();
}

void LevelSounds::resumeMusic(bool musicOn) {
    if (!musicOn)
        return;
    if (backgroundSoundId != 0)
        mv::AudioEngine::resume(backgroundSoundId);
    else
        startMusic();
}

void LevelSounds::pauseMusic() {
    mv::AudioEngine::pause(backgroundSoundId);
}

void LevelSounds::playEffect(bool soundOn, const char* file) {
    if (soundOn)
        mv::AudioEngine::play2d(file, false, kEffectVolume);
}

void LevelSounds::preload() {
    for (const char* file :
         {kCoin, kWater, kChaseSnarl, kCatchSnarl, kFire, kStep, kSpikes, kMusic})
        mv::AudioEngine::preload(file);
}

void LevelSounds::startMusic() {
    // One music play at a time: the last level's paused play gives its channel back.
    if (backgroundSoundId != 0)
        mv::AudioEngine::stop(backgroundSoundId);
    backgroundSoundId = mv::AudioEngine::play2d(kMusic, true, kMusicVolume);
}
