#pragma once
// The SDL_mixer audio device: every sound is a decoded chunk played on a
// mixer channel, so that any play can be paused and resumed by its id.

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/audio/AudioDevice.h"
#include "sdl/SdlHandles.h"

namespace mv {

/// Plays WAV and MP3 files through SDL_mixer. Without an audio device, or for
/// a file that cannot be read, it stays silent and logs one line.
class SdlAudioDevice : public AudioDevice {
  public:
    /// Opens the default audio device; on failure the device is silent.
    SdlAudioDevice();
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    /// True when an audio device was opened.
    bool hasDevice() const { return _open; }

    bool preload(const std::string& fullPath) override;
    int play(const std::string& fullPath, bool loop, float volume) override;
    void pause(int playId) override;
    void resume(int playId) override;
    void pauseAll() override;
    void stop(int playId) override;
    void stopPausedEffects() override;
    void end() override;

    /// True while the play is on a channel, paused or not.
    bool isActive(int playId) const;
    /// True when the play is on a channel and paused.
    bool isPaused(int playId) const;

  private:
    Mix_Chunk* chunk(const std::string& fullPath);
    int freeChannel();
    int channelOf(int playId) const;

    SdlSubsystem _audio;  // first: SDL audio ends after the mixer
    bool _open = false;
    int _nextPlay = 1;
    std::unordered_map<std::string, ChunkHandle> _chunks;
    std::unordered_set<std::string> _failed;
    std::unordered_map<int, int> _playChannel;  // play id -> channel it started on
    std::vector<int> _channelPlay;              // channel -> play id last started on it
    std::vector<bool> _channelLoops;            // channel -> its last play loops
};

}  // namespace mv
