#pragma once
// The sounds of a level: its effects, played once at full volume while sound
// is on, and its looping music, one play at a time (its play id is the
// process-wide `backgroundSoundId`).

/// What a level plays.
class LevelSounds {
  public:
    static constexpr const char* kCoin = "audio/coin.wav";
    static constexpr const char* kWater = "audio/Water.wav";
    static constexpr const char* kChaseSnarl = "audio/Guttural Snarl 02.wav";
    static constexpr const char* kCatchSnarl = "audio/Gorilla Snarl 02.wav";
    static constexpr const char* kFire = "audio/fire.wav";
    static constexpr const char* kStep = "audio/step.wav";
    static constexpr const char* kSpikes = "audio/Sword Impact Through Flesh 01.wav";
    static constexpr const char* kMusic = "audio/tank background.mp3";
    static constexpr float kMusicVolume = 0.4f;

    /// A level starts: every sound is loaded, effects a trip to the
    /// background left paused give their channels back, the device is woken,
    /// and the music starts when `musicOn`.
    static void start(bool musicOn);
    /// Resumes the level's music, or starts it, when `musicOn`.
    static void resumeMusic(bool musicOn);
    /// Pauses the level's music play.
    static void pauseMusic();
    /// Plays the effect `file` once when `soundOn`.
    static void playEffect(bool soundOn, const char* file);

  private:
    static void preload();
    static void startMusic();
};
