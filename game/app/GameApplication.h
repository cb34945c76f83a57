#pragma once
// The application delegate: sets up the render view, writes the first-run
// settings, starts the main menu and pauses a running level when the app
// leaves the screen.

#include "core/director/Application.h"

/// The game's one application delegate.
class GameApplication : public mv::Application {
  public:
    /// Fills the routes between the screens.
    GameApplication();
    /// Ends the audio engine, then the application base goes.
    ~GameApplication() override;

    /// Sets up the view and the first-run settings and runs the main menu; always true.
    bool applicationDidFinishLaunching() override;
    /// Stops drawing, puts a running level into its pause menu and pauses all audio.
    void applicationDidEnterBackground() override;
    /// Restarts drawing; audio stays paused until a screen resumes it.
    void applicationWillEnterForeground() override;
    /// Asks for RGBA 8-8-8-8, depth 24, stencil 8 and no multisampling.
    void initContextAttributes() override;

  private:
    static void setUpRenderView();
    static void writeFirstRunValues();
};
