#pragma once
// The engine's process-wide services set up for a run without a window: a
// fresh director, search paths, an audio device, a seeded random source and
// a settings store, optionally the desktop's platform facts and an activity.
// Tests, benchmarks, the soak and the solver all set the engine up and tear
// it down here, so the order of both is written once.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "core/audio/AudioDevice.h"
#include "core/base/Geometry.h"
#include "core/render/RenderDevice.h"
#include "system/JavaBridge.h"

namespace mv::test {

/// Sets the engine up on construction and tears it down on destruction.
class HeadlessEngine {
  public:
    /// Fixed frame step of every simulated frame.
    static constexpr float kFrame = 1.0f / 60.0f;
    /// One more thing a program on the engine sets up for each run.
    using SetUpStep = void (*)();

    /// What the run is given.
    struct Options {
        /// Frame and design size of the view.
        Size visible{1920, 1080};
        /// True: a view is installed on the director at once (over `device`,
        /// or an off-screen device that draws nothing). False: the game's own
        /// launch makes its view, which is then off-screen of `visible` size.
        bool ownView = true;
        std::unique_ptr<RenderDevice> device;
        std::string viewName = "test";
        /// Searched in order; empty: the shipped assets alone.
        std::vector<std::string> searchPaths;
        /// Null: a device that plays nothing.
        std::unique_ptr<AudioDevice> audio;
        uint64_t seed = 1234;
        /// Where settings.json lives; empty: a fresh temporary folder named
        /// `folderPrefix`..., removed at the end.
        std::filesystem::path dataFolder;
        std::string folderPrefix = "morvanta-test-";
        /// The desktop host's platform facts: Linux, English, every link opens.
        bool desktopPlatform = false;
        /// The activity the game calls through the Java bridge, if any.
        std::unique_ptr<JavaBridgeImpl> activity;
    };

    explicit HeadlessEngine(Options options);
    ~HeadlessEngine();
    HeadlessEngine(const HeadlessEngine&) = delete;
    HeadlessEngine& operator=(const HeadlessEngine&) = delete;

    /// Installs a new view over `device` (null: an off-screen one that draws nothing).
    void showView(std::unique_ptr<RenderDevice> device);
    /// The folder holding settings.json.
    const std::filesystem::path& dataFolder() const { return _dataFolder; }
    /// Reopens the settings store from disk (a restart).
    void reopenSettings();
    /// Runs `count` engine frames of `dt` seconds.
    static void step(int count = 1, float dt = kFrame);
    /// Drops every scene, action and listener, as a restart of the game would,
    /// but keeps the view.
    static void restartDirector();
    /// Runs `step` at the end of every set-up from now on (a step added twice runs
    /// once). The game's test kit adds the start of its own process-wide values
    /// this way, so the engine's kit needs to know nothing of the game.
    static void addSetUpStep(SetUpStep step);

  private:
    void setUpServices(Options& options);
    std::optional<TempFolder> _ownFolder;
    std::filesystem::path _dataFolder;
    Size _visible;
    std::string _viewName;
    bool _viewFactory = false;
    bool _desktopPlatform = false;
    bool _activity = false;
};

}  // namespace mv::test
