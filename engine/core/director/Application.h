#pragma once
#include <string>

#include "system/Platform.h"

namespace mv {

/// The GL context attributes an application asks for.
struct ContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8, multisamplingCount = 0;
    bool operator==(const ContextAttributes&) const = default;
};

/// The application delegate: the one object through which the engine tells
/// the game that it may start, and that it leaves or returns to the screen.
/// Exactly one exists at a time; the host calls it on the main thread.
class Application {
  public:
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;
    virtual ~Application();

    /// The live application, or null.
    static Application* getInstance();

    /// Called once the render surface exists; returns true when the game started.
    virtual bool applicationDidFinishLaunching() = 0;
    /// Called when the app leaves the screen.
    virtual void applicationDidEnterBackground() = 0;
    /// Called when the app returns to the screen.
    virtual void applicationWillEnterForeground() = 0;
    /// Called before the render surface is made, to choose its attributes.
    virtual void initContextAttributes() {}

    /// Frame interval in seconds.
    virtual void setAnimationInterval(float seconds);
    /// The device's language code ("en", "zh_TW", ...).
    virtual std::string getCurrentLanguageCode() const;
    /// The platform the game runs on.
    virtual PlatformKind getTargetPlatform() const;
    /// The app's version text.
    virtual std::string getVersion() const;
    /// Opens a link in the system's browser or store.
    virtual bool openURL(const std::string& url);
    /// Called when the screen size changes.
    virtual void applicationScreenSizeChanged(int width, int height);

    /// Stores the context attributes chosen by the game.
    static void setContextAttributes(const ContextAttributes& attributes);
    static const ContextAttributes& getContextAttributes();

  protected:
    Application();
};

}  // namespace mv
