#pragma once
#include <memory>
#include <string>

namespace mv {

class AudioDevice;

/// The game's audio service: sound effects and music by file name (resolved
/// through the search paths), played by the installed audio device.
class AudioEngine {
  public:
    /// Installs the device; null installs a silent one. Returns the old device.
    static std::unique_ptr<AudioDevice> setDevice(std::unique_ptr<AudioDevice> device);
    /// The installed device.
    static AudioDevice& getDevice();
    /// Loads a sound ahead of its first play.
    static void preload(const std::string& file);
    /// Plays a sound; the play id is never 0.
    static int play2d(const std::string& file, bool loop = false, float volume = 1.0f);
    /// Pauses one play.
    static void pause(int playId);
    /// Resumes one play.
    static void resume(int playId);
    /// Pauses every play.
    static void pauseAll();
    /// Stops one play and frees its channel.
    static void stop(int playId);
    /// Stops the paused sound effects (plays that do not loop).
    static void stopPausedEffects();
    /// Releases every player and preloaded sound.
    static void end();
};

}  // namespace mv
