// Game controllers through SDL's virtual joystick: no device is needed, yet
// the events come from SDL's own game controller layer, as from a real pad.

#include <SDL.h>

#include <vector>

#include "SdlTestSupport.h"
#include "sdl/SdlInput.h"

namespace mv::test {
namespace {

using Type = InputEvent::Type;

/// A virtual pad plugged in for the life of the object, with the game
/// controller subsystem running.
class VirtualPad {
  public:
    // The subsystem has to run before a virtual joystick can be attached, and the joystick must be
    // open before its buttons and axes can be set.
    VirtualPad() {
        EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        // With as many axes and buttons as the controller enums have values, an enum value can be
        // used directly as the index of the virtual axis or button. The pad has no hats.
        _index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        EXPECT_GE(_index, 0) << SDL_GetError();
        _joystick = SDL_JoystickOpen(_index);
        EXPECT_NE(_joystick, nullptr) << SDL_GetError();
    }
    ~VirtualPad() {
        // Goes before the subsystem is shut down, because closing and detaching still need it.
        unplug();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
    // A copy would share the joystick, and both destructors would then close and detach it.
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    void button(SDL_GameControllerButton which, bool down) {
        SDL_JoystickSetVirtualButton(_joystick, which, down ? 1 : 0);
    }
    void axis(SDL_GameControllerAxis which, Sint16 value) {
        SDL_JoystickSetVirtualAxis(_joystick, which, value);
    }
    void unplug() {
        // The null pointer marks a pad already pulled out, so the destructor does nothing more
        // after a test has unplugged it.
        if (_joystick != nullptr) {
            SDL_JoystickClose(_joystick);
            _joystick = nullptr;
            SDL_JoystickDetachVirtual(_index);
        }
    }

  private:
    int _index = -1;
    SDL_Joystick* _joystick = nullptr;
};

/// Lets SDL turn the pad's state into events and translates them all.
std::vector<InputEvent> pump(SdlInput& input) {
    // Setting a virtual button or axis only stores the value; this update compares it with the
    // last state and queues the events for the loop below.
    SDL_JoystickUpdate();
    std::vector<InputEvent> out;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        input.translate(event, out);
    }
    return out;
}

struct Key {
    Type type;
    KeyCode key;
    bool operator==(const Key&) const = default;
};

// Keeps the type and key of each event in order and drops the other fields, so whole sequences can
// be compared at once.
std::vector<Key> keysOf(const std::vector<InputEvent>& events) {
    std::vector<Key> keys;
    for (const InputEvent& e : events) {
        keys.push_back({e.type, e.key});
    }
    return keys;
}

TEST(SdlGamepadsTest, APadPluggedInIsOpenedAndItsButtonsAreTheGameKeys) {
    VirtualPad pad;
    SdlInput input;
    // This first pump delivers the event of the pad being plugged in. It opens the pad, without
    // which no buttons would be translated, and gives no game event itself.
    EXPECT_TRUE(pump(input).empty());
    ASSERT_EQ(input.gamepadCount(), 1u);
    struct Case {
        SDL_GameControllerButton button;
        KeyCode key;
    };
    const std::vector<Case> cases = {
        {SDL_CONTROLLER_BUTTON_A, KeyCode::Enter},
        {SDL_CONTROLLER_BUTTON_B, KeyCode::Back},
        {SDL_CONTROLLER_BUTTON_START, KeyCode::Pause},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, KeyCode::Left},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, KeyCode::Right},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, KeyCode::Up},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, KeyCode::Down},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        // Press and release are pumped separately, so each has to yield exactly one event by
        // itself.
        pad.button(c.button, true);
        EXPECT_EQ(keysOf(pump(input)), (std::vector<Key>{{Type::KeyPressed, c.key}}));
        pad.button(c.button, false);
        EXPECT_EQ(keysOf(pump(input)), (std::vector<Key>{{Type::KeyReleased, c.key}}));
    }
    pad.button(SDL_CONTROLLER_BUTTON_X, true);  // no meaning in the game
    EXPECT_TRUE(pump(input).empty());
}

TEST(SdlGamepadsTest, TheLeftStickPressesADirectionPastHalfAndReleasesNearTheMiddle) {
    VirtualPad pad;
    SdlInput input;
    pump(input);
    // About 37% of the full 32767, too little to press a direction.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 12000);  // a little lean: nothing yet
    EXPECT_TRUE(pump(input).empty());
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 30000);
    EXPECT_EQ(keysOf(pump(input)), (std::vector<Key>{{Type::KeyPressed, KeyCode::Right}}));
    // The same value as the first lean, which pressed nothing; now it releases nothing either.
    // Between the two thresholds the previous state holds, so a stick trembling there does not
    // flicker.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 12000);  // between the two leans: still held
    EXPECT_TRUE(pump(input).empty());
    // One movement gives two events, and the old direction is let go before the new one is
    // pressed, so left and right are never held together.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, -30000);  // straight across
    EXPECT_EQ(keysOf(pump(input)), (std::vector<Key>{{Type::KeyReleased, KeyCode::Right},
                                                     {Type::KeyPressed, KeyCode::Left}}));
    pad.axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    EXPECT_EQ(keysOf(pump(input)), (std::vector<Key>{{Type::KeyReleased, KeyCode::Left}}));
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, 32767);  // y grows downwards
    EXPECT_EQ(keysOf(pump(input)), (std::vector<Key>{{Type::KeyPressed, KeyCode::Down}}));
}

TEST(SdlGamepadsTest, PullingThePadOutClosesItAndLetsGoOfItsStick) {
    VirtualPad pad;
    SdlInput input;
    pump(input);
    // The lowest 16-bit value, whose negation does not fit in 16 bits, must still count as a full
    // push up.
    pad.axis(SDL_CONTROLLER_AXIS_LEFTY, -32768);
    EXPECT_EQ(keysOf(pump(input)), (std::vector<Key>{{Type::KeyPressed, KeyCode::Up}}));
    pad.unplug();
    // The removal is itself an event, so the pad is closed and its stick let go only once this
    // pump has translated it.
    const std::vector<Key> keys = keysOf(pump(input));
    EXPECT_EQ(input.gamepadCount(), 0u);
    // Stops the test here if there are no events, as back() on an empty vector is undefined.
    ASSERT_FALSE(keys.empty());
    EXPECT_EQ(keys.back(), (Key{Type::KeyReleased, KeyCode::Up}));
    // Other events may come before the release, but it must be last and appear once, even if the
    // stick's return to the middle and the removal are both reported.
    EXPECT_EQ(std::count(keys.begin(), keys.end(), Key{Type::KeyReleased, KeyCode::Up}), 1);
}

}  // namespace
}  // namespace mv::test
