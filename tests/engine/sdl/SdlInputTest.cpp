// Translation of SDL events into the engine's input events and lifecycle changes.

#include "SdlTestSupport.h"
#include "sdl/SdlInput.h"

namespace mv::test {
namespace {

using Type = InputEvent::Type;
using Change = SdlInput::WindowChange;

// Builds a button event for the translator. The position is in window coordinates, not pixels:
// with the sizes the scenarios set, (10, 20) must come out as pixel (20, 40). A `which` of 0
// stands for an ordinary mouse, while SDL_TOUCH_MOUSEID marks a mouse event that SDL made from a
// touch.
SDL_Event mouseButton(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    // The braces zero the whole union, so a field the helper does not set reads as 0 rather than
    // stack garbage. The other helpers rely on the same thing.
    SDL_Event e{};
    e.type = type;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event mouseDown(int x, int y) {
    return mouseButton(SDL_MOUSEBUTTONDOWN, x, y);
}
SDL_Event mouseUp(int x, int y) {
    return mouseButton(SDL_MOUSEBUTTONUP, x, y);
}

// The motion's button state stays 0 even in the middle of a drag. The same kind of event must give
// nothing before a press and TouchMoved after one, so the scenarios pass only if the translator
// remembers the press itself.
SDL_Event mouseMove(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Finger positions are fractions of the window, not coordinates: (0.5, 0.25) on 200 x 100 pixels
// is pixel (100, 25). The default `touch` of 1 stands for a real touch device; SDL_MOUSE_TOUCHID
// marks touches that SDL made from the mouse.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = touch;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Only the key symbol, modifiers and repeat count are filled in. The scancode stays unknown and
// the state field stays 0 even for a key down, so a translation that read either of those instead
// of `sym` and the event type would fail here. A `repeat` other than 0 is a key held down, which
// must give no second press.
SDL_Event key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0, Uint16 mod = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    e.key.repeat = repeat;
    return e;
}

// Sets the kind of window event and nothing else. A size change therefore carries no new size, and
// the scenarios can check only which change is reported.
SDL_Event windowEvent(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}

// For events whose type says everything, such as quit and the application going to the background
// or coming back.
SDL_Event plain(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    return e;
}

/// An expected input event; keys carry no position.
struct Expected {
    Type type;
    // In drawable pixels, after scaling, not in the units of the SDL event that caused it.
    Vec2 pixel;
    // Touches leave this out, but it is still compared, so a touch event that carried a key would
    // fail.
    KeyCode key = KeyCode::None;
};

// One SDL event and everything it must cause. An empty `events` list is a check too: the event
// must give no input at all.
struct Step {
    SDL_Event event;
    std::vector<Expected> events;
    // Compared with what translate() returns on each step, so leaving it out claims that the
    // window state did not change.
    Change change = Change::None;
};

// The steps share one translator and run in order, so a step's expected result can depend on those
// before it; moving or removing one may change what later steps should give.
struct Scenario {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores, as GoogleTest requires.
    const char* name;
    std::vector<Step> steps;
};

class SdlInputTest : public ::testing::TestWithParam<Scenario> {};

TEST_P(SdlInputTest, TranslatesEachEventInTurn) {
    // A new translator for each scenario, kept through all its steps: the held touch, the held
    // keys and the background state must carry over from one event to the next, but not between
    // scenarios.
    SdlInput input;
    // Mouse coordinates are in a 100 x 50 window shown on 200 x 100 pixels.
    input.setSizes({100, 50}, {200, 100});
    int index = 0;
    for (const Step& step : GetParam().steps) {
        // Fresh for each step, so the count below covers this event alone.
        std::vector<InputEvent> out;
        EXPECT_EQ(input.translate(step.event, out), step.change) << "step " << index;
        // Must stop the test rather than just record a failure: the loop below indexes the
        // expected list by the size of `out` and would run past its end if more events came than
        // expected.
        ASSERT_EQ(out.size(), step.events.size()) << "step " << index;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].type, step.events[i].type) << "step " << index;
            EXPECT_EQ(out[i].key, step.events[i].key) << "step " << index;
            EXPECT_EQ(out[i].pixel, step.events[i].pixel) << "step " << index;
        }
        ++index;
    }
}

