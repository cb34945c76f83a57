// The test helpers' temporary folders: made fresh, or the test fails loudly
// (never a fall-back to the shared temporary folder that is then deleted).

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include "EngineTestHarness.h"
#include "HeadlessEngine.h"
#include "TempFolder.h"

namespace {

/// Points TMPDIR at a folder for the life of the object.
class TempDirectoryOverride {
  public:
    explicit TempDirectoryOverride(const char* folder) {
        if (const char* old = std::getenv("TMPDIR"))
            _old = old;
        setenv("TMPDIR", folder, 1);
    }
    ~TempDirectoryOverride() {
        if (_old)
            setenv("TMPDIR", _old->c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
    TempDirectoryOverride(const TempDirectoryOverride&) = delete;
    TempDirectoryOverride& operator=(const TempDirectoryOverride&) = delete;

  private:
    std::optional<std::string> _old;
};

TEST(TempFolderTest, MakesAFreshEmptyFolderEachTime) {
    const auto first = mv::test::TempFolder::make("morvanta-maker-");
    const auto second = mv::test::TempFolder::make("morvanta-maker-");
    EXPECT_NE(first, second);
    EXPECT_TRUE(std::filesystem::is_empty(first));
    EXPECT_EQ(first.parent_path(), std::filesystem::temp_directory_path());
    std::filesystem::remove_all(first);
    std::filesystem::remove_all(second);
}

// /proc is a folder in which nobody, not even root, can make a folder.
TEST(TempFolderTest, AFolderThatCannotBeMadeFailsLoudly) {
    TempDirectoryOverride tmp("/proc");
    try {
        mv::test::TempFolder::make("morvanta-maker-");
        ADD_FAILURE() << "a folder was made under /proc";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/proc/morvanta-maker-XXXXXX: "), std::string::npos)
            << "the message names the pattern: " << e.what();
    }
    try {
        mv::test::EngineTestHarness harness;
        ADD_FAILURE() << "the harness ran in " << harness.dataFolder();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/proc/morvanta-test-"), std::string::npos)
            << e.what();
    }
    mv::test::HeadlessEngine::Options options;
    options.folderPrefix = "morvanta-tool-";
    try {
        mv::test::HeadlessEngine engine(std::move(options));
        ADD_FAILURE() << "the engine ran in " << engine.dataFolder();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("/proc/morvanta-tool-"), std::string::npos)
            << e.what();
    }
}

// The folder goes with everything in it, even files and folders a test made
// unreadable and unwritable (the permission tests do).
TEST(TempFolderTest, RemovesItsFolderWithEverythingInIt) {
    std::filesystem::path kept;
    {
        mv::test::TempFolder folder("morvanta-kit-");
        kept = folder.path();
        EXPECT_EQ(folder.write("deep/er/note.txt", "hello"), folder.file("deep/er/note.txt"));
        EXPECT_EQ(folder.read("deep/er/note.txt"), "hello");
        EXPECT_TRUE(folder.exists("deep/er"));
        EXPECT_EQ(folder.read("missing.txt"), "");
        std::filesystem::permissions(folder.path() / "deep", std::filesystem::perms::none);
        std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_read);
    }
    EXPECT_FALSE(std::filesystem::exists(kept));
}

}  // namespace
