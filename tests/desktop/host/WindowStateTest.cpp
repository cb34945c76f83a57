/*
 * Checks how a window's size and full-screen flag are saved to window.json, loaded back and
 * limited before use. Loading has three outcomes: a state, nothing with an empty problem when
 * there is no file, or nothing with a problem text when the file is unusable. Many files are
 * written by hand, to reach contents that a normal save does not produce. The last test goes
 * through WindowKeeper::applyRemembered, which carries the stored values into HostOptions.
 */
#include "WindowState.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

#include "WindowKeeper.h"

#include "TempFolder.h"

namespace morvanta::desktop {
namespace {

void writeFile(const std::string& path, const std::string& text) {
    // The unnamed stream is destroyed at the end of the statement, so the text is flushed and the
    // file closed before the function returns. Older content is replaced.
    std::ofstream(path) << text;
}

TEST(WindowStateTest, ASavedStateLoadsBackAndNoFileGivesNothing) {
    mv::test::TempFolder dir;
    std::string problem;
    EXPECT_FALSE(WindowState::load(dir.path().string(), &problem).has_value());
    // A first start without a file is normal, so it must not leave a message.
    EXPECT_EQ(problem, "");
    const WindowState state{1600, 900, true};
    ASSERT_TRUE(state.save(dir.path().string(), &problem)) << problem;
    EXPECT_EQ(WindowState::load(dir.path().string(), &problem), state);
    // A successful save leaves no temporary file beside window.json.
    EXPECT_FALSE(std::filesystem::exists(dir.file("window.json.tmp")));
    // Saving again replaces the file.
    const WindowState smaller{640, 360, false};
    ASSERT_TRUE(smaller.save(dir.path().string(), &problem));
    EXPECT_EQ(WindowState::load(dir.path().string(), &problem), smaller);
}

TEST(WindowStateTest, AFileThatCannotBeUsedIsNamedWithItsFault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // Most rows break one rule each. The array is valid JSON but no object, 800.5 is no whole
    // number, and 99999999999 is beyond a 32-bit int (at most 2147483647), so it must be refused
    // and not wrapped to some other width.
    const Case cases[] = {
        {"", "is not a JSON object"},
        {"[800, 600]", "is not a JSON object"},
        {"{\"width\": 800", "is not a JSON object"},
        {"{\"width\": 800}", "needs \"width\" and \"height\""},
        {"{\"width\": \"800\", \"height\": 600}", "needs \"width\" and \"height\""},
        {"{\"width\": 0, \"height\": 600}", "needs \"width\" and \"height\""},
        {"{\"width\": 800.5, \"height\": 600}", "needs \"width\" and \"height\""},
        {"{\"width\": 99999999999, \"height\": 600}", "needs \"width\" and \"height\""},
        {"{\"width\": 800, \"height\": 600, \"fullscreen\": 1}", "\"fullscreen\" must be"},
    };
    mv::test::TempFolder dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        writeFile(dir.file("window.json"), c.text);
        std::string problem;
        EXPECT_FALSE(WindowState::load(dir.path().string(), &problem).has_value());
        // The message has to carry the file's full path, so the user can find the file to mend or
        // delete.
        EXPECT_NE(problem.find(dir.file("window.json") + ": "), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.fault), std::string::npos) << problem;
    }
    // Without "fullscreen" the window is not full screen.
    writeFile(dir.file("window.json"), "{\"width\": 800, \"height\": 600}");
    // Also shows that a caller who does not want the message may pass a null pointer.
    EXPECT_EQ(WindowState::load(dir.path().string(), nullptr), (WindowState{800, 600, false}));
}

TEST(WindowStateTest, AFolderThatCannotBeWrittenIsReported) {
    mv::test::TempFolder dir;
    std::string problem;
    // Save does not create missing parent folders; it returns false and says so.
    const std::string missing = dir.file("no/such/folder");
    EXPECT_FALSE((WindowState{800, 600, false}).save(missing, &problem));
    EXPECT_NE(problem.find("cannot write"), std::string::npos) << problem;
}

}  // namespace
}  // namespace morvanta::desktop

namespace morvanta::desktop {
namespace {

// window.json is read within a few KB whatever stands there: a device that
// never ends, or a file of a gigabyte (sparse: it takes no disk).
TEST(WindowStateTest, ReadingIsBoundedAndTheRefusalNamesTheLimit) {
    mv::test::TempFolder dir;
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* fault;
    };
    const std::vector<Case> cases = {
        {"endless device",
         [](const std::string& path) { std::filesystem::create_symlink("/dev/zero", path); },
         "is a device, not a regular file"},
        {"a gigabyte",
         [](const std::string& path) {
             // Starts with a valid state, so the size alone can be the reason for refusing it.
             writeFile(path, "{\"width\": 800, \"height\": 600}");
             // Grows the file to 2^30 = 1073741824 bytes without writing them.
             std::filesystem::resize_file(path, std::uintmax_t{1} << 30);
         },
         "is larger than 4 KiB, the most it may hold"},
        {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         "is a pipe, not a regular file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = dir.file("window.json");
        // Removes the entry of the case before, and for a symlink only the link itself. Without
        // this the next writeFile would write through the link into the device, and mkfifo would
        // fail on an existing path.
        std::filesystem::remove(path);
        c.make(path);
        std::string problem;
        // Merely opening a pipe for reading can block when nobody writes, so the kind of file has
        // to be recognised without waiting for data.
        EXPECT_FALSE(WindowState::load(dir.path().string(), &problem).has_value());
        EXPECT_EQ(problem, path + ": " + c.fault + "; the default window is used");
    }
}

// A remembered window never comes back larger than the display can show, nor
// too small to play in.
TEST(WindowStateTest, TheRememberedWindowIsClampedToTheUsableArea) {
    struct Case {
        WindowState stored;
        // Empty when the usable area is unknown; the stored size is then taken as it is.
        std::optional<WindowKeeper::Area> usable;
        int width;
        int height;
    };
    // Each side is limited on its own: 2000x100 in an area of 1366x728 has its width cut to 1366
    // and its height raised to kMinHeight. The area has the last word, so 800x600 in 300x200
    // becomes 300x200, whatever the minimum is.
    const Case cases[] = {
        {{16384, 16384, false}, WindowKeeper::Area{1920, 1040}, 1920, 1040},
        {{1280, 720, true}, WindowKeeper::Area{1920, 1040}, 1280, 720},
        {{1, 1, false},
         WindowKeeper::Area{1920, 1040},
         WindowState::kMinWidth,
         WindowState::kMinHeight},
        {{2000, 100, false}, WindowKeeper::Area{1366, 728}, 1366, WindowState::kMinHeight},
        {{800, 600, false}, WindowKeeper::Area{300, 200}, 300, 200},
        {{16384, 16384, false}, std::nullopt, 16384, 16384},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored.width) + "x" + std::to_string(c.stored.height));
        mv::test::TempFolder dir;
        std::string problem;
        // Save accepts even 1x1 and 16384x16384, so the limits are applied when the state is used,
        // not when it is stored.
        ASSERT_TRUE(c.stored.save(dir.path().string(), &problem)) << problem;
        HostOptions options;
        std::ostringstream errors;
        WindowKeeper::applyRemembered(options, dir.path().string(), errors, c.usable);
        EXPECT_EQ(options.width, c.width);
        EXPECT_EQ(options.height, c.height);
        EXPECT_EQ(options.fullscreen, c.stored.fullscreen);
        // Adjusting the size is not an error and must leave no message.
        EXPECT_EQ(errors.str(), "");
    }
}

}  // namespace
}  // namespace morvanta::desktop
