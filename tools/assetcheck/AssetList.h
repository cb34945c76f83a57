#pragma once
// Every file the game names among its assets, with what is known of each.

#include <string>
#include <vector>

namespace morvanta::tools {

/// How a file is checked.
enum class AssetKind { Image, Sound, DigitFont, TextFont, Language, Page };

/// Extra demands on an image.
enum class ImageRule {
    Any,          ///< decodes
    FixedSize,    ///< decodes with the given width and height
    Transparent,  ///< fixed size and every pixel fully transparent
    FigureSize,   ///< the size of the figure base image "zombie1.png"
    TileSheet,    ///< a tileset picture cut into whole tiles of the given size
};

/// One asset file, its path relative to the assets folder.
struct AssetEntry {
    std::string path;
    AssetKind kind;
    ImageRule rule = ImageRule::Any;
    int width = 0;
    int height = 0;
};

/// The table of every asset the game loads.
class AssetList {
  public:
    /// All entries, grouped by kind.
    static const std::vector<AssetEntry>& all();
    /// The path of the figure base image whose size the figure parts share.
    static const char* figureBase() { return "TileGameResources/zombie1.png"; }
};

}  // namespace morvanta::tools
