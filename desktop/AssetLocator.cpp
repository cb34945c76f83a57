#include "AssetLocator.h"

#include <filesystem>
#include <system_error>

namespace morvanta::desktop {
namespace {

/// A folder every assets folder has.
constexpr const char* kMarkerFolder = "TileGameResources";

}  // namespace

std::vector<std::string> AssetLocator::candidates(const std::string& exeDir,
                                                  const std::string& sourceAssets) {
    std::vector<std::string> folders;
    if (!exeDir.empty()) {
        const std::filesystem::path exe(exeDir);
        folders.push_back((exe / "assets").string());
        folders.push_back((exe / ".." / "share" / "morvanta" / "assets").lexically_normal());
        // The Debian package: the program in /usr/games, the assets in /usr/share/games.
        folders.push_back((exe / ".." / "share" / "games" / "morvanta").lexically_normal());
    }
    if (!sourceAssets.empty()) {
        folders.push_back(sourceAssets);
    }
    if (!exeDir.empty()) {
        // Build folders nest the executable one to three levels below the tree.
        const std::filesystem::path exe(exeDir);
        folders.push_back((exe / ".." / "assets").lexically_normal());
        folders.push_back((exe / ".." / ".." / "assets").lexically_normal());
        folders.push_back((exe / ".." / ".." / ".." / "assets").lexically_normal());
    }
    return folders;
}

bool AssetLocator::isAssetFolder(const std::string& folder) {
    std::error_code error;
    return std::filesystem::is_directory(std::filesystem::path(folder) / kMarkerFolder, error);
}

std::string AssetLocator::find(const std::vector<std::string>& candidates) {
    for (const std::string& folder : candidates) {
        if (isAssetFolder(folder)) {
            return folder;
        }
    }
    return "";
}

}  // namespace morvanta::desktop
