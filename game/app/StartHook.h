#pragma once
// The entry points the host calls around the game's life: the start hook
// that makes the one application delegate, and the clean end.

class GameApplication;

/// Called once the library is loaded, before anything else of the game runs:
/// logs one line and makes the one `GameApplication` (replacing an older one).
void morvantaStartHook();

/// Destroys the application delegate made by the start hook; the services stay (a test
/// harness that owns them ends them itself).
void morvantaShutdown();

/// The host's end of the game, in one order: the application (which ends the audio
/// engine), the scenes and the view with its render device, the audio device, the
/// settings store. A process that exits without calling it (exit() after a launch)
/// runs the same end when its statics go, leaving only the view to the system.
void morvantaEndServices();

/// The delegate made by the start hook, or null.
GameApplication* morvantaApplication();
