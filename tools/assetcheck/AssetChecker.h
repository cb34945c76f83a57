#pragma once
// Checks that every asset the game names exists under the assets folder and decodes.

#include <string>
#include <vector>

#include "AssetList.h"

namespace morvanta::tools {

/// Opens every listed asset with the SDL libraries the game uses and collects faults.
class AssetChecker {
  public:
    /// Checks assets under the folder `root`.
    explicit AssetChecker(std::string root);

    /// Checks every entry of `AssetList`; one text per fault, empty when all is well.
    std::vector<std::string> checkAll();

  private:
    std::string fullPath(const std::string& path) const;
    void check(const AssetEntry& entry);
    void checkImage(const AssetEntry& entry);
    void checkSound(const AssetEntry& entry);
    void checkFont(const AssetEntry& entry, const std::u32string& needed);
    void checkLanguage(const AssetEntry& entry);
    void checkPage(const AssetEntry& entry);
    bool readText(const AssetEntry& entry, std::string& content);
    void fault(const AssetEntry& entry, const std::string& what);

    std::string _root;
    bool _audioOpen = false;
    int _figureWidth = 0;
    int _figureHeight = 0;
    std::u32string _languageCharacters;
    std::vector<std::string> _faults;
};

}  // namespace morvanta::tools
