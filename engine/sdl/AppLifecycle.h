#pragma once
// What every host does with SDL's lifecycle changes, the same on the desktop and
// on a phone: the application's background and foreground steps (each once per
// change of side), the end when the system terminates the app, textures made
// again after a render reset, and a trim when memory runs short.

#include "sdl/SdlInput.h"

namespace mv {

class SdlRenderDevice;

/// Applies lifecycle changes to the running application and the render device.
class AppLifecycle {
  public:
    /// Applies `change` (`render` may be null: no window). False when the app must
    /// end (Quit, Terminate); the host then ends the game's services in their order.
    bool apply(SdlInput::WindowChange change, SdlRenderDevice* render);
    /// True between the background step and the next foreground step.
    bool inBackground() const { return _background; }

  private:
    void enterBackground();
    void enterForeground();
    bool _background = false;
};

}  // namespace mv
