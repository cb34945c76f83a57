#include "FuzzSettings.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "TempFolder.h"
#include "common/FuzzCheck.h"
#include "storage/SettingsSalvage.h"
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

// Counts how often each top-level key occurs (the JSON reader keeps one).
class KeyCounter : public nlohmann::json_sax<nlohmann::json> {
  public:
    std::map<std::string, int> counts;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return ++_depth, true; }
    bool end_object() override { return --_depth, true; }
    bool start_array(std::size_t) override { return ++_depth, true; }
    bool end_array() override { return --_depth, true; }
    bool key(string_t& key) override {
        if (_depth == 1)
            ++counts[key];
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    int _depth = 0;
};

Values salvagedValues(std::string_view text) {
    Values values;
    for (const auto& [key, value] : mv::SettingsSalvage::read(text).values)
        values[key] = Expected{value.isBool, value.value};
    return values;
}

// The lenient reader never invents: on a valid document it reads what the
// JSON reader reads; on any cut of it, only keys of the document, each with
// the document's value when the key occurs once (a cut may end before a
// later duplicate).
void checkSalvage(const std::string& input, bool inputParses, const Values& expected) {
    const Values whole = salvagedValues(input);
    bool isObject = false;
    storableValues(input, &isObject);
    if (!inputParses || !isObject) {
        for (const auto& [key, value] : whole)
            fuzzCheck(value.isBool ? value.value == 0 || value.value == 1 : true,
                      "salvage read a bool past 0 and 1");
        return;
    }
    fuzzCheck(whole == expected, "salvage of a valid document differs from the JSON reader");
    KeyCounter counter;
    nlohmann::json::sax_parse(input, &counter);
    for (const std::size_t cut : {input.size() / 4, input.size() / 2, input.size() * 3 / 4,
                                  input.size() - (input.empty() ? 0 : 1)}) {
        for (const auto& [key, value] : salvagedValues(std::string_view(input).substr(0, cut))) {
            fuzzCheck(counter.counts.count(key) != 0, "salvage invented a key");
            const auto it = expected.find(key);
            fuzzCheck(counter.counts[key] > 1 || (it != expected.end() && it->second == value),
                      "salvage of a cut document changed a value");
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
    checkSalvage(input, inputParses, expected);
    auto ops = std::make_shared<NoSyncFileOps>();
    {
        mv::SettingsStore store(ops);
        fuzzCheck(store.open(dir), "open failed on a writable folder");
        if (inputParses) {
            checkReads(store, expected);
        }
        const bool keptAside = std::filesystem::exists(dir + "/settings.json.broken-1");
        if (keptAside) {
            // A file refused as a whole gives what the lenient reader gets, nothing more.
            const Values salvaged = salvagedValues(input);
            checkReads(store, salvaged);
            fuzzCheck(readFile(dir + "/settings.json.broken-1") == input,
                      "the damaged file was not kept byte for byte");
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
