/*
 * Checks how file names are resolved against an ordered list of search folders and how failed
 * reads are reported. The fixture builds a small folder tree for each test and installs "extra"
 * ahead of "assets" in the static list that FileUtils keeps; the tests then ask for names relative
 * to that list. Since the list outlives a test, the former one is saved first and put back at the
 * end. The later tests use entries that exist but cannot be read as a file, where an empty result
 * and a fault text are expected.
 */
#include "system/FileUtils.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "Unprivileged.h"

namespace {

namespace fs = std::filesystem;

// Two search folders with one shared name and one name each.
class FileUtilsTest : public testing::Test {
  protected:
    void SetUp() override {
        _root = mv::test::TempFolder::make("mv_fileutils_");
        fs::create_directories(_root / "extra");
        fs::create_directories(_root / "assets" / "sub");
        write(_root / "extra" / "both.txt", "from extra");
        write(_root / "assets" / "both.txt", "from assets");
        write(_root / "assets" / "sub" / "only.txt", "only in assets");
        // The explicit length of 6 keeps the zero byte; built from the pointer alone, the string
        // would end after "a".
        write(_root / "assets" / "binary.bin", std::string("a\0b\r\n\xff", 6));
        // A folder whose name looks like a file's, so that resolving it shows the type of the
        // entry is checked and not just its presence.
        fs::create_directories(_root / "assets" / "folder.txt");
        // Has to be read before setSearchPaths replaces the list, or TearDown would restore the
        // test's own folders.
        _saved = mv::FileUtils::searchPaths();
        mv::FileUtils::setSearchPaths({(_root / "assets").string()});
        // Added second but placed in front, so "extra" wins for a shared name. With the trailing
        // slash the resolved path must still equal one joined with a single slash.
        mv::FileUtils::addSearchPathFront((_root / "extra").string() + "/");
    }
    void TearDown() override {
        mv::FileUtils::setSearchPaths(_saved);
        fs::remove_all(_root);
    }
    static void write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path _root;
    std::vector<std::string> _saved;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    ASSERT_EQ(mv::FileUtils::searchPaths().size(), 2u);
    EXPECT_EQ(mv::FileUtils::fullPathForFilename("both.txt"),
              (_root / "extra" / "both.txt").string());
    // "extra" has no such entry, so the search goes on to the second folder and keeps the "sub/"
    // part of the name.
    EXPECT_EQ(mv::FileUtils::fullPathForFilename("sub/only.txt"),
              (_root / "assets" / "sub" / "only.txt").string());
    EXPECT_EQ(mv::FileUtils::getStringFromFile("both.txt"), "from extra");
}

TEST_F(FileUtilsTest, MissingNamesAndFoldersResolveToNothing) {
    // In turn: an absent file, an empty name, a real folder in "assets", a folder with a file's
    // extension, and an absent absolute path.
    for (const std::string name : {"nothing.txt", "", "sub", "folder.txt", "/no/such/file"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(mv::FileUtils::fullPathForFilename(name), "");
        EXPECT_FALSE(mv::FileUtils::isFileExist(name));
        // getStringFromFile gives the same empty string for a missing and for an empty file; only
        // readFile, by its missing value, tells them apart.
        EXPECT_EQ(mv::FileUtils::getStringFromFile(name), "");
        EXPECT_FALSE(mv::FileUtils::readFile(name).has_value());
    }
}

TEST_F(FileUtilsTest, AbsoluteNamesAreUsedAsTheyAre) {
    const std::string absolute = (_root / "assets" / "both.txt").string();
    EXPECT_EQ(mv::FileUtils::fullPathForFilename(absolute), absolute);
    // The relative name would give "from extra", so this content shows that an absolute name
    // bypasses the search order.
    EXPECT_EQ(mv::FileUtils::getStringFromFile(absolute), "from assets");
}

TEST_F(FileUtilsTest, ReadsAreBinarySafe) {
    const std::string expected("a\0b\r\n\xff", 6);
    EXPECT_EQ(mv::FileUtils::readFile("binary.bin"), expected);
    EXPECT_EQ(mv::FileUtils::getStringFromFile("binary.bin"), expected);
}

TEST_F(FileUtilsTest, EmptyFileReadsAsEmptyContentNotAsFailure) {
    write(_root / "assets" / "empty.txt", "");
    EXPECT_TRUE(mv::FileUtils::isFileExist("empty.txt"));
    // An optional without a value is unequal to any string, so this passes only if a value is
    // present and empty.
    EXPECT_EQ(mv::FileUtils::readFile("empty.txt"), std::string());
}

}  // namespace

namespace {

// A file that exists but whose read fails: every read of it must report the
// failure instead of throwing, and name the file.
TEST_F(FileUtilsTest, ReadErrorsAreReportedNotThrown) {
    std::string fault;
    std::optional<std::string> content;
    // On Linux this file can be opened, but reading from its start fails because nothing is mapped
    // at address 0. The fault therefore arises in the read and not in the open.
    EXPECT_NO_THROW(content = mv::FileUtils::readFile("/proc/self/mem", &fault));
    EXPECT_FALSE(content.has_value());
    EXPECT_NE(fault.find("/proc/self/mem"), std::string::npos) << fault;
    EXPECT_NE(fault.find("cannot be read"), std::string::npos) << fault;
    EXPECT_NO_THROW(EXPECT_EQ(mv::FileUtils::getStringFromFile("/proc/self/mem"), ""));
}

// In the front search folder a folder, a symbolic link loop or a dangling link
// stands where a file of the same name is in the back folder: the front entry
// decides, and is reported, instead of the back file being used silently.
TEST_F(FileUtilsTest, AnEntryThatIsNoFileIsReportedNotSkipped) {
    const fs::path extra = _root / "extra";
    fs::create_directories(extra / "folder.map");
    // The link's target is the link itself, so following it never ends at a file.
    fs::create_symlink(extra / "loop.map", extra / "loop.map");
    // "nowhere" is never created, which leaves this link without a target.
    fs::create_symlink(extra / "nowhere", extra / "dangling.map");
    const struct {
        const char* name;
        const char* fault;
    } cases[] = {{"folder.map", "is a folder, not a file"},
                 {"loop.map", "cannot be followed"},
                 {"dangling.map", "symbolic link to nothing"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A readable file goes into the back folder under the same name; a search that skipped the
        // front entry would find it and fail the checks below.
        write(_root / "assets" / c.name, "the built-in file");
        std::string fault;
        EXPECT_EQ(mv::FileUtils::fullPathForFilename(c.name, fault), "");
        EXPECT_NE(fault.find((extra / c.name).string()), std::string::npos) << fault;
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        // Emptied so that the text left by fullPathForFilename cannot satisfy the check on
        // readFile.
        fault.clear();
        EXPECT_FALSE(mv::FileUtils::readFile(c.name, &fault).has_value());
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
    }
    std::string fault;
    EXPECT_EQ(mv::FileUtils::fullPathForFilename("nothing.txt", fault), "");
    EXPECT_EQ(fault, "nothing.txt: not found in the asset folders");
}

// A file the player's user may not read, met as that user would meet it.
TEST_F(FileUtilsTest, AFileWithoutReadPermissionIsReportedToAnUnprivilegedUser) {
    const fs::path locked = _root / "assets" / "locked.txt";
    write(locked, "secret");
    fs::permissions(locked, fs::perms::none);
    // Another user needs read and execute rights on the root folder to get as far as the locked
    // file; otherwise the folder and not the file would cause the error.
    fs::permissions(_root, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
    // Root ignores the permission bits, so the read has to run without its rights for the refusal
    // to occur.
    mv::test::runUnprivileged([] {
        std::string fault;
        EXPECT_FALSE(mv::FileUtils::readFile("locked.txt", &fault).has_value());
        EXPECT_NE(fault.find("locked.txt: cannot be opened (Permission denied)"), std::string::npos)
            << fault;
    });
}

}  // namespace
