/*
 * Polls the running level's map file and compares its whole content with the last look. The first
 * look at a level only stores a baseline; a later difference asks the game for a new scene and
 * hands it to the director.
 */
#include "LevelReloader.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "core/Director.h"
#include "system/Log.h"

namespace morvanta::desktop {
namespace {

constexpr const char* kTag = "reload";

std::optional<std::string> readMap(const std::string& path) {
    std::error_code error;
    // Without a regular file there is no content, which differs from an empty map.
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

LevelReloader::LevelReloader(std::string assetsDir, Hooks hooks)
    : _assetsDir(std::move(assetsDir)), _hooks(std::move(hooks)) {}

std::string LevelReloader::mapPath(const std::string& assetsDir, int level) {
    return (std::filesystem::path(assetsDir) / "TileGameResources" /
            ("TileMap_" + std::to_string(level) + ".tmx"))
        .string();
}

LevelReloader::Outcome LevelReloader::frame(uint64_t frame) {
    // Frames 0, 30, 60 and so on look at the file.
    return frame % kPollFrames == 0 ? poll() : Outcome::None;
}

LevelReloader::Outcome LevelReloader::poll() {
    const int level = _hooks.runningLevel ? _hooks.runningLevel() : 0;
    if (level <= 0) {
        // Forgetting the level makes its next start take a new baseline, even if the number is the
        // same.
        _level = 0;
        _content.reset();
        return Outcome::None;
    }
    const std::string path = mapPath(_assetsDir, level);
    std::optional<std::string> content = readMap(path);
    if (level != _level) {
        _level = level;
        _content = std::move(content);
        return Outcome::Watching;
    }
    if (content == _content) {
        return Outcome::None;
    }
    // Stored before the reload is tried, so a refused map is reported once and tried again only
    // after its content changes again.
    _content = content;
    if (!content) {
        return Outcome::None;  // taken away: the built-in map serves the next start
    }
    mv::Scene* scene = _hooks.reloadLevel ? _hooks.reloadLevel() : nullptr;
    if (scene == nullptr) {
        mv::Log::warn(kTag, path + " changed but cannot be played (see above); level " +
                                std::to_string(level) + " goes on as it was");
        return Outcome::Refused;
    }
    mv::Director::getInstance().replaceScene(scene);
    mv::Log::info(kTag, path + " changed: level " + std::to_string(level) + " starts again");
    return Outcome::Reloaded;
}

}  // namespace morvanta::desktop
