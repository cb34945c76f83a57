/*
 * Checks the replay script language: text is parsed into a list of events, each with its frame,
 * kind, arguments and line number, and format writes an event back as a line. Besides the form of
 * single lines, the parser checks the script as a sequence, so frames may not go back, and
 * touches, keys and the background state must pair up sensibly, with nothing after a quit. A
 * refusal yields no script and one exact message. Whether touches fit the window is a separate
 * step, checkInside, since parsing is not told the window's size.
 */
#include "ReplayScript.h"

#include <gtest/gtest.h>

namespace morvanta::desktop {
namespace {

using Kind = ReplayEvent::Kind;

// On a refusal the message is recorded as a failure and an empty script is returned, so tests that
// index the events check their number first or compare the whole list.
ReplayScript parseOk(const std::string& text) {
    std::string error;
    auto script = ReplayScript::parse(text, &error);
    EXPECT_TRUE(script.has_value()) << error;
    return script.value_or(ReplayScript{});
}

TEST(ReplayScriptTest, ReadsEveryKindOfLine) {
    const ReplayScript script = parseOk(
        "0 tap 10 20\n"
        "1 down 1.5 2.25\n"
        "1 move 3 4\n"
        "2 up 5 6\n"
        "3 back\n"
        "4 background\n"
        "5 foreground\n"
        "6 reward\n"
        "7 shot out/frame 7.png\n"
        "8 quit\n");
    // The last number in each row is the line the event came from, counted from 1. Kinds without
    // coordinates carry zeros, and the file name of a shot keeps its inner space.
    const std::vector<ReplayEvent> expected = {
        {0, Kind::Tap, 10, 20, "", 1},
        {1, Kind::Down, 1.5, 2.25, "", 2},
        {1, Kind::Move, 3, 4, "", 3},
        {2, Kind::Up, 5, 6, "", 4},
        {3, Kind::Back, 0, 0, "", 5},
        {4, Kind::Background, 0, 0, "", 6},
        {5, Kind::Foreground, 0, 0, "", 7},
        {6, Kind::Reward, 0, 0, "", 8},
        {7, Kind::Shot, 0, 0, "out/frame 7.png", 9},
        {8, Kind::Quit, 0, 0, "", 10},
    };
    EXPECT_EQ(script.events(), expected);
    EXPECT_EQ(script.lastFrame(), 8u);
}

TEST(ReplayScriptTest, SkipsCommentsBlankLinesAndExtraSpace) {
    const ReplayScript script = parseOk(
        "# a whole-line comment\n"
        "\n"
        "   \t \n"
        "  30   tap\t100   200   # trailing comment\r\n"
        "40 quit#no space before the comment\n");
    ASSERT_EQ(script.events().size(), 2u);
    EXPECT_EQ(script.events()[0], (ReplayEvent{30, Kind::Tap, 100, 200, "", 4}));
    EXPECT_EQ(script.events()[1], (ReplayEvent{40, Kind::Quit, 0, 0, "", 5}));
}

TEST(ReplayScriptTest, TheLastFrameOfADayIsAccepted) {
    std::string error;
    // The limit is 24 hours x 3600 seconds x 60 frames = 5184000, and it is inclusive; 5184001 is
    // refused further down.
    const auto script = ReplayScript::parse("5184000 quit\n", &error);
    ASSERT_TRUE(script.has_value()) << error;
    EXPECT_EQ(script->lastFrame(), ReplayScript::kMaxFrame);
}

TEST(ReplayScriptTest, ManyEventsMayShareAFrame) {
    const ReplayScript script = parseOk("5 tap 1 1\n5 tap 2 2\n5 shot a.png\n");
    EXPECT_EQ(script.events().size(), 3u);
    EXPECT_EQ(script.lastFrame(), 5u);
}

struct BadCase {
    const char* text;
    const char* message;  // the whole expected message, line number included
};

TEST(ReplayScriptTest, RefusesEveryBadLineWithItsNumber) {
    // Two rows of large frame numbers differ on purpose: 99999999999999999999 does not fit in 64
    // bits and is reported as no frame number, while 1000000000000 does fit and is reported as
    // past the limit. The rows from "5 back" on hold lines that are mostly well formed alone and
    // wrong only after what came before, so their messages often point to the earlier line too.
    const std::vector<BadCase> cases = {
        {"tap 1 2\n", "line 1: expected a frame number (a whole number from 0), got 'tap'"},
        {"# c\n-1 tap 1 2\n", "line 2: expected a frame number (a whole number from 0), got '-1'"},
        {"1.5 back\n", "line 1: expected a frame number (a whole number from 0), got '1.5'"},
        {"99999999999999999999 back\n",
         "line 1: expected a frame number (a whole number from 0), got '99999999999999999999'"},
        // A day of frames at most: a line at frame 10^12 would run for years.
        {"0 back\n1000000000000 quit\n",
         "line 2: frame 1000000000000 is past 5184000, the last frame of a 24-hour session at 60 "
         "frames a second"},
        {"5184001 quit\n",
         "line 1: frame 5184001 is past 5184000, the last frame of a 24-hour session at 60 frames "
         "a second"},
        {"0 back\n7\n",
         "line 2: missing event after the frame number (one of tap, down, move, "
         "up, back, background, foreground, reward, shot, quit, key)"},
        {"3 jump\n",
         "line 1: unknown event 'jump' (expected one of tap, down, move, up, back, "
         "background, foreground, reward, shot, quit, key)"},
        {"3 TAP 1 2\n",
         "line 1: unknown event 'TAP' (expected one of tap, down, move, up, back, "
         "background, foreground, reward, shot, quit, key)"},
        {"0 tap 1\n", "line 1: tap needs two coordinates X Y"},
        {"0 tap\n", "line 1: tap needs two coordinates X Y"},
        {"0 tap 1 2 3\n", "line 1: tap needs two coordinates X Y"},
        {"0 down x 2\n", "line 1: down needs non-negative numbers as X Y, got 'x 2'"},
        {"0 tap -1 2\n", "line 1: tap needs non-negative numbers as X Y, got '-1 2'"},
        {"0 tap 1 nan\n", "line 1: tap needs non-negative numbers as X Y, got '1 nan'"},
        {"0 tap 1 inf\n", "line 1: tap needs non-negative numbers as X Y, got '1 inf'"},
        {"0 back now\n", "line 1: back takes no arguments, got 'now'"},
        {"0 quit 1\n", "line 1: quit takes no arguments, got '1'"},
        {"0 reward 5\n", "line 1: reward takes no arguments, got '5'"},
        {"0 shot\n", "line 1: shot needs a file name ending in .png"},
        {"0 shot a.jpg\n", "line 1: shot needs a file name ending in .png, got 'a.jpg'"},
        {"0 shot .png\n", "line 1: shot needs a file name ending in .png, got '.png'"},
        {"5 back\n4 back\n", "line 2: frame 4 comes after frame 5; frames must not decrease"},
        {"0 down 1 1\n1 tap 2 2\n", "line 2: tap while the touch from line 1 is still down"},
        {"0 down 1 1\n1 down 2 2\n", "line 2: down while the touch from line 1 is still down"},
        {"0 up 1 1\n", "line 1: up without a touch down"},
        {"0 tap 1 1\n0 move 1 1\n", "line 2: move without a touch down"},
        {"0 background\n1 background\n",
         "line 2: background while already in the background since line 1"},
        {"0 foreground\n", "line 1: foreground without a background before it"},
        {"0 quit\n0 back\n", "line 2: nothing may follow the quit on line 1"},
        {"0 quit\n9 shot a.png\n", "line 2: nothing may follow the quit on line 1"},
        {"0 key\n", "line 1: key needs a key name and down or up, e.g. 'key Left down'"},
        {"0 key Left\n", "line 1: key needs a key name and down or up, e.g. 'key Left down'"},
        {"0 key Left press\n", "line 1: key needs a key name and down or up, e.g. 'key Left down'"},
        {"0 key Left down now\n",
         "line 1: key needs a key name and down or up, e.g. 'key Left down'"},
        {"0 key Lefty down\n",
         "line 1: key 'Lefty' is not a key name (such as Left, W, Return, Escape, F11, "
         "Alt+Return)"},
        {"0 key Alt+ down\n",
         "line 1: key 'Alt+' is not a key name (such as Left, W, Return, Escape, F11, "
         "Alt+Return)"},
        {"0 key W down\n1 key W down\n", "line 2: key W down while it is down since line 1"},
        {"0 key W down\n1 key W up\n2 key W up\n", "line 3: key W up without it down"},
        {"", "the script has no events"},
        {"# only\n\n# comments\n", "the script has no events"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_FALSE(ReplayScript::parse(c.text, &error).has_value());
        // The full text is compared, so rewording a parser message, or adding a new event to the
        // list it prints, means updating these rows as well.
        EXPECT_EQ(error, c.message);
    }
}

// A huge or binary argument is echoed as its first 200 characters, with
// control characters shown as '?'.
TEST(ReplayScriptTest, ABadArgumentIsEchoedShortAndPrintable) {
    // Each row but the last puts the long word in a different place of a line, since each of those
    // messages quotes its input separately. The last row has an escape and a bell character: both
    // become '?', while the printable "[2J" between them stays.
    const std::string huge(100000, 'x');
    const std::string shown = std::string(200, 'x') + "... (100000 characters)";
    const std::vector<std::pair<std::string, std::string>> cases = {
        {huge + " back\n",
         "line 1: expected a frame number (a whole number from 0), got '" + shown + "'"},
        {"0 " + huge + "\n",
         "line 1: unknown event '" + shown +
             "' (expected one of tap, down, "
             "move, up, back, background, foreground, reward, shot, quit, key)"},
        {"0 key " + huge + " down\n",
         "line 1: key '" + shown +
             "' is not a key name (such as Left, W, Return, Escape, F11, Alt+Return)"},
        {"0 back " + huge + "\n", "line 1: back takes no arguments, got '" + shown + "'"},
        {"0 tap 1 " + huge + "\n",
         "line 1: tap needs non-negative numbers as X Y, got '1 " + shown + "'"},
        {"0 shot " + huge + "\n",
         "line 1: shot needs a file name ending in .png, got '" + shown + "'"},
        {"0 back \x1b[2J\x07\n", "line 1: back takes no arguments, got '?[2J?'"},
    };
    for (const auto& [text, message] : cases) {
        std::string error;
        EXPECT_FALSE(ReplayScript::parse(text, &error).has_value());
        EXPECT_EQ(error, message);
    }
}

TEST(ReplayScriptTest, AnArgumentIsNeverCutInsideACharacter) {
    // 199 ASCII characters, then a two-byte letter across the cut.
    const std::string word = std::string(199, 'a') + "\xC3\xA9" + std::string(50, 'b');
    std::string error;
    EXPECT_FALSE(ReplayScript::parse("0 " + word + "\n", &error).has_value());
    // A cut after 200 bytes would split the two-byte letter that fills bytes 200 and 201, so the
    // echo stops at 199. The reported length counts bytes, not letters: 199 + 2 + 50 = 251.
    EXPECT_NE(error.find("'" + std::string(199, 'a') + "... (251 characters)'"), std::string::npos)
        << error;
}

TEST(ReplayScriptTest, RefusesWithoutAnErrorPointer) {
    // A lone "x" is no frame number, and the refusal must not need somewhere to put its message.
    EXPECT_FALSE(ReplayScript::parse("x", nullptr).has_value());
}

TEST(ReplayScriptTest, FormatIsReadBackUnchanged) {
    // The list has to be a valid script itself, or the parser would refuse it: the down comes
    // before its move and up, the background before the foreground, and the quit last. The awkward
    // values are 0.1, which has no exact binary form and must still come back equal, the file name
    // with a space and the key name with a '+'.
    const std::vector<ReplayEvent> events = {
        {0, Kind::Down, 0.1, 719.75, "", 0},
        {0, Kind::Move, 12, 13, "", 0},
        {1, Kind::Up, 1279, 0, "", 0},
        {2, Kind::Tap, 3, 4, "", 0},
        {2, Kind::Back, 0, 0, "", 0},
        {3, Kind::Background, 0, 0, "", 0},
        {4, Kind::Foreground, 0, 0, "", 0},
        {5, Kind::Reward, 0, 0, "", 0},
        {6, Kind::Shot, 0, 0, "a b.png", 0},
        {7, Kind::KeyDown, 0, 0, "Alt+Return", 0},
        {7, Kind::KeyUp, 0, 0, "Alt+Return", 0},
        {8, Kind::Quit, 0, 0, "", 0},
    };
    std::string text;
    for (const ReplayEvent& event : events) {
        text += ReplayScript::format(event) + "\n";
    }
    const ReplayScript script = parseOk(text);
    ASSERT_EQ(script.events().size(), events.size());
    for (size_t i = 0; i < events.size(); ++i) {
        ReplayEvent expected = events[i];
        // Format does not write the line number, so the events start with 0 there; one event per
        // line gives event i the line i + 1 after parsing.
        expected.line = static_cast<int>(i + 1);
        EXPECT_EQ(script.events()[i], expected) << text;
    }
    // The round trip alone would accept any notation that the parser understands, so two lines are
    // also fixed as text: whole coordinates are written without decimals, and the direction of a
    // key comes last.
    EXPECT_EQ(ReplayScript::format(events[2]), "1 up 1279 0");
    EXPECT_EQ(ReplayScript::format(events[10]), "7 key Alt+Return up");
}

TEST(ReplayScriptTest, ReadsKeyLinesWithSdlKeyNames) {
    // Left and W are held down together, which shows that each key is paired with its own release
    // and that one being down does not block another.
    const ReplayScript script = parseOk(
        "0 key Left down\n"
        "0 key W down\n"
        "2 key Left up\n"
        "3 key W up\n"
        "3 key F11 down\n"
        "4 key F11 up\n");
    const std::vector<ReplayEvent> expected = {
        {0, Kind::KeyDown, 0, 0, "Left", 1}, {0, Kind::KeyDown, 0, 0, "W", 2},
        {2, Kind::KeyUp, 0, 0, "Left", 3},   {3, Kind::KeyUp, 0, 0, "W", 4},
        {3, Kind::KeyDown, 0, 0, "F11", 5},  {4, Kind::KeyUp, 0, 0, "F11", 6},
    };
    EXPECT_EQ(script.events(), expected);
    // A key still down at the end is fine: the program ends with it held.
    EXPECT_TRUE(ReplayScript::parse("0 key Space down\n", nullptr).has_value());
}

TEST(ReplayScriptTest, ChecksThatTouchesLieInsideTheWindow) {
    // The tap at 99, 49 is the last pixel of a 100x50 window, as positions count from 0. Narrowing
    // the window to 99 leaves x values 0 to 98, so that tap falls outside while the one at 0, 0
    // still fits.
    const ReplayScript script = parseOk("0 tap 0 0\n1 tap 99 49\n2 shot a.png\n");
    std::string error;
    EXPECT_TRUE(script.checkInside(100, 50, &error)) << error;
    EXPECT_FALSE(script.checkInside(99, 50, &error));
    EXPECT_EQ(error, "line 2: tap at 99 49 lies outside the 99x50 window");
    EXPECT_FALSE(parseOk("\n0 down 5 50\n").checkInside(100, 50, &error));
    EXPECT_EQ(error, "line 2: down at 5 50 lies outside the 100x50 window");
}

}  // namespace
}  // namespace morvanta::desktop
