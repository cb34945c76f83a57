// Resolving the files a map names relative to each other.

#include <gtest/gtest.h>

#include "tilemap/TmxPath.h"

namespace {

using mv::TmxPath;

// Joins made-up folders and relative paths, then cuts paths back to their folder, comparing plain
// strings so that no file has to exist.
TEST(TmxPathTest, Join) {
    struct Case {
        const char* folder;
        const char* relative;
        const char* joined;
    };
    // A ".." beyond the start of a relative folder is kept, so "sets" with "../../a.png" gives
    // "../a.png". Above "/" there is nothing to climb to and it is dropped.
    const Case cases[] = {
        {"", "a.png", "a.png"},
        {"maps", "a.png", "maps/a.png"},
        {"maps/sets", "../img/a.png", "maps/img/a.png"},
        {"sets", "../../a.png", "../a.png"},
        {"maps", "./x/./a.png", "maps/x/a.png"},
        {"maps", "/abs/a.png", "/abs/a.png"},
        {"/root/maps", "../a.tsx", "/root/a.tsx"},
        {"/", "../a.tsx", "/a.tsx"},
        {"a//b", "c", "a/b/c"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TmxPath::join(c.folder, c.relative), c.joined) << c.folder << " + " << c.relative;
    }
}

// A file directly under the root keeps "/" as its folder, since an empty folder would make later
// joins relative.
TEST(TmxPathTest, FolderOf) {
    EXPECT_EQ(TmxPath::folderOf("TileGameResources/TileMap_3.tmx"), "TileGameResources");
    EXPECT_EQ(TmxPath::folderOf("TileMap_3.tmx"), "");
    EXPECT_EQ(TmxPath::folderOf("/TileMap_3.tmx"), "/");
}

}  // namespace
