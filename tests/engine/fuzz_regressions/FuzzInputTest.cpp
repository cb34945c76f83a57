// Every saved fuzz input, seeds and regressions alike, goes once more through
// its target's entry function. A broken property aborts that one test.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "image/FuzzImage.h"
#include "localized/FuzzLocalized.h"
#include "settings/FuzzSettings.h"
#include "tmx/FuzzTmx.h"
#ifdef MORVANTA_FUZZ_REPLAY
#include "replay/FuzzReplay.h"
#endif

namespace {

using Entry = int (*)(const std::uint8_t*, std::size_t);

/// One saved input and the entry that must accept it.
struct FuzzInput {
    std::string target;
    std::filesystem::path file;
    Entry entry;
};

const std::filesystem::path kFuzzDir = std::filesystem::path(MORVANTA_SOURCE_DIR) / "fuzz";

// The corpus seeds and the regressions of one target, sorted, without hidden files.
std::vector<FuzzInput> inputsOf(const std::string& target, Entry entry) {
    std::vector<FuzzInput> inputs;
    for (const char* folder : {"corpus", "regressions"}) {
        std::error_code error;
        for (const auto& item :
             std::filesystem::directory_iterator(kFuzzDir / target / folder, error)) {
            if (item.is_regular_file() && item.path().filename().string().front() != '.') {
                inputs.push_back({target, item.path(), entry});
            }
        }
    }
    std::sort(inputs.begin(), inputs.end(),
              [](const FuzzInput& a, const FuzzInput& b) { return a.file < b.file; });
    return inputs;
}

std::string readBytes(const std::filesystem::path& file) {
    // Sized read: the istreambuf_iterator form trips gcc's null-dereference warning.
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    std::string bytes(error ? 0 : size, '\0');
    std::ifstream in(file, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// A test name from the folder and file name, letters and digits only.
std::string nameOf(const testing::TestParamInfo<FuzzInput>& info) {
    std::string name = info.param.file.parent_path().filename().string() + "_" +
                       info.param.file.filename().string();
    std::replace_if(
        name.begin(), name.end(),
        [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return name;
}

class FuzzInputTest : public testing::TestWithParam<FuzzInput> {};

TEST_P(FuzzInputTest, PassesThroughTheEntryFunction) {
    const std::string bytes = readBytes(GetParam().file);
    EXPECT_EQ(GetParam().entry(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()),
              0);
}

INSTANTIATE_TEST_SUITE_P(Tmx, FuzzInputTest, testing::ValuesIn(inputsOf("tmx", fuzzTmx)), nameOf);
INSTANTIATE_TEST_SUITE_P(Image, FuzzInputTest, testing::ValuesIn(inputsOf("image", fuzzImage)),
                         nameOf);
INSTANTIATE_TEST_SUITE_P(Localized, FuzzInputTest,
                         testing::ValuesIn(inputsOf("localized", fuzzLocalized)), nameOf);
INSTANTIATE_TEST_SUITE_P(Settings, FuzzInputTest,
                         testing::ValuesIn(inputsOf("settings", fuzzSettings)), nameOf);
#ifdef MORVANTA_FUZZ_REPLAY
INSTANTIATE_TEST_SUITE_P(Replay, FuzzInputTest, testing::ValuesIn(inputsOf("replay", fuzzReplay)),
                         nameOf);
#endif

// An empty or moved corpus folder would make the replays above pass vacuously.
class FuzzCorpusTest : public testing::TestWithParam<const char*> {};

TEST_P(FuzzCorpusTest, HasSeeds) {
    EXPECT_GE(inputsOf(GetParam(), nullptr).size(), 5U) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Targets, FuzzCorpusTest,
                         testing::Values("tmx", "localized", "settings", "replay"),
                         [](const testing::TestParamInfo<const char*>& target) {
                             return std::string(target.param);
                         });

}  // namespace
