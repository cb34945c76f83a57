#pragma once
// The library's side of the Android activity: what JNI_OnLoad keeps.

#include <jni.h>

#include <string>

namespace mv {
class JniBridge;
}  // namespace mv

namespace morvanta::androidhost {

/// The process-wide host state behind JNI_OnLoad and JNI_OnUnload (the game
/// itself runs from SDL_main, see SdlMainLoop).
class AndroidHost {
  public:
    /// Keeps `vm`, resolves the activity class on this (the loading) thread and keeps
    /// a global reference to it, and installs the JNI bridge. A missing class is logged
    /// once; every ads call is then a no-op. The JNI version the library needs, or
    /// JNI_ERR when the VM does not offer it.
    static jint load(JavaVM* vm);
    /// Ends the game, unbinds the activity's natives, releases the kept class and
    /// removes the bridge.
    static void unload(JavaVM* vm);

    /// The Java VM kept by `load`, or null.
    static JavaVM* vm();
    /// The installed bridge, or null before `load` and after `unload`.
    static mv::JniBridge* bridge();
};

}  // namespace morvanta::androidhost
