#pragma once
// A silent audio device for muted or headless runs.

#include "core/AudioDevice.h"

namespace mv {

/// Plays nothing; hands out play ids 1, 2, 3, ... so callers work unchanged.
class NullAudioDevice : public AudioDevice {
  public:
    bool preload(const std::string& fullPath) override;
    int play(const std::string& fullPath, bool loop, float volume) override;
    void pause(int playId) override;
    void resume(int playId) override;
    void pauseAll() override;
    void stop(int playId) override;
    void stopPausedEffects() override;
    void end() override;

  private:
    int _nextPlay = 1;
};

}  // namespace mv
