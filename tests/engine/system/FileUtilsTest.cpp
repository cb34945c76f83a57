#include "system/FileUtils.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Two search folders with one shared name and one name each.
class FileUtilsTest : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "mv_fileutils_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        fs::create_directories(root_ / "extra");
        fs::create_directories(root_ / "assets" / "sub");
        write(root_ / "extra" / "both.txt", "from extra");
        write(root_ / "assets" / "both.txt", "from assets");
        write(root_ / "assets" / "sub" / "only.txt", "only in assets");
        write(root_ / "assets" / "binary.bin", std::string("a\0b\r\n\xff", 6));
        fs::create_directories(root_ / "assets" / "folder.txt");
        saved_ = mv::FileUtils::searchPaths();
        mv::FileUtils::setSearchPaths({(root_ / "assets").string()});
        mv::FileUtils::addSearchPathFront((root_ / "extra").string() + "/");
    }
    void TearDown() override {
        mv::FileUtils::setSearchPaths(saved_);
        fs::remove_all(root_);
    }
    static void write(const fs::path& path, const std::string& text) {
        std::ofstream(path, std::ios::binary) << text;
    }

    fs::path root_;
    std::vector<std::string> saved_;
};

TEST_F(FileUtilsTest, SearchPathsAreTriedInOrder) {
    ASSERT_EQ(mv::FileUtils::searchPaths().size(), 2u);
    EXPECT_EQ(mv::FileUtils::fullPathForFilename("both.txt"),
              (root_ / "extra" / "both.txt").string());
    EXPECT_EQ(mv::FileUtils::fullPathForFilename("sub/only.txt"),
              (root_ / "assets" / "sub" / "only.txt").string());
    EXPECT_EQ(mv::FileUtils::getStringFromFile("both.txt"), "from extra");
}

TEST_F(FileUtilsTest, MissingNamesAndFoldersResolveToNothing) {
    for (const std::string name : {"nothing.txt", "", "sub", "folder.txt", "/no/such/file"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(mv::FileUtils::fullPathForFilename(name), "");
        EXPECT_FALSE(mv::FileUtils::isFileExist(name));
        EXPECT_EQ(mv::FileUtils::getStringFromFile(name), "");
        EXPECT_FALSE(mv::FileUtils::readFile(name).has_value());
    }
}

TEST_F(FileUtilsTest, AbsoluteNamesAreUsedAsTheyAre) {
    const std::string absolute = (root_ / "assets" / "both.txt").string();
    EXPECT_EQ(mv::FileUtils::fullPathForFilename(absolute), absolute);
    EXPECT_EQ(mv::FileUtils::getStringFromFile(absolute), "from assets");
}

TEST_F(FileUtilsTest, ReadsAreBinarySafe) {
    const std::string expected("a\0b\r\n\xff", 6);
    EXPECT_EQ(mv::FileUtils::readFile("binary.bin"), expected);
    EXPECT_EQ(mv::FileUtils::getStringFromFile("binary.bin"), expected);
}

TEST_F(FileUtilsTest, EmptyFileReadsAsEmptyContentNotAsFailure) {
    write(root_ / "assets" / "empty.txt", "");
    EXPECT_TRUE(mv::FileUtils::isFileExist("empty.txt"));
    EXPECT_EQ(mv::FileUtils::readFile("empty.txt"), std::string());
}

}  // namespace
