#pragma once
// The one interface through which the engine plays sound. The SDL_mixer
// backend implements it; tests use a recording device.

#include <string>

namespace mv {

/// Plays sound effects and music for the engine's audio service.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;

    /// Loads a sound so that its first play starts at once; false when it cannot be read.
    virtual bool preload(const std::string& fullPath) = 0;
    /// Plays a sound once or looping at a volume of 0..1. Returns a play id that
    /// is never 0 and never reused while the program runs, also when the sound
    /// cannot be played (then the id stands for silence).
    virtual int play(const std::string& fullPath, bool loop, float volume) = 0;
    /// Pauses one play; unknown or finished ids are ignored.
    virtual void pause(int playId) = 0;
    /// Resumes one paused play; unknown or finished ids are ignored.
    virtual void resume(int playId) = 0;
    /// Pauses every play.
    virtual void pauseAll() = 0;
    /// Stops one play, paused or not, and frees what it holds; unknown or
    /// finished ids are ignored.
    virtual void stop(int playId) = 0;
    /// Stops every paused play that does not loop: sound effects that a pause
    /// of everything left standing and that nobody will resume.
    virtual void stopPausedEffects() = 0;
    /// Stops every play and releases every loaded sound.
    virtual void end() = 0;
};

}  // namespace mv
