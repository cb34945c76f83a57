// The level's atlas: every picture the game names that the atlas holds is
// found at a rectangle with exactly the file's pixels, the atlas names no
// picture the game does not use, and a picture put in front of the assets
// (a designer's folder) is drawn from its own file.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>

#include "AssetList.h"
#include "TempFolder.h"
#include "core/render/TextureAtlas.h"
#include "system/FileUtils.h"

using morvanta::tools::AssetKind;
using morvanta::tools::AssetList;

namespace {

const std::filesystem::path kAssets = MORVANTA_ASSETS_DIR;

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

/// The picture as RGBA8 pixels, or null.
Surface rgba(const std::filesystem::path& file) {
    Surface decoded(IMG_Load(file.string().c_str()));
    if (!decoded)
        return nullptr;
    return Surface(SDL_ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
}

/// The first differing pixel of `picture` and the rectangle of `atlas` at (x, y), or "".
std::string difference(const SDL_Surface* picture, const SDL_Surface* atlas, int x, int y) {
    if (x < 0 || y < 0 || x + picture->w > atlas->w || y + picture->h > atlas->h)
        return "the rectangle leaves the atlas";
    for (int row = 0; row < picture->h; ++row) {
        const auto* want = static_cast<const uint8_t*>(picture->pixels) + row * picture->pitch;
        const auto* got =
            static_cast<const uint8_t*>(atlas->pixels) + (y + row) * atlas->pitch + 4 * x;
        if (std::memcmp(want, got, static_cast<size_t>(picture->w) * 4) != 0)
            return "row " + std::to_string(row) + " differs";
    }
    return "";
}

class Atlas : public ::testing::Test {
  protected:
    void SetUp() override {
        mv::FileUtils::setSearchPaths({kAssets.string()});
        mv::TextureAtlas::shared().reset();
    }
    void TearDown() override {
        mv::FileUtils::setSearchPaths({});
        mv::TextureAtlas::shared().reset();
    }
};

}  // namespace

TEST_F(Atlas, EveryPictureItHoldsHasTheFilesExactPixelsAtItsRectangle) {
    std::set<std::string> images;
    for (const auto& entry : AssetList::all())
        if (entry.kind == AssetKind::Image)
            images.insert(entry.path);
    Surface atlas = rgba(kAssets / "atlases/level.png");
    ASSERT_NE(atlas, nullptr);
    int held = 0;
    for (const std::string& name : images) {
        std::string atlasPicture;
        mv::Rect rect;
        if (!mv::TextureAtlas::shared().find(name, atlasPicture, rect))
            continue;
        SCOPED_TRACE(name);
        ++held;
        EXPECT_EQ(atlasPicture, "atlases/level.png");
        Surface picture = rgba(kAssets / name);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(rect.size.width, picture->w);
        EXPECT_EQ(rect.size.height, picture->h);
        EXPECT_EQ(difference(picture.get(), atlas.get(), static_cast<int>(rect.origin.x),
                             static_cast<int>(rect.origin.y)),
                  "");
    }
    // The figures of every kind, the hazards and the coin at least.
    EXPECT_GE(held, 60);
    for (const char* name : {"TileGameResources/zombie6_head.png", "TileGameResources/coin.png",
                             "TileGameResources/fire.png", "TileGameResources/player_head.png"}) {
        std::string atlasPicture;
        mv::Rect rect;
        EXPECT_TRUE(mv::TextureAtlas::shared().find(name, atlasPicture, rect)) << name;
    }
}

TEST_F(Atlas, NamesOnlyPicturesTheGameUses) {
    std::set<std::string> images;
    for (const auto& entry : AssetList::all())
        images.insert(entry.path);
    std::ifstream index(kAssets / "atlases/level.atlas");
    ASSERT_TRUE(index.good());
    std::string line;
    while (std::getline(index, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        const std::string name = line.substr(0, line.find(' '));
        EXPECT_EQ(images.count(name), 1u) << name << " is in the atlas but not among the assets";
    }
}

TEST_F(Atlas, APictureInAFolderInFrontOrABadIndexLineIsNotTakenFromTheAtlas) {
    mv::test::TempFolder front("morvanta-atlas-");
    front.write("TileGameResources/coin.png", "stand-in");
    mv::FileUtils::addSearchPathFront(front.path().string());
    std::string atlasPicture;
    mv::Rect rect;
    EXPECT_FALSE(mv::TextureAtlas::shared().find("TileGameResources/coin.png", atlasPicture, rect));
    EXPECT_TRUE(mv::TextureAtlas::shared().find("TileGameResources/fire.png", atlasPicture, rect));
    // An index in front without its atlas picture is not used; with it, it
    // replaces the shipped one's index.
    front.write("atlases/level.atlas",
                "TileGameResources/coin.png 1 2 48 48\nTileGameResources/fire.png 1 2\n");
    EXPECT_FALSE(mv::TextureAtlas::shared().find("TileGameResources/coin.png", atlasPicture, rect));
    front.write("atlases/level.png", "stand-in");
    EXPECT_TRUE(mv::TextureAtlas::shared().find("TileGameResources/coin.png", atlasPicture, rect));
    EXPECT_EQ(rect.origin.x, 1.0f);
    EXPECT_FALSE(mv::TextureAtlas::shared().find("TileGameResources/fire.png", atlasPicture, rect));
}
