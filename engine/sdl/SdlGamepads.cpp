/*
 * Turns SDL game controller events into the key presses and releases of a keyboard. translate
 * sends each event to its handler: an added pad is opened and stored under its instance id, and
 * button and stick events count only for a stored pad. Buttons map straight to keys, while each
 * axis of the left stick keeps its last direction, -1, 0 or 1, so that only a change of direction
 * makes key events.
 */
#include "sdl/SdlGamepads.h"

#include <string>
#include <utility>

#include "system/Log.h"

namespace mv {
namespace {

const char* const kTag = "Gamepad";

KeyCode keyOfButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::Enter;
        case SDL_CONTROLLER_BUTTON_B:
            return KeyCode::Back;
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::Pause;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::Left;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::Right;
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::Up;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::Down;
        default:
            return KeyCode::None;
    }
}

InputEvent keyEvent(KeyCode key, bool pressed) {
    InputEvent e;
    e.type = pressed ? InputEvent::Type::KeyPressed : InputEvent::Type::KeyReleased;
    e.key = key;
    return e;
}

/// The direction a stick axis holds after a move to `value`, from `held`:
/// a lean past kPressLean presses, coming back inside kReleaseLean releases.
int leanOf(int held, int value) {
    // Between the two thresholds the held direction stays, so a stick trembling around one of them
    // does not press and release in quick turns. A fast swing from one side to the other may skip
    // 0 and go straight from -1 to 1.
    if (value >= SdlGamepads::kPressLean) {
        return 1;
    }
    if (value <= -SdlGamepads::kPressLean) {
        return -1;
    }
    if (value > -SdlGamepads::kReleaseLean && value < SdlGamepads::kReleaseLean) {
        return 0;
    }
    return held;
}

/// Releases the old direction and presses the new one of one axis.
void changeLean(int from, int to, KeyCode negative, KeyCode positive,
                std::vector<InputEvent>& out) {
    if (from == to) {
        return;
    }
    // The release goes first, so the two opposite keys are not down together: from -1 to 1 on the
    // X axis gives Left released, then Right pressed.
    if (from != 0) {
        out.push_back(keyEvent(from < 0 ? negative : positive, false));
    }
    if (to != 0) {
        out.push_back(keyEvent(to < 0 ? negative : positive, true));
    }
}

}  // namespace

SdlGamepads::~SdlGamepads() {
    closeAll();
}

void SdlGamepads::closeAll() {
    _open.clear();
}

// True means the event was a controller event, even when it added nothing to out, as with an
// unmapped button or an unknown pad.
bool SdlGamepads::translate(const SDL_Event& event, std::vector<InputEvent>& out) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            added(event.cdevice.which);
            // For this event which is a device index; in the other controller events it is the
            // instance id. That is why added() looks the id up before storing the pad.
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            removed(event.cdevice.which, out);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            button(event.cbutton, out);
            return true;
        case SDL_CONTROLLERAXISMOTION:
            axis(event.caxis, out);
            return true;
        default:
            return false;
    }
}

void SdlGamepads::added(int deviceIndex) {
    ControllerHandle controller(SDL_GameControllerOpen(deviceIndex));
    if (controller == nullptr) {
        Log::warn(kTag, std::string("cannot open the game controller: ") + SDL_GetError());
        return;
    }
    const SDL_JoystickID id =
        SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller.get()));
    if (_open.count(id) != 0) {
        // Returning here ends the local handle, which gives back just the extra open; the stored
        // one keeps the pad open.
        return;  // already open: SDL counts opens, and the holder closes this one
    }
    const char* name = SDL_GameControllerName(controller.get());
    _open[id].controller = std::move(controller);
    Log::info(kTag, std::string("game controller plugged in: ") + (name ? name : "unnamed"));
}

void SdlGamepads::removed(SDL_JoystickID id, std::vector<InputEvent>& out) {
    auto it = _open.find(id);
    if (it == _open.end()) {
        return;
    }
    // A direction held when the pad goes away is let go.
    changeLean(it->second.stickX, 0, KeyCode::Left, KeyCode::Right, out);
    // These releases must come before the erase, which destroys the stored directions.
    changeLean(it->second.stickY, 0, KeyCode::Up, KeyCode::Down, out);
    _open.erase(it);
    Log::info(kTag, "game controller pulled out");
}

void SdlGamepads::button(const SDL_ControllerButtonEvent& e, std::vector<InputEvent>& out) const {
    const KeyCode key = keyOfButton(e.button);
    if (key == KeyCode::None || _open.count(e.which) == 0) {
        return;
    }
    // Handles both button events; the event type tells a press from a release.
    out.push_back(keyEvent(key, e.type == SDL_CONTROLLERBUTTONDOWN));
}

void SdlGamepads::axis(const SDL_ControllerAxisEvent& e, std::vector<InputEvent>& out) {
    auto it = _open.find(e.which);
    if (it == _open.end()) {
        return;
    }
    Pad& pad = it->second;
    if (e.axis == SDL_CONTROLLER_AXIS_LEFTX) {
        const int lean = leanOf(pad.stickX, e.value);
        // Compares with the old direction, so the new one is stored only afterwards.
        changeLean(pad.stickX, lean, KeyCode::Left, KeyCode::Right, out);
        pad.stickX = lean;
    } else if (e.axis == SDL_CONTROLLER_AXIS_LEFTY) {
        const int lean = leanOf(pad.stickY, e.value);
        // SDL's Y axis grows downwards, so the negative side is Up.
        changeLean(pad.stickY, lean, KeyCode::Up, KeyCode::Down, out);
        pad.stickY = lean;
    }
}

}  // namespace mv
