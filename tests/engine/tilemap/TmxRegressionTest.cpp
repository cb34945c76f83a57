// Inputs that once crashed or hung the loader; each must now load or be refused cleanly.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "LogCapture.h"
#include "system/Log.h"
#include "tilemap/TmxMap.h"

namespace {

// Runs each saved .tmx file through the loader, with a resolver that serves a single tileset text
// from memory. A map or a refusal with an error message both pass; a refusal without a message
// does not.
const std::filesystem::path kRegressions =
    std::filesystem::path(MORVANTA_TEST_DATA_DIR) / "tmx" / "regressions";

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TmxRegressionTest, SavedInputsLoadOrFailCleanly) {
    ASSERT_TRUE(std::filesystem::is_directory(kRegressions));
    std::optional<mv::test::LogCapture> quiet(std::in_place);
    const std::string tileset = readAll(kRegressions / "tileset.tsx");
    const mv::TmxMap::TsxResolver resolve = [&](const std::string& path) {
        // Any other tileset name counts as not found, so inputs that name one take the loader's
        // unresolved path.
        return path == "tileset.tsx" ? std::optional<std::string>(tileset) : std::nullopt;
    };
    int inputs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(kRegressions)) {
        if (entry.path().extension() != ".tmx") {
            continue;
        }
        ++inputs;
        std::string error;
        const auto map =
            mv::TmxMap::loadFromString(readAll(entry.path()), "crash.tmx", resolve, &error);
        EXPECT_TRUE(map.has_value() || !error.empty()) << entry.path();
    }
    // The capture ends before the last check.
    quiet.reset();
    // Without this count an empty folder would pass with nothing tested.
    EXPECT_GT(inputs, 0);
}

}  // namespace
