#include "core/director/Director.h"

#include <utility>

#include "core/audio/AudioEngine.h"
#include "core/base/AutoreleasePool.h"
#include "core/input/Touch.h"
#include "core/nodes/Scene.h"
#include "core/render/NullRenderDevice.h"
#include "core/render/RenderView.h"
#include "core/render/TextureCache.h"
#include "system/Log.h"

namespace mv {

namespace {
// Set when the director's static has ended; nothing may reach it after that.
bool gDirectorEnded = false;
// The view of a process that exited without the host's end, left to the system with its
// window or surface (see endAtExit). Kept here so that it stays reachable to the end and
// is not reported as a leak; volatile, since it is written but never read.
RenderView* volatile gViewLeftToTheSystem = nullptr;

// Statics end in the reverse order of their making, so whatever the director's end
// reaches is made before it and ends after it: the nodes freed then autorelease into
// the pool and drain it, their textures leave the texture cache, and they may log or
// stop a sound. None of these holds a node or calls the director when it ends in turn,
// and neither do the other services of the process (the settings store, the Java
// bridge, the file and platform facts, the game's shared values and routes, the test
// kit's set-up steps): what holds nodes is freed here, by the director's own end.
void makeWhatTheEndReaches() {
    Log::setSink(Log::setSink({}));
    static_cast<void>(AutoreleasePool::shared());
    static_cast<void>(TextureCache::shared());
    static_cast<void>(AudioEngine::getDevice());
}
}  // namespace

Director& Director::getInstance() {
    assert(!gDirectorEnded && "the director was reached after its end at exit");
    static Director director;
    return director;
}

Director::Director() : _fallbackDevice(std::make_unique<NullRenderDevice>(Size(1280, 720))) {
    makeWhatTheEndReaches();
}

Director::~Director() {
    endAtExit();
    gDirectorEnded = true;
}

// --- view -----------------------------------------------------------------

void Director::setRenderView(RenderView* view) {
    if (view == _view)
        return;
    safeRetain(view);
    safeRelease(_view);
    _view = view;
    invalidateFrame();
}

RenderDevice& Director::getRenderDevice() const {
    return _view ? _view->getDevice() : *_fallbackDevice;
}

Size Director::getVisibleSize() const {
    return _view ? _view->getVisibleSize() : _fallbackDevice->outputSize();
}

Vec2 Director::getVisibleOrigin() const {
    return _view ? _view->getVisibleOrigin() : Vec2();
}

Size Director::getWinSize() const {
    return _view ? _view->getDesignResolutionSize() : _fallbackDevice->outputSize();
}

void Director::setOverlay(Node* overlay) {
    if (overlay == _overlay)
        return;
    if (overlay) {
        overlay->retain();
        overlay->onEnter();
    }
    if (_overlay) {
        _overlay->onExit();
        _overlay->cleanup();
        _overlay->release();
    }
    _overlay = overlay;
}

// --- scenes ---------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    assert(_stack.empty() && _pending.empty() && "runWithScene starts the first scene");
    pushScene(scene);
    applyPendingChanges();
}

void Director::replaceScene(Scene* scene) {
    assert(scene && "replaceScene of null");
    scene->retain();
    _pending.push_back({Change::Replace, scene});
}

void Director::pushScene(Scene* scene) {
    assert(scene && "pushScene of null");
    scene->retain();
    _pending.push_back({Change::Push, scene});
}

void Director::popScene() {
    _pending.push_back({Change::Pop, nullptr});
}

void Director::clearScenesBelowRunning() {
    _clearBelow = true;
}

Scene* Director::getRunningScene() const {
    return _stack.empty() ? nullptr : _stack.back();
}

void Director::dropScene(Scene* scene) {
    if (scene->isRunning())
        scene->onExit();
    scene->cleanup();
    scene->release();
}

void Director::enterTop() {
    if (!_stack.empty() && !_stack.back()->isRunning())
        _stack.back()->onEnter();
}

void Director::applyPendingChanges() {
    while (!_pending.empty()) {
        PendingChange next = _pending.front();
        _pending.erase(_pending.begin());
        switch (next.change) {
            case Change::Replace:
                replaceTop(next.scene);
                break;
            case Change::Push:
                pushOnTop(next.scene);
                break;
            case Change::Pop:
                popTop();
                break;
        }
    }
    if (_clearBelow) {
        _clearBelow = false;
        dropScenesBelowTop();
    }
}

void Director::replaceTop(Scene* scene) {
    if (_stack.empty()) {
        _stack.push_back(scene);
    } else {
        Scene* old = _stack.back();
        _stack.back() = scene;
        dropScene(old);
    }
    enterTop();
}

void Director::pushOnTop(Scene* scene) {
    if (!_stack.empty() && _stack.back()->isRunning())
        _stack.back()->onExit();
    _stack.push_back(scene);
    enterTop();
}

void Director::popTop() {
    if (_stack.empty())
        return;
    Scene* old = _stack.back();
    _stack.pop_back();
    dropScene(old);
    if (_stack.empty())
        end();
    enterTop();
}

void Director::dropScenesBelowTop() {
    while (_stack.size() > 1) {
        Scene* below = _stack.front();
        _stack.erase(_stack.begin());
        dropScene(below);
    }
}

