/*
 * Checks that a window's size and full-screen flag survive a trip through window.json, and that a
 * load or save that fails explains itself in a string. Each test works in a TempFolder of its own
 * and hands that folder's path to WindowState. The round trip goes through save and load; the
 * malformed cases write the file directly, since save is not the way to produce them.
 */
#include "WindowState.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"

namespace morvanta::desktop {
namespace {

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream(path) << text;
}

TEST(WindowStateTest, ASavedStateLoadsBackAndNoFileGivesNothing) {
    mv::test::TempFolder dir;
    std::string problem;
    // No file is an ordinary state, not a fault: the result is empty and so is the problem text.
    // That is what tells it apart from an unusable file, which also gives no value but fills in
    // the text.
    EXPECT_FALSE(WindowState::load(dir.path().string(), &problem).has_value());
    EXPECT_EQ(problem, "");
    const WindowState state{1600, 900, true};
    ASSERT_TRUE(state.save(dir.path().string(), &problem)) << problem;
    EXPECT_EQ(WindowState::load(dir.path().string(), &problem), state);
    // A successful save must not leave its temporary name behind in the folder.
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
    // The size cases cover an absent, quoted, zero, fractional and huge number; 99999999999 is
    // more than a 32-bit integer can hold.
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
        EXPECT_NE(problem.find(dir.file("window.json") + ": "), std::string::npos) << problem;
        EXPECT_NE(problem.find(c.fault), std::string::npos) << problem;
    }
    // Without "fullscreen" the window is not full screen.
    writeFile(dir.file("window.json"), "{\"width\": 800, \"height\": 600}");
    // This load passes no string for the problem, so a null pointer has to be accepted here.
    EXPECT_EQ(WindowState::load(dir.path().string(), nullptr), (WindowState{800, 600, false}));
}

TEST(WindowStateTest, AFolderThatCannotBeWrittenIsReported) {
    mv::test::TempFolder dir;
    std::string problem;
    const std::string missing = dir.file("no/such/folder");
    // Saving does not create the parent folders: the path is absent, and the save has to fail and
    // say so.
    EXPECT_FALSE((WindowState{800, 600, false}).save(missing, &problem));
    EXPECT_NE(problem.find("cannot write"), std::string::npos) << problem;
}

}  // namespace
}  // namespace morvanta::desktop
