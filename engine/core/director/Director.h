#pragma once
// The director runs the game: it owns the scene stack, the scheduler, the
// action manager and the event dispatcher, and `tick(dt)` runs one frame.

#include <memory>
#include <vector>

#include "core/actions/ActionManager.h"
#include "core/base/Geometry.h"
#include "core/director/GameThreadQueue.h"
#include "core/director/Scheduler.h"
#include "core/input/EventDispatcher.h"
#include "core/input/InputEvent.h"
#include "core/menus/FocusNavigator.h"
#include "core/render/RenderQueue.h"

namespace mv {

class RenderDevice;
class RenderView;
class Scene;
class Touch;

/// Process-wide runner of scenes and frames; everything runs on the main thread.
class Director {
  public:
    /// The one director, made at the first call and ended with the process's statics
    /// (see `endAtExit`). Asking for it after that end is a programmer error.
    static Director& getInstance();

    // --- view -----------------------------------------------------------
    /// Makes `view` the engine's view (retained); null removes it.
    void setRenderView(RenderView* view);
    RenderView* getRenderView() const { return _view; }
    /// The view's device, or an off-screen stand-in when there is no view.
    RenderDevice& getRenderDevice() const;
    /// The visible part of the design area, in design units.
    Size getVisibleSize() const;
    /// Lower left corner of the visible part.
    Vec2 getVisibleOrigin() const;
    /// The design resolution.
    Size getWinSize() const;
    void setAnimationInterval(double seconds) { _interval = seconds; }
    double getAnimationInterval() const { return _interval; }
    /// Stops frames: `tick` and `drawFrame` do nothing until startAnimation.
    void stopAnimation() { _animating = false; }
    /// Frames run again; the first is drawn even if nothing changed (the
    /// surface may have been lost meanwhile, as on a phone's return).
    void startAnimation() {
        _animating = true;
        invalidateFrame();
    }
    bool isAnimating() const { return _animating; }

    // --- scenes ---------------------------------------------------------
    /// Runs the first scene.
    void runWithScene(Scene* scene);
    /// Replaces the running scene (at the end of the current frame); the old one is released.
    void replaceScene(Scene* scene);
    /// Puts a scene over the running one, which stays alive and paused.
    void pushScene(Scene* scene);
    /// Removes the running scene; the one below runs again. Popping the last scene ends.
    void popScene();
    /// Drops every scene below the running one (after pending changes).
    void clearScenesBelowRunning();
    /// Asks the program to end.
    void end() { _ended = true; }
    bool isEnded() const { return _ended; }
    /// The scene at the top of the stack (a transition while one plays), or null.
    Scene* getRunningScene() const;
    /// Number of scenes in the stack.
    size_t getSceneStackSize() const { return _stack.size(); }

    // --- frames ---------------------------------------------------------
    /// Queues raw input for the next frame. Once a handler of a frame's
    /// input has asked for a scene change, the rest of that frame's input is
    /// dropped, so that one frame changes scenes for one event only.
    void queueInput(const InputEvent& event);
    /// Runs one frame: pending scene changes, calls posted from other threads, queued
    /// input, schedules, actions, scene changes made meanwhile, then the autorelease pool.
    void tick(float dt);
    /// Draws the running scene on the view's device. With still frames
    /// skipped, a frame whose draw commands, output size and clear colour
    /// are those of the last frame drawn is neither drawn nor presented: the
    /// screen already shows it.
    void drawFrame();
    /// Skips still frames (see drawFrame); off until asked for, and after reset.
    void setSkipStillFrames(bool skip) { _skipStill = skip; }
    bool isSkippingStillFrames() const { return _skipStill; }
    /// The next drawFrame draws and presents even if nothing changed: the
    /// window lost what it showed (uncovered, shown again, a device reset).
    void invalidateFrame() { _shownValid = false; }
    /// Frames handed to the device and presented since start.
    uint64_t getPresentedFrames() const { return _presented; }
    /// The colour each frame starts from, seen wherever no node draws.
    static constexpr Color4B kDefaultClearColor{0, 0, 0, 255};
    void setClearColor(const Color4B& colour) { _clearColor = colour; }
    const Color4B& getClearColor() const { return _clearColor; }
    /// A node drawn over every scene (and over transitions), for the host's own
    /// notices; it runs its actions like a scene's nodes. Null removes it.
    void setOverlay(Node* overlay);
    Node* getOverlay() const { return _overlay; }
    /// Frames run since start.
    uint64_t getTotalFrames() const { return _frames; }
    /// The commands of the last drawn frame.
    const RenderQueue& getLastFrame() const { return _shown; }

    /// Calls that other threads hand to the game: run at the start of the next frame
    /// (`tick`), so they never race the scene graph. Safe from any thread.
    GameThreadQueue& getGameThreadQueue() { return _posted; }
    Scheduler& getScheduler() { return _scheduler; }
    ActionManager& getActionManager() { return _actions; }
    EventDispatcher& getEventDispatcher() { return _dispatcher; }
    /// The keyboard and gamepad focus on the running scene's buttons.
    FocusNavigator& getFocusNavigator() { return _focus; }

    /// Releases every scene, action, schedule, listener and pooled object, releases the
    /// view (which closes its window) and clears the ended flag: the host's orderly end,
    /// and a fresh start between tests.
    void reset();
    /// The end of a process that exits without the host's end: releases every scene,
    /// action, schedule, listener and pooled object as `reset` does, but leaves the view
    /// to the system. Its device is neither destroyed nor handed the textures freed
    /// here, so its window stays open until the process is gone. The director's own end
    /// runs it too.
    void endAtExit();

  private:
    Director();
    ~Director();
    /// Everything `reset` and `endAtExit` release, apart from the view.
    void releaseSceneTree();
    enum class Change { Replace, Push, Pop };
    struct PendingChange {
        Change change;
        Scene* scene;  // retained while pending; null for Pop
    };
    void applyPendingChanges();
    void replaceTop(Scene* scene);
    void pushOnTop(Scene* scene);
    void popTop();
    /// Drops every scene under the running one.
    void dropScenesBelowTop();
    void dispatchInput();
    /// Hands one input event to the running scene (or, for keys, to focus).
    void dispatchEvent(Scene* scene, const InputEvent& event);
    /// Ends (or cancels) the touch in progress at location, if there is one.
    void endTouch(Scene* scene, Vec2 location, bool cancelled);
    void enterTop();
    void dropScene(Scene* scene);
    /// True when the frame just built is the one the device last drew.
    bool isStill(const RenderDevice& device) const;

    RenderView* _view = nullptr;
    Node* _overlay = nullptr;
    Color4B _clearColor = kDefaultClearColor;
    std::unique_ptr<RenderDevice> _fallbackDevice;
    std::vector<Scene*> _stack;
    std::vector<PendingChange> _pending;
    bool _clearBelow = false;
    std::vector<InputEvent> _input;
    Touch* _touch = nullptr;
    GameThreadQueue _posted;
    Scheduler _scheduler;
    ActionManager _actions;
    EventDispatcher _dispatcher;
    FocusNavigator _focus;
    RenderQueue _queue;  // the frame being built
    RenderQueue _shown;  // the last frame drawn
    Color4B _shownClear = kDefaultClearColor;
    const RenderDevice* _shownDevice = nullptr;
    bool _shownValid = false;
    bool _skipStill = false;
    uint64_t _presented = 0;
    double _interval = 1.0 / 60.0;
    uint64_t _frames = 0;
    bool _animating = true;
    bool _ended = false;
};

}  // namespace mv
