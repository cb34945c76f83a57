#pragma once
#include "core/audio/AudioDevice.h"

namespace mv {

/// An audio device that plays nothing but hands out play ids as a real one does.
class SilentAudioDevice : public AudioDevice {
  public:
    bool preload(const std::string&) override { return true; }
    int play(const std::string&, bool, float) override { return _next++; }
    void pause(int) override {}
    void resume(int) override {}
    void pauseAll() override {}
    void stop(int) override {}
    void stopPausedEffects() override {}
    void end() override {}

  private:
    int _next = 1;
};

}  // namespace mv
