#pragma once
// The library's side of the Android activity: what JNI_OnLoad keeps, and the
// lifecycle calls the activity relays to the game.

#include <jni.h>

#include <string>

namespace mv {
class JniBridge;
struct BackendOptions;
}  // namespace mv

namespace morvanta::androidhost {

/// The process-wide host state behind the JNI entry points. All calls but
/// `load` and `unload` come from the game's thread.
class AndroidHost {
  public:
    /// Keeps `vm`, resolves the activity class on this (the loading) thread and keeps
    /// a global reference to it, and installs the JNI bridge. A missing class is logged
    /// once; every ads call is then a no-op. The JNI version the library needs, or
    /// JNI_ERR when the VM does not offer it.
    static jint load(JavaVM* vm);
    /// Ends the game, releases the kept class and removes the bridge.
    static void unload(JavaVM* vm);

    /// The start hook: makes the one application (an older one goes first).
    static void start();
    /// Where the game reads its assets and keeps its settings (folders of the app).
    static void setFolders(const std::string& assetsDir, const std::string& dataDir);
    /// The render surface exists: asks the application for its GL context attributes,
    /// makes the view's device from `surface` with them, and launches the game. False
    /// when there is no application or it did not launch.
    static bool launch(const mv::BackendOptions& surface);
    /// One frame of `seconds`: updates, then draws.
    static void frame(float seconds);
    /// The activity left the screen: the application pauses drawing, a level and audio.
    static void enterBackground();
    /// The activity returned to the screen: drawing restarts.
    static void enterForeground();

    /// The Java VM kept by `load`, or null.
    static JavaVM* vm();
    /// The installed bridge, or null before `load` and after `unload`.
    static mv::JniBridge* bridge();
};

}  // namespace morvanta::androidhost
