#pragma once
// The entry points the host calls around the game's life: the start hook
// that makes the one application delegate, and the clean end.

class GameApplication;

/// Called once the library is loaded, before anything else of the game runs:
/// logs one line and makes the one `GameApplication` (replacing an older one).
void morvantaStartHook();

/// Destroys the application delegate made by the start hook (the host calls it at exit).
void morvantaShutdown();

/// Called by the delegate's destructor, so that the owner never deletes it twice.
void morvantaApplicationDestroyed(GameApplication* application);

/// The delegate made by the start hook, or null.
GameApplication* morvantaApplication();
