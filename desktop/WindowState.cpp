/*
 * Reads and writes the window's remembered size and full-screen flag as a small JSON file. Loading
 * checks each value before a state is built, so a caller gets either a complete, in-range state or
 * nothing. Saving fills a temporary file first and renames it over the real one as the last step.
 */
#include "WindowState.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>

namespace morvanta::desktop {
namespace {

std::filesystem::path fileIn(const std::string& dataDir) {
    return std::filesystem::path(dataDir) / WindowState::kFileName;
}

bool isSide(const nlohmann::json& value) {
    // Floats such as 800.0 are refused. An unsigned value too large for long long turns negative
    // in the conversion and so fails the lower bound.
    return value.is_number_integer() && value.get<long long>() >= 1 &&
           value.get<long long>() <= WindowState::kMaxSide;
}

}  // namespace

std::optional<WindowState> WindowState::load(const std::string& dataDir, std::string* problem) {
    const std::filesystem::path path = fileIn(dataDir);
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        return std::nullopt;
    }
    auto refuse = [&](const std::string& fault) {
        if (problem != nullptr) {
            *problem = path.string() + ": " + fault + "; the default window is used";
        }
        return std::nullopt;
    };
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    if (!in) {
        return refuse("cannot be read");
    }
    // With exceptions turned off, bad text gives a discarded value. An empty file also ends here,
    // since it leaves `in` good but the text empty.
    const nlohmann::json json = nlohmann::json::parse(text.str(), nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return refuse("is not a JSON object");
    }
    // The `contains` tests must come first, because indexing a const object by a missing key is
    // undefined.
    if (!json.contains("width") || !json.contains("height") || !isSide(json["width"]) ||
        !isSide(json["height"])) {
        return refuse("needs \"width\" and \"height\" as whole numbers from 1 to " +
                      std::to_string(kMaxSide));
    }
    if (json.contains("fullscreen") && !json["fullscreen"].is_boolean()) {
        return refuse("\"fullscreen\" must be true or false");
    }
    WindowState state;
    state.width = json["width"].get<int>();
    state.height = json["height"].get<int>();
    state.fullscreen = json.value("fullscreen", false);
    return state;
}

bool WindowState::save(const std::string& dataDir, std::string* problem) const {
    const std::filesystem::path path = fileIn(dataDir);
    const std::filesystem::path temporary = path.string() + ".tmp";
    const nlohmann::json json = {{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << json.dump(4) << "\n";
        // Flushing brings a late write error, such as a full disk, into the stream state before it
        // is tested.
        out.flush();
        if (!out) {
            if (problem != nullptr) {
                *problem = "cannot write " + temporary.string();
            }
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        if (problem != nullptr) {
            *problem = "cannot replace " + path.string() + ": " + error.message();
        }
        // This reuses `error`, so the message above has to be built first.
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace morvanta::desktop
