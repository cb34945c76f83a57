/*
 * Turns one SDL event at a time into touch and key events appended to the caller's list, and into
 * at most one lifecycle change as the return value. translate() sends the event through
 * translateOne(), which dispatches by type, and then filters the key events just added so that
 * several sources can share a game key. Mouse and finger compete for a single touch, held in
 * _touch until its own release or a cancel. Background state is kept in _away, so repeated window
 * and system notices give one change each way.
 */
#include "sdl/SdlInput.h"

namespace mv {
namespace {

// Works on the key's symbol, so the letters follow the keyboard layout and not the physical
// position. An unmapped key becomes Other, not None, so key() still passes its press and release
// on.
KeyCode keyCodeOf(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KeyCode::Enter;
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_p:
            return KeyCode::Pause;
        case SDLK_LEFT:
        case SDLK_a:
            return KeyCode::Left;
        case SDLK_RIGHT:
        case SDLK_d:
            return KeyCode::Right;
        case SDLK_UP:
        case SDLK_w:
            return KeyCode::Up;
        case SDLK_DOWN:
        case SDLK_s:
            return KeyCode::Down;
        case SDLK_F1:
        case SDLK_QUESTION:
            return KeyCode::Help;
        default:
            return KeyCode::Other;
    }
}

/// The code of a key with its modifiers: '?' is Shift and '/' on most layouts.
KeyCode keyCodeOf(const SDL_Keysym& key) {
    if (key.sym == SDLK_SLASH && (key.mod & KMOD_SHIFT) != 0) {
        return KeyCode::Help;
    }
    return keyCodeOf(key.sym);
}

/// F11 and Alt+Enter switch between a window and full screen.
bool isFullscreenKey(const SDL_Keysym& key) {
    const bool enter = key.sym == SDLK_RETURN || key.sym == SDLK_KP_ENTER;
    return key.sym == SDLK_F11 || (enter && (key.mod & KMOD_ALT) != 0);
}

InputEvent touchEvent(InputEvent::Type type, Vec2 pixel) {
    InputEvent e;
    e.type = type;
    e.pixel = pixel;
    return e;
}

}  // namespace

// Until this is first called both sizes are 1x1: mouse positions pass unscaled and finger
// positions stay fractions. A SizeChanged result does not update them, so the caller has to set
// them again.
void SdlInput::setSizes(Size window, Size output) {
    _window = window;
    _output = output;
}

// Scales each axis by output over window: with a 1280 wide window and a 2560 pixel output, x = 100
// becomes 200. A window size of zero gives a factor of 1, which avoids dividing by zero.
Vec2 SdlInput::mousePixel(int x, int y) const {
    // On high-DPI screens the window is measured in points, the output in pixels.
    float sx = _window.width > 0 ? _output.width / _window.width : 1.0f;
    float sy = _window.height > 0 ? _output.height / _window.height : 1.0f;
    return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

SdlInput::WindowChange SdlInput::translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    // `out` may already hold events from earlier calls. Their keys have been counted, so merging
    // starts after them; counting them again would upset _held.
    const size_t first = out.size();
    const WindowChange change = translateOne(event, out);
    mergeHeldKeys(out, first);
    return change;
}

// Filters in place from `first`, moving kept events down over dropped ones; `kept` cannot pass
// `i`, so no unread event is overwritten. With W and Up: W down (0 to 1) is kept, Up down (1 to 2)
// dropped, W up (2 to 1) dropped, Up up (1 to 0) kept. Events that are not keys pass through in
// order.
void SdlInput::mergeHeldKeys(std::vector<InputEvent>& out, size_t first) {
    // Several keys and buttons share one game key (W and Up, Escape and B):
    // the game hears it go down with the first and up with the last of them.
    size_t kept = first;
    for (size_t i = first; i < out.size(); ++i) {
        const InputEvent& e = out[i];
        bool keep = true;
        if (e.type == InputEvent::Type::KeyPressed) {
            keep = _held[e.key]++ == 0;
        } else if (e.type == InputEvent::Type::KeyReleased) {
            int& count = _held[e.key];
            keep = count <= 1;  // a release never seen pressed still reaches the game
            // Stopping at zero matters after a stray release: a count of -1 would make the next
            // press look like a second source and drop it.
            count = count > 0 ? count - 1 : 0;
        }
        if (keep) {
            out[kept++] = e;
        }
    }
    out.resize(kept);
}

SdlInput::WindowChange SdlInput::translateOne(const SDL_Event& event,
                                              std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_QUIT:
            return WindowChange::Quit;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            mouseButton(event.button, out);
            break;
        case SDL_MOUSEMOTION:
            mouseMotion(event.motion, out);
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            finger(event.tfinger, out);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            return key(event.key, out);
        case SDL_WINDOWEVENT:
            return window(event.window, out);
        case SDL_APP_WILLENTERBACKGROUND:
            return enterBackground(Away::System, out);
        case SDL_APP_DIDENTERFOREGROUND:
            return enterForeground(Away::System);
        case SDL_APP_TERMINATING:
            return WindowChange::Terminate;
        case SDL_APP_LOWMEMORY:
            return WindowChange::LowMemory;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            return WindowChange::RenderReset;
        default:
            // The result can be ignored: an event that is not a controller's either has no meaning
            // here and ends as None.
            _gamepads.translate(event, out);
            break;
    }
    return WindowChange::None;
}

