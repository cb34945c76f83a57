/*
 * Checks the two directions between script events and player input: toInput turns a replay event
 * into the input it stands for, and fromInput turns live input into the event to record, or into
 * nothing. The two are not exact mirrors, since one script line can stand for two inputs and
 * several inputs leave no line. A further test joins them through a real file: inputs go into
 * InputRecorder, the text is parsed by ReplayScript, and the parsed events must map back to the
 * same inputs.
 */
#include "ReplayInputMapper.h"

#include <gtest/gtest.h>

#include "InputRecorder.h"
#include "ReplayScript.h"
#include "TempFolder.h"

namespace morvanta::desktop {
namespace {

using Kind = ReplayEvent::Kind;
using Type = mv::InputEvent::Type;

/// The parts of an input event that matter, for comparison.
struct Expected {
    Type type;
    float x, y;
    mv::KeyCode key;
};

// The size check comes first because the loop indexes both lists. Being an ASSERT inside a helper,
// it leaves only this function, and the calling test carries on with its next case.
void expectInput(const std::vector<mv::InputEvent>& actual, const std::vector<Expected>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(actual[i].type, expected[i].type) << i;
        EXPECT_FLOAT_EQ(actual[i].pixel.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(actual[i].pixel.y, expected[i].y) << i;
        EXPECT_EQ(actual[i].key, expected[i].key) << i;
    }
}

TEST(ReplayInputMapperTest, ScriptEventsBecomeInputInDispatchOrder) {
    const mv::KeyCode none = mv::KeyCode::None;
    const mv::KeyCode back = mv::KeyCode::Back;
    struct Case {
        Kind kind;
        std::vector<Expected> input;
    };
    // Tap and back each expand to a press followed by its release, in that order. The kinds with
    // an empty list are not player input and must produce none.
    const std::vector<Case> cases = {
        {Kind::Tap, {{Type::TouchBegan, 12, 34, none}, {Type::TouchEnded, 12, 34, none}}},
        {Kind::Down, {{Type::TouchBegan, 12, 34, none}}},
        {Kind::Move, {{Type::TouchMoved, 12, 34, none}}},
        {Kind::Up, {{Type::TouchEnded, 12, 34, none}}},
        {Kind::Back, {{Type::KeyPressed, 0, 0, back}, {Type::KeyReleased, 0, 0, back}}},
        {Kind::Background, {}},
        {Kind::Foreground, {}},
        {Kind::Reward, {}},
        {Kind::Shot, {}},
        {Kind::Quit, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        // Each kind gets the position 12, 34, so the zeros expected for back prove that its key
        // events ignore the coordinates of the script event.
        expectInput(ReplayInputMapper::toInput({3, c.kind, 12, 34, "", 1}), c.input);
    }
}

TEST(ReplayInputMapperTest, PlayerInputBecomesScriptEvents) {
    struct Case {
        mv::InputEvent input;
        std::optional<Kind> kind;
    };
    auto make = [](Type type, mv::KeyCode key = mv::KeyCode::None) {
        mv::InputEvent e;
        e.type = type;
        e.pixel = mv::Vec2(7, 8);
        e.key = key;
        return e;
    };
    // A back press leaves no event and its release gives the single Back, because toInput turns
    // that one event into both press and release; recording the press as well would double it on
    // replay. A cancelled touch is recorded as an ordinary Up, which keeps downs and ups paired in
    // the script.
    const std::vector<Case> cases = {
        {make(Type::TouchBegan), Kind::Down},
        {make(Type::TouchMoved), Kind::Move},
        {make(Type::TouchEnded), Kind::Up},
        {make(Type::TouchCancelled), Kind::Up},
        {make(Type::KeyReleased, mv::KeyCode::Back), Kind::Back},
        {make(Type::KeyPressed, mv::KeyCode::Back), std::nullopt},
        {make(Type::KeyReleased, mv::KeyCode::None), std::nullopt},
        {make(Type::KeyReleased, mv::KeyCode::Enter), Kind::KeyUp},
        {make(Type::KeyPressed, mv::KeyCode::Left), Kind::KeyDown},
        {make(Type::KeyPressed, mv::KeyCode::Pause), Kind::KeyDown},
        // The guide's keys: help, and any other key, which closes it.
        {make(Type::KeyPressed, mv::KeyCode::Help), Kind::KeyDown},
        {make(Type::KeyReleased, mv::KeyCode::Other), Kind::KeyUp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.input.type));
        const auto event = ReplayInputMapper::fromInput(42, c.input);
        ASSERT_EQ(event.has_value(), c.kind.has_value());
        if (event) {
            EXPECT_EQ(event->kind, *c.kind);
            EXPECT_EQ(event->frame, 42u);
            const bool isKey = event->kind == Kind::KeyDown || event->kind == Kind::KeyUp;
            // For key events the file field carries the key's name, and for the other kinds
            // produced here it must stay empty.
            EXPECT_EQ(isKey, !event->file.empty());
            if (event->kind != Kind::Back && !isKey) {
                EXPECT_EQ(event->x, 7);
                EXPECT_EQ(event->y, 8);
            }
        }
    }
}

TEST(ReplayInputMapperTest, ARecordingReplaysTheSameInput) {
    mv::test::TempFolder dir;
    const std::string path = dir.file("recorded.txt");
    std::vector<mv::InputEvent> played;
    auto add = [&played](Type type, float x, float y, mv::KeyCode key = mv::KeyCode::None) {
        mv::InputEvent e;
        e.type = type;
        e.pixel = mv::Vec2(x, y);
        e.key = key;
        played.push_back(e);
    };
    add(Type::TouchBegan, 10.5f, 20);
    add(Type::TouchMoved, 11, 21);
    add(Type::TouchEnded, 12, 22);
    add(Type::KeyPressed, 0, 0, mv::KeyCode::Back);
    add(Type::KeyReleased, 0, 0, mv::KeyCode::Back);
    {
        InputRecorder recorder(path);
        ASSERT_TRUE(recorder.isOpen());
        for (size_t i = 0; i < played.size(); ++i) {
            // The index doubles as the frame number, so the five inputs land on frames 0 to 4.
            recorder.recordInput(i, played[i]);
        }
        recorder.recordEvent({9, Kind::Quit, 0, 0, "", 0});
    }
    std::string error;
    const auto script = ReplayScript::parse(dir.read("recorded.txt"), &error);
    ASSERT_TRUE(script.has_value()) << error;
    std::vector<mv::InputEvent> replayed;
    for (const ReplayEvent& event : script->events()) {
        for (const mv::InputEvent& input : ReplayInputMapper::toInput(event)) {
            replayed.push_back(input);
        }
    }
    // The counts match although the lines differ: down, move and up give one input each, the
    // single back line gives two, and quit gives none, which makes five.
    ASSERT_EQ(replayed.size(), played.size());
    for (size_t i = 0; i < played.size(); ++i) {
        EXPECT_EQ(replayed[i].type, played[i].type) << i;
        // Exact comparison, unlike expectInput: a position such as 10.5 has to survive being
        // written as text and read again without drifting.
        EXPECT_EQ(replayed[i].pixel.x, played[i].pixel.x) << i;
        EXPECT_EQ(replayed[i].pixel.y, played[i].pixel.y) << i;
        EXPECT_EQ(replayed[i].key, played[i].key) << i;
    }
    // The third event is the touch's end, recorded with index 2.
    EXPECT_EQ(script->events()[2].frame, 2u);
    EXPECT_EQ(script->lastFrame(), 9u);
}

TEST(ReplayInputMapperTest, RecorderReportsAnUnwritableFile) {
    // A file that cannot be created shows up through isOpen, so a caller has to ask before relying
    // on the recording.
    InputRecorder recorder("/nonexistent-folder/for/sure/rec.txt");
    EXPECT_FALSE(recorder.isOpen());
}

}  // namespace
}  // namespace morvanta::desktop