// The position expected of key events, which is compared like any other.
const Vec2 kNone{};

// Some results depend on memory across steps. W and the up arrow share one game key: the second
// press and the first release are silent, and the last release is reported. A release with no
// press before it is still reported, which lets other scenarios test releases alone. A minimise
// during a drag cancels the touch at its last position, (40, 20), since the window event has none,
// and the later mouse up gives nothing. If the system's background follows a minimise, it takes
// over, so restoring the window no longer ends it.
INSTANTIATE_TEST_SUITE_P(
    Scenarios, SdlInputTest,
    ::testing::Values(
        Scenario{"MouseDragIsOneTouchScaledToPixels",
                 {{mouseMove(5, 5), {}},
                  {mouseDown(10, 20), {{Type::TouchBegan, {20, 40}}}},
                  {mouseMove(30, 25), {{Type::TouchMoved, {60, 50}}}},
                  {mouseUp(40, 10), {{Type::TouchEnded, {80, 20}}}},
                  {mouseMove(1, 1), {}},
                  {mouseUp(40, 10), {}}}},
        Scenario{"OtherButtonsAndTouchMiceAreIgnored",
                 {{mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_RIGHT), {}},
                  {mouseButton(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), {}},
                  {mouseDown(1, 1), {{Type::TouchBegan, {2, 2}}}},
                  {mouseMove(2, 2, SDL_TOUCH_MOUSEID), {}},
                  {mouseButton(SDL_MOUSEBUTTONUP, 1, 1, SDL_BUTTON_RIGHT), {}},
                  {mouseUp(3, 3), {{Type::TouchEnded, {6, 6}}}}}},
        Scenario{"FirstFingerOnlyAtNormalisedPosition",
                 {{finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f), {{Type::TouchBegan, {100, 25}}}},
                  {finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), {}},
                  {mouseDown(1, 1), {}},
                  {finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f), {}},
                  {finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f), {{Type::TouchMoved, {150, 50}}}},
                  {finger(SDL_FINGERUP, 8, 0.2f, 0.2f), {}},
                  {finger(SDL_FINGERUP, 7, 1.0f, 1.0f), {{Type::TouchEnded, {200, 100}}}},
                  {finger(SDL_FINGERDOWN, 8, 0.0f, 0.0f), {{Type::TouchBegan, {0, 0}}}}}},
        Scenario{"MouseMadeTouchesAreIgnored",
                 {{finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f, SDL_MOUSE_TOUCHID), {}}}},
        Scenario{"BackKeysPressAndRelease",
                 {{key(SDL_KEYDOWN, SDLK_ESCAPE), {{Type::KeyPressed, kNone, KeyCode::Back}}},
                  {key(SDL_KEYDOWN, SDLK_ESCAPE, 1), {}},
                  {key(SDL_KEYUP, SDLK_ESCAPE), {{Type::KeyReleased, kNone, KeyCode::Back}}},
                  {key(SDL_KEYDOWN, SDLK_AC_BACK), {{Type::KeyPressed, kNone, KeyCode::Back}}},
                  {key(SDL_KEYUP, SDLK_AC_BACK), {{Type::KeyReleased, kNone, KeyCode::Back}}}}},
        Scenario{"OtherKnownKeys",
                 {{key(SDL_KEYDOWN, SDLK_RETURN), {{Type::KeyPressed, kNone, KeyCode::Enter}}},
                  {key(SDL_KEYUP, SDLK_RETURN), {{Type::KeyReleased, kNone, KeyCode::Enter}}},
                  {key(SDL_KEYDOWN, SDLK_KP_ENTER), {{Type::KeyPressed, kNone, KeyCode::Enter}}},
                  {key(SDL_KEYDOWN, SDLK_SPACE), {{Type::KeyPressed, kNone, KeyCode::Space}}},
                  {key(SDL_KEYUP, SDLK_LEFT), {{Type::KeyReleased, kNone, KeyCode::Left}}},
                  {key(SDL_KEYUP, SDLK_RIGHT), {{Type::KeyReleased, kNone, KeyCode::Right}}},
                  {key(SDL_KEYUP, SDLK_UP), {{Type::KeyReleased, kNone, KeyCode::Up}}},
                  {key(SDL_KEYUP, SDLK_DOWN), {{Type::KeyReleased, kNone, KeyCode::Down}}},
                  // Help: F1, or '?' (Shift and '/'; a layout may give '?' itself).
                  {key(SDL_KEYDOWN, SDLK_F1), {{Type::KeyPressed, kNone, KeyCode::Help}}},
                  {key(SDL_KEYUP, SDLK_F1), {{Type::KeyReleased, kNone, KeyCode::Help}}},
                  {key(SDL_KEYDOWN, SDLK_SLASH, 0, KMOD_LSHIFT),
                   {{Type::KeyPressed, kNone, KeyCode::Help}}},
                  {key(SDL_KEYUP, SDLK_SLASH, 0, KMOD_LSHIFT),
                   {{Type::KeyReleased, kNone, KeyCode::Help}}},
                  {key(SDL_KEYDOWN, SDLK_QUESTION), {{Type::KeyPressed, kNone, KeyCode::Help}}},
                  {key(SDL_KEYUP, SDLK_QUESTION), {{Type::KeyReleased, kNone, KeyCode::Help}}},
                  // Every other key comes as one the game has no use for ("press any key").
                  {key(SDL_KEYDOWN, SDLK_SLASH), {{Type::KeyPressed, kNone, KeyCode::Other}}},
                  {key(SDL_KEYUP, SDLK_SLASH), {{Type::KeyReleased, kNone, KeyCode::Other}}},
                  {key(SDL_KEYDOWN, SDLK_q), {{Type::KeyPressed, kNone, KeyCode::Other}}},
                  {key(SDL_KEYDOWN, SDLK_q, 1), {}}}},
        Scenario{"WasdSteerBackspaceIsBackPPauses",
                 {{key(SDL_KEYDOWN, SDLK_w), {{Type::KeyPressed, kNone, KeyCode::Up}}},
                  {key(SDL_KEYDOWN, SDLK_a), {{Type::KeyPressed, kNone, KeyCode::Left}}},
                  {key(SDL_KEYUP, SDLK_s), {{Type::KeyReleased, kNone, KeyCode::Down}}},
                  {key(SDL_KEYUP, SDLK_d), {{Type::KeyReleased, kNone, KeyCode::Right}}},
                  {key(SDL_KEYUP, SDLK_BACKSPACE), {{Type::KeyReleased, kNone, KeyCode::Back}}},
                  {key(SDL_KEYDOWN, SDLK_p), {{Type::KeyPressed, kNone, KeyCode::Pause}}}}},
        Scenario{"KeysSharingAGameKeyPressItOnceAndReleaseItWithTheLast",
                 {{key(SDL_KEYDOWN, SDLK_w), {{Type::KeyPressed, kNone, KeyCode::Up}}},
                  {key(SDL_KEYDOWN, SDLK_UP), {}},
                  {key(SDL_KEYUP, SDLK_w), {}},
                  {key(SDL_KEYUP, SDLK_UP), {{Type::KeyReleased, kNone, KeyCode::Up}}},
                  {key(SDL_KEYUP, SDLK_UP), {{Type::KeyReleased, kNone, KeyCode::Up}}},
                  {key(SDL_KEYDOWN, SDLK_ESCAPE), {{Type::KeyPressed, kNone, KeyCode::Back}}},
                  {key(SDL_KEYUP, SDLK_ESCAPE), {{Type::KeyReleased, kNone, KeyCode::Back}}}}},
        Scenario{"F11AndAltEnterSwitchFullScreenUnheardByTheGame",
                 {{key(SDL_KEYDOWN, SDLK_F11), {}, Change::ToggleFullscreen},
                  {key(SDL_KEYDOWN, SDLK_F11, 1), {}},
                  {key(SDL_KEYUP, SDLK_F11), {}},
                  {key(SDL_KEYDOWN, SDLK_RETURN, 0, KMOD_LALT), {}, Change::ToggleFullscreen},
                  {key(SDL_KEYUP, SDLK_RETURN, 0, KMOD_LALT), {}},
                  {key(SDL_KEYDOWN, SDLK_KP_ENTER, 0, KMOD_RALT), {}, Change::ToggleFullscreen},
                  {key(SDL_KEYDOWN, SDLK_RETURN, 0, KMOD_LCTRL),
                   {{Type::KeyPressed, kNone, KeyCode::Enter}}}}},
        Scenario{"QuitAndResize",
                 {{plain(SDL_QUIT), {}, Change::Quit},
                  {windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), {}, Change::SizeChanged},
                  {windowEvent(SDL_WINDOWEVENT_MOVED), {}, Change::None}}},
        Scenario{"BackgroundAndForegroundOnlyOnChange",
                 {{windowEvent(SDL_WINDOWEVENT_EXPOSED), {}, Change::None},
                  {windowEvent(SDL_WINDOWEVENT_MINIMIZED), {}, Change::EnterBackground},
                  {windowEvent(SDL_WINDOWEVENT_HIDDEN), {}, Change::None},
                  {windowEvent(SDL_WINDOWEVENT_RESTORED), {}, Change::EnterForeground},
                  {windowEvent(SDL_WINDOWEVENT_EXPOSED), {}, Change::None},
                  {windowEvent(SDL_WINDOWEVENT_HIDDEN), {}, Change::EnterBackground},
                  {windowEvent(SDL_WINDOWEVENT_SHOWN), {}, Change::EnterForeground},
                  {plain(SDL_APP_WILLENTERBACKGROUND), {}, Change::EnterBackground},
                  {plain(SDL_APP_DIDENTERFOREGROUND), {}, Change::EnterForeground}}},
        // Only the system ends the background it began: a window shown or exposed
        // meanwhile (an X server's late expose, a phone's surface back before the
        // app resumes) leaves the game away; one the window began, either ends.
        Scenario{"TheSystemsBackgroundEndsOnlyWhenTheSystemSaysSo",
                 {{plain(SDL_APP_WILLENTERBACKGROUND), {}, Change::EnterBackground},
                  {windowEvent(SDL_WINDOWEVENT_EXPOSED), {}, Change::None},
                  {windowEvent(SDL_WINDOWEVENT_SHOWN), {}, Change::None},
                  {windowEvent(SDL_WINDOWEVENT_RESTORED), {}, Change::None},
                  {plain(SDL_APP_DIDENTERFOREGROUND), {}, Change::EnterForeground},
                  {windowEvent(SDL_WINDOWEVENT_MINIMIZED), {}, Change::EnterBackground},
                  {plain(SDL_APP_WILLENTERBACKGROUND), {}, Change::None},
                  {windowEvent(SDL_WINDOWEVENT_RESTORED), {}, Change::None},
                  {plain(SDL_APP_DIDENTERFOREGROUND), {}, Change::EnterForeground},
                  {windowEvent(SDL_WINDOWEVENT_HIDDEN), {}, Change::EnterBackground},
                  {plain(SDL_APP_DIDENTERFOREGROUND), {}, Change::EnterForeground}}},
        Scenario{"TouchDownWhenHiddenIsCancelled",
                 {{mouseDown(10, 10), {{Type::TouchBegan, {20, 20}}}},
                  {mouseMove(20, 10), {{Type::TouchMoved, {40, 20}}}},
                  {windowEvent(SDL_WINDOWEVENT_MINIMIZED),
                   {{Type::TouchCancelled, {40, 20}}},
                   Change::EnterBackground},
                  {mouseUp(20, 10), {}},
                  {windowEvent(SDL_WINDOWEVENT_EXPOSED), {}, Change::EnterForeground}}}),
    [](const ::testing::TestParamInfo<Scenario>& param) { return std::string(param.param.name); });

// Stands apart from the scenarios because they all set sizes first. Here setSizes() is never
// called, and a mouse position must pass through one to one, so (12, 34) stays (12, 34).
TEST(SdlInputSizes, WithoutSizesMousePixelsAreUnscaled) {
    SdlInput input;
    std::vector<InputEvent> out;
    input.translate(mouseDown(12, 34), out);
    // Guards the access to out[0] below.
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].pixel, Vec2(12, 34));
    // The press has had no release yet, so the touch must still count as held.
    EXPECT_TRUE(input.touching());
}

}  // namespace
}  // namespace mv::test