// The button starts a touch when none is down, and its release counts only if the mouse began the
// touch. Clicking while a finger is down therefore neither starts a second touch nor ends the
// finger's.
void SdlInput::mouseButton(const SDL_MouseButtonEvent& e, std::vector<InputEvent>& out) {
    // Touches that SDL also reports as mouse events arrive as finger events.
    if (e.which == SDL_TOUCH_MOUSEID || e.button != SDL_BUTTON_LEFT) {
        return;
    }
    Vec2 pixel = mousePixel(e.x, e.y);
    if (e.type == SDL_MOUSEBUTTONDOWN && _touch == Touch::None) {
        _touch = Touch::Mouse;
        _lastPixel = pixel;
        out.push_back(touchEvent(InputEvent::Type::TouchBegan, pixel));
    } else if (e.type == SDL_MOUSEBUTTONUP && _touch == Touch::Mouse) {
        _touch = Touch::None;
        out.push_back(touchEvent(InputEvent::Type::TouchEnded, pixel));
    }
}

void SdlInput::mouseMotion(const SDL_MouseMotionEvent& e, std::vector<InputEvent>& out) {
    // Movement without the button held is dropped, so the game hears no hovering.
    if (e.which == SDL_TOUCH_MOUSEID || _touch != Touch::Mouse) {
        return;
    }
    _lastPixel = mousePixel(e.x, e.y);
    out.push_back(touchEvent(InputEvent::Type::TouchMoved, _lastPixel));
}

void SdlInput::finger(const SDL_TouchFingerEvent& e, std::vector<InputEvent>& out) {
    // Mouse events that SDL also reports as touches arrive as mouse events.
    if (e.touchId == SDL_MOUSE_TOUCHID) {
        return;
    }
    // SDL gives finger positions as fractions of the window, so they scale by the output size
    // directly: 0.5 on a 1920 pixel wide output is 960.
    Vec2 pixel{e.x * _output.width, e.y * _output.height};
    if (e.type == SDL_FINGERDOWN) {
        if (_touch == Touch::None) {
            _touch = Touch::Finger;
            // Remembering the id ties the touch to this finger. Others are ignored until it lifts,
            // and one already down then does not take over; it must be put down again.
            _finger = e.fingerId;
            _lastPixel = pixel;
            out.push_back(touchEvent(InputEvent::Type::TouchBegan, pixel));
        }
        return;
    }
    if (_touch != Touch::Finger || e.fingerId != _finger) {
        return;
    }
    // Kept for enterBackground(), which has no position of its own to give a cancelled touch.
    _lastPixel = pixel;
    if (e.type == SDL_FINGERUP) {
        _touch = Touch::None;
        out.push_back(touchEvent(InputEvent::Type::TouchEnded, pixel));
    } else {
        out.push_back(touchEvent(InputEvent::Type::TouchMoved, pixel));
    }
}

SdlInput::WindowChange SdlInput::key(const SDL_KeyboardEvent& e, std::vector<InputEvent>& out) {
    if (isFullscreenKey(e.keysym)) {
        // The switch happens on the press; the game hears neither press nor release.
        const bool press = e.type == SDL_KEYDOWN && e.repeat == 0;
        return press ? WindowChange::ToggleFullscreen : WindowChange::None;
    }
    // Android's back key keeps its scancode whatever the keyboard layout makes of it.
    KeyCode code = e.keysym.scancode == SDL_SCANCODE_AC_BACK ? KeyCode::Back : keyCodeOf(e.keysym);
    // Repeats must stop here: each would raise the key's count in _held, and the single release
    // that follows would then be swallowed.
    if (code == KeyCode::None || e.repeat != 0) {
        return WindowChange::None;
    }
    InputEvent ev;
    ev.type = e.type == SDL_KEYDOWN ? InputEvent::Type::KeyPressed : InputEvent::Type::KeyReleased;
    ev.key = code;
    out.push_back(ev);
    return WindowChange::None;
}

// Hidden and minimised can both arrive for one departure, and an expose also comes with ordinary
// redraws. The two enter functions drop the surplus by checking _away.
SdlInput::WindowChange SdlInput::window(const SDL_WindowEvent& e, std::vector<InputEvent>& out) {
    switch (e.event) {
        case SDL_WINDOWEVENT_HIDDEN:
        case SDL_WINDOWEVENT_MINIMIZED:
            return enterBackground(Away::Window, out);
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_EXPOSED:
            return enterForeground(Away::Window);
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return WindowChange::SizeChanged;
        default:
            return WindowChange::None;
    }
}

SdlInput::WindowChange SdlInput::enterBackground(Away by, std::vector<InputEvent>& out) {
    if (_away != Away::No) {
        // The system's claim outranks the window's. After minimising (Window) and then a system
        // background (System), a restored window no longer brings the game back; only the system's
        // foreground event does. The game already knows it is away, so no second change is
        // returned.
        _away = by == Away::System ? Away::System : _away;
        return WindowChange::None;
    }
    _away = by;
    // A touch still down when the window goes away will never see its release.
    if (_touch != Touch::None) {
        // Clearing the touch also makes a late release harmless: mouseButton() and finger() ignore
        // an end whose touch is no longer held.
        _touch = Touch::None;
        out.push_back(touchEvent(InputEvent::Type::TouchCancelled, _lastPixel));
    }
    return WindowChange::EnterBackground;
}

SdlInput::WindowChange SdlInput::enterForeground(Away by) {
    // A system foreground ends either kind of absence, while a window event ends only one the
    // window began.
    if (_away == Away::No || (_away == Away::System && by != Away::System)) {
        return WindowChange::None;
    }
    _away = Away::No;
    return WindowChange::EnterForeground;
}

}  // namespace mv
