#pragma once
// TEST ONLY: the game driven straight from JNI calls of the JVM tests' stand-in
// activity, without SDL's activity: start, folders, an off-screen launch, frames and
// the lifecycle steps. Only the JVM test's library holds it.

#include <string>

namespace mv {
struct BackendOptions;
}  // namespace mv

namespace morvanta::androidhost {

/// The test entries' host. Every call comes from the JVM test's game thread.
class JvmTestHost {
  public:
    /// The start hook: makes the one application (an older one goes first).
    static void start();
    /// Where the game reads its assets and keeps its settings.
    static void setFolders(const std::string& assetsDir, const std::string& dataDir);
    /// Asks the application for its GL context attributes, makes the view's device from
    /// `surface` with them, and launches the game. False when there is no application
    /// or it did not launch.
    static bool launch(const mv::BackendOptions& surface);
    /// One frame of `seconds`: updates, then draws.
    static void frame(float seconds);
    /// The activity left the screen: the application pauses drawing, a level and audio.
    static void enterBackground();
    /// The activity returned to the screen: drawing restarts.
    static void enterForeground();
};

}  // namespace morvanta::androidhost
