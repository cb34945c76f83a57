/*
 * Checks the asset search in its two steps: building an ordered list of candidate paths from plain
 * strings, then probing the disk for the first one that holds the level maps. The probe tests
 * build throwaway trees in a TempFolder, while the last one checks the real folder named by
 * MORVANTA_ASSETS_DIR, which the build has to define.
 */
#include "AssetLocator.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "TempFolder.h"

namespace morvanta::desktop {
namespace {

void makeAssets(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / "TileGameResources");
}

TEST(AssetLocatorTest, CandidatesGoFromTheExecutableToTheSourceTreeAndBuildParents) {
    // The parents dbg, build and p each add an assets path, nearest first, after the source tree.
    const auto candidates = AssetLocator::candidates("/p/build/dbg/desktop", "/src/assets");
    const std::vector<std::string> expected = {
        "/p/build/dbg/desktop/assets",
        "/p/build/dbg/share/morvanta/assets",
        "/p/build/dbg/share/games/morvanta",
        "/src/assets",
        "/p/build/dbg/assets",
        "/p/build/assets",
        "/p/assets",
    };
    EXPECT_EQ(candidates, expected);
    EXPECT_EQ(AssetLocator::candidates("", "/src/assets"), std::vector<std::string>{"/src/assets"});
    EXPECT_TRUE(AssetLocator::candidates("", "").empty());
}

TEST(AssetLocatorTest, FindsTheFirstFolderWithTheLevelMaps) {
    mv::test::TempFolder dir;
    const auto exe = dir.path() / "build" / "x" / "desktop";
    std::filesystem::create_directories(exe / "assets");  // no maps: not an assets folder
    makeAssets(dir.path() / "assets");
    const auto candidates = AssetLocator::candidates(exe.string(), "");
    EXPECT_EQ(AssetLocator::find(candidates), (dir.path() / "assets").string());
    // The same list now gives another answer, because the nearer folder qualifies and comes
    // earlier.
    makeAssets(exe / "assets");
    EXPECT_EQ(AssetLocator::find(candidates), (exe / "assets").string());
}

TEST(AssetLocatorTest, FindsNothingWhenNoFolderQualifies) {
    mv::test::TempFolder dir;
    // The second path exists but holds no TileGameResources, so existence alone is not enough.
    EXPECT_EQ(AssetLocator::find({dir.file("missing"), dir.path().string()}), "");
    EXPECT_EQ(AssetLocator::find({}), "");
}

TEST(AssetLocatorTest, TheSourceTreeAssetsQualify) {
    EXPECT_TRUE(AssetLocator::isAssetFolder(MORVANTA_ASSETS_DIR));
}

}  // namespace
}  // namespace morvanta::desktop
