/*
 * Answers which atlas rectangle holds a picture, from index files parsed on demand. A lookup first
 * rechecks the index path of the listed atlases and rereads an index whose path has changed. A hit
 * then counts only if the index, the picture and the atlas picture resolve to the same asset
 * folder. The maps are linked by atlas name and change together.
 */
#include "core/render/TextureAtlas.h"

#include <sstream>

#include "system/FileUtils.h"
#include "system/Log.h"

namespace mv {
namespace {

const char* const kTag = "engine";
const char* const kIndexSuffix = ".atlas";
const char* const kPictureSuffix = ".png";

/// The folder that holds `relative` when its full path is `full`; empty when
/// the full path does not end in it.
std::string folderOf(const std::string& full, const std::string& relative) {
    // With full "/data/atlases/level.atlas" and relative "atlases/level.atlas" the result is
    // "/data/", trailing slash included.
    if (full.size() < relative.size() ||
        full.compare(full.size() - relative.size(), relative.size(), relative) != 0) {
        return "";
    }
    return full.substr(0, full.size() - relative.size());
}

}  // namespace

TextureAtlas& TextureAtlas::shared() {
    static TextureAtlas atlas;
    return atlas;
}

void TextureAtlas::reset() {
    _places.clear();
    _indexPaths.clear();
    _folders.clear();
}

bool TextureAtlas::find(const std::string& picture, std::string& atlasPicture, Rect& rect) {
    for (const char* atlas : kAtlases)
        refresh(atlas);
    auto it = _places.find(picture);
    if (it == _places.end())
        return false;
    // The picture itself, and the atlas picture, must lie beside the index.
    const std::string& folder = _folders[it->second.atlas];
    const std::string atlas = it->second.atlas + kPictureSuffix;
    if (folderOf(FileUtils::fullPathForFilename(picture), picture) != folder ||
        folderOf(FileUtils::fullPathForFilename(atlas), atlas) != folder)
        return false;
    atlasPicture = atlas;
    rect = it->second.rect;
    return true;
}

void TextureAtlas::refresh(const std::string& atlas) {
    const std::string indexPath = FileUtils::fullPathForFilename(atlas + kIndexSuffix);
    auto known = _indexPaths.find(atlas);
    // An empty path is remembered too, so a missing index is not tried again until its path
    // changes or reset runs.
    if (known != _indexPaths.end() && known->second == indexPath)
        return;
    // The old places go first, or pictures absent from the new index would keep stale rectangles.
    std::erase_if(_places, [&](const auto& entry) { return entry.second.atlas == atlas; });
    _indexPaths[atlas] = indexPath;
    _folders[atlas] = folderOf(indexPath, atlas + kIndexSuffix);
    if (!indexPath.empty())
        read(atlas, indexPath);
}

void TextureAtlas::read(const std::string& atlas, const std::string& indexPath) {
    std::istringstream lines(FileUtils::getStringFromFile(indexPath));
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        if (line.empty() || line[0] == '#')
            continue;
        std::istringstream fields(line);
        std::string name;
        float x = 0, y = 0, w = 0, h = 0;
        std::string rest;
        // Reading one more field has to fail: "a.png 0 0 32 32 7" is skipped. Zero is a valid x or
        // y but not a valid width or height.
        if (!(fields >> name >> x >> y >> w >> h) || (fields >> rest) || x < 0 || y < 0 || w <= 0 ||
            h <= 0) {
            Log::error(kTag, indexPath + ": line " + std::to_string(number) +
                                 " is no \"picture x y width height\"; the line is skipped");
            continue;
        }
        // A name listed again replaces its earlier place, so the last line read wins.
        _places[name] = {atlas, Rect(x, y, w, h)};
    }
}

}  // namespace mv
