#pragma once
// The monkey soak: the real game, started as the activity starts it, on an
// off-screen view with silent audio, driven at a fixed step by seeded random
// input — taps anywhere and on the buttons of the running screen, the back
// key, trips to the background, rewards, and the occasional won level —
// and restarted whenever it quits. After every frame it checks the stored
// progress (ProgressLedger), the depth of the scene stack and, every few
// frames, the resident memory.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>

#include "HeadlessEngine.h"
#include "ProgressLedger.h"
#include "SoakReport.h"
#include "TempFolder.h"
#include "core/base/Geometry.h"
#include "system/Log.h"

namespace morvanta::soak {

class SoakActivity;

/// Runs one seeded soak of the game and reports what it saw.
class MonkeySoak {
  public:
    /// What to run and how hard to push.
    struct Options {
        uint64_t seed = 1;
        long frames = 20000;
        /// The game's asset folder.
        std::string assetsDir;
        /// Where settings.json lives; empty makes a temporary folder, removed at the end.
        std::string dataDir;
        /// Frames to draw as well as update (off-screen).
        bool draw = true;
        /// Resident memory is sampled every so many frames.
        long memorySampleFrames = 1000;
        /// Frames before the memory baseline is taken.
        long warmupFrames = 5000;
        /// Allowed growth of resident memory after the warm-up, in KiB.
        long memoryMarginKb = 64 * 1024;
        /// Deepest scene stack allowed.
        size_t maxSceneStack = 3;
        /// Each event happens on a frame with a chance of one in so many.
        int buttonTapOdds = 45;
        int levelButtonTapOdds = 240;  // inside a running level, where taps steer the hero
        int anywhereTapOdds = 25;
        int backKeyOdds = 400;
        int levelBackKeyOdds = 2400;  // inside a running level, where it opens the pause menu
        int backgroundOdds = 3000;
        int rewardOdds = 500;
        int winOdds = 900;
        int lossOdds = 3000;
        /// A restart wipes the app's data (a fresh install) with a chance of one in so many.
        int freshInstallOdds = 60;
    };

    /// The frame step: 1/60 s.
    static constexpr float kStep = 1.0f / 60.0f;
    /// Longest stay in the background, in frames.
    static constexpr int kMaxBackgroundFrames = 300;

    explicit MonkeySoak(Options options);
    /// Ends the game and restores the engine's process-wide services.
    ~MonkeySoak();
    MonkeySoak(const MonkeySoak&) = delete;
    MonkeySoak& operator=(const MonkeySoak&) = delete;

    /// Runs the soak (stopping at the first broken rule) and returns its report.
    SoakReport run();

  private:
    void setUpServices();
    void tearDownServices();
    void launch();
    void restart();
    void wipeData();
    void runFrame(long frame);
    void actRandomly();
    void tapButton();
    void tapAnywhere();
    void tapAt(mv::Vec2 designPoint);
    void pressBack();
    void enterBackground();
    void leaveBackground();
    void deliverReward();
    void endRunningLevel(bool won);
    void checkFrame(long frame);
    void sampleMemory(long frame);
    void finishMemory();
    void fail(long frame, const std::string& what);
    bool chance(int odds);
    void onLogLine(mv::LogPriority priority, const std::string& tag, const std::string& message);

    Options _options;
    SoakReport _report;
    ProgressLedger _ledger;
    std::mt19937_64 _random;
    SoakActivity* _activity = nullptr;               // owned by the Java bridge
    std::optional<mv::test::TempFolder> _ownFolder;  // when no data folder was given
    std::filesystem::path _dataDir;
    std::optional<mv::test::HeadlessEngine> _engine;
    mv::Log::Sink _previousSink;
    bool _sinkInstalled = false;
    int _backgroundFramesLeft = 0;
    long _memorySamples = 0;
    bool _warm = false;
};

}  // namespace morvanta::soak
