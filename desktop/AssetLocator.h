#pragma once
// Finds the built-in assets folder of an installed or freshly built program.

#include <string>
#include <vector>

namespace morvanta::desktop {

/// Looks for the built-in assets next to the executable, in an install
/// prefix, in the source tree and above a build folder.
class AssetLocator {
  public:
    /// The folders tried, in order, for an executable in `exeDir` built from
    /// a tree whose assets are at `sourceAssets` (either may be empty).
    static std::vector<std::string> candidates(const std::string& exeDir,
                                               const std::string& sourceAssets);
    /// True when `folder` looks like an assets folder (it holds the level maps).
    static bool isAssetFolder(const std::string& folder);
    /// The first candidate that is an assets folder; empty when none is.
    static std::string find(const std::vector<std::string>& candidates);
};

}  // namespace morvanta::desktop
