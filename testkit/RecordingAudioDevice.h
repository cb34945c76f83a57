#pragma once
// An audio device for tests: plays nothing and records every call.

#include <string>
#include <vector>

#include "core/audio/AudioDevice.h"

namespace mv::test {

/// Records preloads, plays, pauses, resumes and stops with their arguments.
class RecordingAudioDevice : public AudioDevice {
  public:
    struct Play {
        std::string file;  // the name as passed to the engine, resolved to a full path
        bool loop;
        float volume;
        int id;
    };
    bool preload(const std::string& path) override {
        preloads.push_back(path);
        return true;
    }
    int play(const std::string& path, bool loop, float volume) override {
        plays.push_back({path, loop, volume, nextId});
        return nextId++;
    }
    void pause(int id) override { paused.push_back(id); }
    void resume(int id) override { resumed.push_back(id); }
    void pauseAll() override { ++pauseAllCount; }
    void stop(int id) override { stopped.push_back(id); }
    void stopPausedEffects() override { ++stopPausedEffectsCount; }
    void end() override { ++endCount; }

    /// Number of plays whose file name ends with `name`.
    int playsOf(const std::string& name) const {
        int n = 0;
        for (const Play& p : plays)
            if (p.file.size() >= name.size() &&
                p.file.compare(p.file.size() - name.size(), name.size(), name) == 0)
                ++n;
        return n;
    }
    /// Forgets every recorded call.
    void clear() {
        preloads.clear();
        plays.clear();
        paused.clear();
        resumed.clear();
        stopped.clear();
        pauseAllCount = endCount = stopPausedEffectsCount = 0;
    }

    std::vector<std::string> preloads;
    std::vector<Play> plays;
    std::vector<int> paused;
    std::vector<int> resumed;
    std::vector<int> stopped;
    int stopPausedEffectsCount = 0;
    int pauseAllCount = 0;
    int endCount = 0;
    int nextId = 1;
};

}  // namespace mv::test