// --- frames ---------------------------------------------------------------

void Director::queueInput(const InputEvent& event) {
    _input.push_back(event);
}

void Director::dispatchInput() {
    std::vector<InputEvent> events;
    events.swap(_input);
    for (const InputEvent& e : events) {
        Scene* scene = getRunningScene();
        // Input reaches no one while a transition plays, nor once a handler
        // has asked for a scene change: the scene it would reach is on its
        // way out, and a second tap must not pop, start or quit a second time.
        if (!scene || scene->isTransition() || !_pending.empty() || _ended) {
            safeRelease(_touch);
            _touch = nullptr;
            continue;
        }
        dispatchEvent(scene, e);
    }
}

void Director::dispatchEvent(Scene* scene, const InputEvent& e) {
    Vec2 location = _view ? _view->pixelToDesign(e.pixel)
                          : Vec2(e.pixel.x, getVisibleSize().height - e.pixel.y);
    switch (e.type) {
        case InputEvent::Type::TouchBegan:
            safeRelease(_touch);
            _touch = new Touch(0, location);
            _focus.hide();  // the finger or the mouse took over
            _dispatcher.dispatchTouchBegan(scene, _touch);
            break;
        case InputEvent::Type::TouchMoved:
            if (_touch) {
                _touch->setLocation(location);
                _dispatcher.dispatchTouchMoved(scene, _touch);
            }
            break;
        case InputEvent::Type::TouchEnded:
        case InputEvent::Type::TouchCancelled:
            endTouch(scene, location, e.type == InputEvent::Type::TouchCancelled);
            break;
        case InputEvent::Type::KeyPressed:
        case InputEvent::Type::KeyReleased: {
            const bool pressed = e.type == InputEvent::Type::KeyPressed;
            // Keys that a screen's own listener kept (steering in a level) move no focus.
            if (!_dispatcher.dispatchKey(scene, e.key, pressed))
                _focus.handleKey(getRunningScene(), e.key, pressed);
            break;
        }
    }
}

void Director::endTouch(Scene* scene, Vec2 location, bool cancelled) {
    if (!_touch)
        return;
    _touch->setLocation(location);
    Touch* touch = _touch;
    _touch = nullptr;
    _dispatcher.dispatchTouchEnded(scene, touch, cancelled);
    touch->release();
}

void Director::tick(float dt) {
    if (!_animating)
        return;
    ++_frames;
    _actions.beginFrame(_frames);
    applyPendingChanges();
    _posted.runPosted();
    dispatchInput();
    _scheduler.update(dt);
    _actions.update(dt);
    applyPendingChanges();
    AutoreleasePool::shared().drain();
}

void Director::drawFrame() {
    if (!_animating)
        return;
    RenderDevice& device = getRenderDevice();
    AffineTransform worldToPixel =
        _view ? _view->getWorldToPixel()
              : AffineTransform{1, 0, 0, -1, 0, device.outputSize().height};
    _queue.begin(worldToPixel, device.outputSize());
    if (Scene* scene = getRunningScene()) {
        scene->visit(_queue, AffineTransform::identity(), 255);
        _focus.draw(_queue, scene);
    }
    if (_overlay)
        _overlay->visit(_queue, AffineTransform::identity(), 255);
    if (_skipStill && isStill(device))
        return;
    device.beginFrame(_clearColor);
    _queue.submit(device);
    device.endFrame();
    ++_presented;
    std::swap(_queue, _shown);
    _shownClear = _clearColor;
    _shownDevice = &device;
    _shownValid = true;
}

bool Director::isStill(const RenderDevice& device) const {
    return _shownValid && _shownDevice == &device && _shownClear == _clearColor &&
           _queue.sameFrame(_shown);
}

void Director::releaseSceneTree() {
    for (PendingChange& p : _pending)
        safeRelease(p.scene);
    _pending.clear();
    while (!_stack.empty()) {
        Scene* scene = _stack.back();
        _stack.pop_back();
        dropScene(scene);
    }
    safeRelease(_touch);
    _touch = nullptr;
    _input.clear();
    _posted.clear();
    setOverlay(nullptr);
    AutoreleasePool::shared().drain();
    _actions.clear();
    _scheduler.clear();
    _dispatcher.clear();
    _focus.clear();
    _queue.clear();
    _shown.clear();
    _shownValid = false;
    _shownDevice = nullptr;
}

void Director::reset() {
    releaseSceneTree();
    _skipStill = false;
    setRenderView(nullptr);
    AutoreleasePool::shared().drain();
    _ended = false;
    _animating = true;
    _clearBelow = false;
    _clearColor = kDefaultClearColor;
}

void Director::endAtExit() {
    // The window system's connection may be the very thing that failed (Xlib calls
    // exit() when it loses the display): closing a window over it waits forever, and
    // freeing a texture may speak to it too. So the view goes first, before the scenes
    // that hold textures, and the textures freed with them reach the stand-in device.
    if (_view) {
        gViewLeftToTheSystem = _view;
        _view = nullptr;
    }
    releaseSceneTree();
    AutoreleasePool::shared().drain();
}

}  // namespace mv
