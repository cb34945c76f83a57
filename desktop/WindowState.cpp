/*
 * Reads and writes the window's size and full-screen flag as a small JSON object in the data
 * folder. load checks each value before converting it and reports an unusable file through
 * `problem`, clampedTo fits a state to the display at hand, and save swaps in a complete new file
 * by renaming. Both load and save get their path from fileIn, so they agree on the file.
 */
#include "WindowState.h"

#include <algorithm>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "system/RegularFile.h"

namespace morvanta::desktop {
namespace {

std::filesystem::path fileIn(const std::string& dataDir) {
    return std::filesystem::path(dataDir) / WindowState::kFileName;
}

// A number with a fraction part, even 800.0, is refused because JSON stores it as a float. An
// unsigned value too large for long long turns negative and fails the lower bound.
bool isSide(const nlohmann::json& value) {
    return value.is_number_integer() && value.get<long long>() >= 1 &&
           value.get<long long>() <= WindowState::kMaxSide;
}

}  // namespace

std::optional<WindowState> WindowState::load(const std::string& dataDir, std::string* problem) {
    const std::filesystem::path path = fileIn(dataDir);
    std::error_code error;
    // symlink_status looks at the entry itself, so a link whose target is gone counts as present
    // and goes on to readWhole.
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error))) {
        return std::nullopt;
    }
    auto refuse = [&](const std::string& fault) {
        if (problem != nullptr) {
            *problem = path.string() + ": " + fault + "; the default window is used";
        }
        return std::nullopt;
    };
    std::string fault;
    const std::optional<std::string> text =
        mv::RegularFile::readWhole(path.string(), kMaxFileBytes, fault);
    if (!text) {
        // The helper's line starts with the path; the refusal adds it again.
        return refuse(fault.substr(path.string().size() + 2));
    }
    const nlohmann::json json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        return refuse("is not a JSON object");
    }
    // The contains checks must come first: operator[] on a const object requires the key to exist.
    if (!json.contains("width") || !json.contains("height") || !isSide(json["width"]) ||
        !isSide(json["height"])) {
        return refuse("needs \"width\" and \"height\" as whole numbers from 1 to " +
                      std::to_string(kMaxSide));
    }
    // value() below supplies false only for a missing key and throws on a wrong type, so the type
    // is settled here.
    if (json.contains("fullscreen") && !json["fullscreen"].is_boolean()) {
        return refuse("\"fullscreen\" must be true or false");
    }
    WindowState state;
    state.width = json["width"].get<int>();
    state.height = json["height"].get<int>();
    state.fullscreen = json.value("fullscreen", false);
    return state;
}

WindowState WindowState::clampedTo(int usableWidth, int usableHeight) const {
    WindowState clamped = *this;
    const int maxWidth = std::max(1, usableWidth);
    const int maxHeight = std::max(1, usableHeight);
    // The lower bound is cut to the upper one because std::clamp requires low <= high. With 1920
    // usable, 100 becomes 320 and 4000 becomes 1920; with 200 usable, both bounds are 200.
    clamped.width = std::clamp(width, std::min(kMinWidth, maxWidth), maxWidth);
    clamped.height = std::clamp(height, std::min(kMinHeight, maxHeight), maxHeight);
    return clamped;
}

bool WindowState::save(const std::string& dataDir, std::string* problem) const {
    const std::string path = fileIn(dataDir).string();
    const nlohmann::json json = {{"width", width}, {"height", height}, {"fullscreen", fullscreen}};
    std::string fault;
    mv::RegularFile temporary = mv::RegularFile::createTemporaryBeside(path, fault);
    const std::string temporaryPath = temporary.path();
    // The chain stops at the first failure, and the rename below runs only after close has
    // succeeded, so a partly written file never takes the real name.
    bool written =
        temporary && temporary.writeAll(json.dump(4) + "\n", fault) && temporary.close(fault);
    std::error_code error;
    if (written) {
        std::filesystem::rename(temporaryPath, path, error);
        if (error) {
            // The message is taken now because the remove below reuses `error`.
            fault = "cannot replace " + path + ": " + error.message();
            written = false;
        }
    }
    if (!written) {
        if (!temporaryPath.empty()) {
            std::filesystem::remove(temporaryPath, error);
        }
        if (problem != nullptr) {
            *problem = "cannot write " + path + " (" + fault + ")";
        }
    }
    return written;
}

}  // namespace morvanta::desktop
