#include "FuzzSettings.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "TempFolder.h"
#include "common/FuzzCheck.h"
#include "storage/SettingsStore.h"
#include "system/Log.h"

namespace {

/// Real file calls without the fsync, which would slow every run to disk speed.
class NoSyncFileOps : public mv::SettingsFileOps {
  public:
    int fsync(int) override { return 0; }
};

/// One folder for the whole process (made fresh, or the run stops loudly), removed at exit.
class ProcessFolder {
  public:
    /// Empties the folder and returns its path.
    std::string fresh() const {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(_folder.path(), error)) {
            std::filesystem::remove_all(entry.path(), error);
        }
        return _folder.path().string();
    }

  private:
    mv::test::TempFolder _folder{"mv_fuzz_settings_"};
};

/// A value as the store must read it: a bool or a 32-bit integer.
struct Expected {
    bool isBool = false;
    int value = 0;
    bool operator==(const Expected&) const = default;
};
using Values = std::map<std::string, Expected>;

std::string readFile(const std::string& path) {
    // Sized read: the istreambuf_iterator form trips gcc's null-dereference warning.
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    std::string bytes(error ? 0 : size, '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return bytes;
}

// The keys of a JSON object that hold a bool or a 32-bit integer; nothing for anything else.
Values storableValues(const std::string& text, bool* isObject) {
    Values values;
    const nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    *isObject = document.is_object();
    if (!*isObject) {
        return values;
    }
    for (const auto& [key, value] : document.items()) {
        if (value.is_boolean()) {
            values[key] = Expected{true, value.get<bool>() ? 1 : 0};
        } else if (value.is_number_integer()) {
            const std::int64_t v =
                value.is_number_unsigned()
                    ? (value.get<std::uint64_t>() > INT64_MAX
                           ? INT64_MAX
                           : static_cast<std::int64_t>(value.get<std::uint64_t>()))
                    : value.get<std::int64_t>();
            if (v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max()) {
                values[key] = Expected{false, static_cast<int>(v)};
            }
        }
    }
    return values;
}

// Every key must read back as its value through getBool, getInt and has.
void checkReads(const mv::SettingsStore& store, const Values& values) {
    for (const auto& [key, expected] : values) {
        fuzzCheck(store.has(key), "a stored key is missing");
        fuzzCheck(store.getInt(key) == expected.value, "getInt differs from the file");
        fuzzCheck(store.getBool(key) == (expected.value != 0), "getBool differs from the file");
        if (expected.isBool) {
            fuzzCheck(expected.value == 0 || expected.value == 1, "a bool reads past 0 and 1");
        }
    }
}

}  // namespace

int fuzzSettings(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        mv::Log::setSink([](mv::LogPriority, const std::string&, const std::string&) {});
        return true;
    }();
    (void)quiet;
    static const ProcessFolder folder;
    const std::string dir = folder.fresh();
    const std::string input(reinterpret_cast<const char*>(data), size);
    std::ofstream(dir + "/settings.json", std::ios::binary) << input;

    // A document the JSON reader refuses may still be read key by key (a
    // number past the range of a double skips only its key): then the
    // flushed file is the oracle, and it must read back the same.
    const bool inputParses = nlohmann::json::accept(input);
    bool inputIsObject = false;
    const Values expected = storableValues(input, &inputIsObject);
    auto ops = std::make_shared<NoSyncFileOps>();
    {
        mv::SettingsStore store(ops);
        fuzzCheck(store.open(dir), "open failed on a writable folder");
        if (inputParses) {
            checkReads(store, expected);
        }
        fuzzCheck(store.flush(), "flush failed on a writable folder");
    }
    const std::string written = readFile(dir + "/settings.json");
    bool writtenIsObject = false;
    const Values writtenValues = storableValues(written, &writtenIsObject);
    fuzzCheck(writtenIsObject, "the flushed file is not an object");
    fuzzCheck(!inputParses || writtenValues == expected,
              "the flushed file does not hold the values read");
    fuzzCheck(nlohmann::json::parse(written).size() == writtenValues.size(),
              "the flushed file holds a value that is not a bool or an integer");

    mv::SettingsStore reopened(ops);
    fuzzCheck(reopened.open(dir), "reopen failed");
    checkReads(reopened, writtenValues);
    fuzzCheck(reopened.flush(), "second flush failed");
    fuzzCheck(readFile(dir + "/settings.json") == written, "a second flush changed the file");
    return 0;
}
