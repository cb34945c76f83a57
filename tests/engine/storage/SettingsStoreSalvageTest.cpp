// What a start-up reads when the files are damaged: every combination of a
// good, damaged or missing main file and backup, either of them newer; what
// the lenient reader gets out of a damaged file; and unique temporary names.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "storage/SettingsSalvage.h"
#include "storage/SettingsStore.h"

using mv::test::LogCapture;
using mv::test::TempFolder;

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;
using Values = std::map<std::string, int>;

enum class File { Good, Damaged, Missing };

// Coins and unlocked differ between main and backup, level is only in the main file, and radar and
// won can be read only from the backup. So the loaded values tell where each key came from.
const char* const kMainGood = "{\"coins\": 1234, \"level\": 3, \"unlocked\": 9}";
// The newest progress, cut off inside its last value.
const char* const kMainDamaged = "{\"coins\": 1234, \"level\": 3, \"unlocked\": 9, \"won\": tr";
const char* const kBackupGood =
    "{\"coins\": 1111, \"radar\": true, \"unlocked\": 8, \"won\": true}";
// An older copy with a raw NUL in its last value.
const std::string kBackupDamaged =
    std::string("{\"coins\": 1111, \"radar\": true, \"unlocked\": 8, \"won\": \"\0\"}", 58);

// Only keys the store has are listed, so a missing key differs from one stored as 0. Flags are
// read with getInt and appear as 1, which lets one map of integers describe both kinds.
Values valuesOf(const mv::SettingsStore& store) {
    Values values;
    for (const char* key : {"coins", "level", "radar", "unlocked", "won"}) {
        if (store.has(key))
            values[key] = store.getInt(key);
    }
    return values;
}

// Lists files and folders of the top level alike. Callers compare the whole set, so a forgotten
// temporary file fails a test just as a missing file does.
std::set<std::string> filesIn(const TempFolder& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path()))
        names.insert(entry.path().filename().string());
    return names;
}

struct RecoveryCase {
    File main;
    File backup;
    // Has an effect only when both files exist; writeCase ignores it otherwise.
    bool mainNewer;
    Values loaded;
    std::set<std::string> files;  // in the folder after the open and one more flush
    // Also false if only one file exists, even a damaged one: there is no second file for it to be
    // newer than.
    bool droppedNewer;            // the line says newer values were dropped
};

// Serves the damaged main file too: its cut falls inside won, after these three values.
const Values kMainValues = {{"coins", 1234}, {"level", 3}, {"unlocked", 9}};
const Values kBackupValues = {{"coins", 1111}, {"radar", 1}, {"unlocked", 8}, {"won", 1}};
// Expected even when the folder started empty, because the two flushes of the test leave a backup
// beside the main file.
const std::set<std::string> kBoth = {"settings.json", "settings.json.bak"};

// main × backup × which is newer: what is loaded and which files are there.
const std::vector<RecoveryCase> kRecoveryCases = {
    {File::Good, File::Good, true, kMainValues, kBoth, false},
    {File::Good, File::Good, false, kMainValues, kBoth, false},
    {File::Good, File::Damaged, true, kMainValues, kBoth, false},
    {File::Good, File::Missing, true, kMainValues, kBoth, false},
    // A damaged newer main: its readable keys over the backup, "won" from the backup.
    {File::Damaged,
     File::Good,
     true,
     {{"coins", 1234}, {"level", 3}, {"radar", 1}, {"unlocked", 9}, {"won", 1}},
     {"settings.json", "settings.json.bak", "settings.json.broken-1"},
     true},
    {File::Damaged,
     File::Good,
     false,
     {{"coins", 1111}, {"level", 3}, {"radar", 1}, {"unlocked", 8}, {"won", 1}},
     {"settings.json", "settings.json.bak", "settings.json.broken-1"},
     false},
    {File::Damaged,
     File::Damaged,
     true,
     {{"coins", 1234}, {"level", 3}, {"radar", 1}, {"unlocked", 9}},
     {"settings.json", "settings.json.bak", "settings.json.broken-1", "settings.json.bak.broken-1"},
     true},
    {File::Damaged,
     File::Damaged,
     false,
     {{"coins", 1111}, {"level", 3}, {"radar", 1}, {"unlocked", 8}},
     {"settings.json", "settings.json.bak", "settings.json.broken-1", "settings.json.bak.broken-1"},
     true},
    {File::Damaged,
     File::Missing,
     true,
     kMainValues,
     {"settings.json", "settings.json.bak", "settings.json.broken-1"},
     false},
    {File::Missing, File::Good, true, kBackupValues, kBoth, false},
    // The backup is the only copy: kept aside before anything is written.
    {File::Missing,
     File::Damaged,
     true,
     {{"coins", 1111}, {"radar", 1}, {"unlocked", 8}},
     {"settings.json", "settings.json.bak", "settings.json.bak.broken-1"},
     false},
    {File::Missing, File::Missing, true, {}, kBoth, false},
};

void writeCase(const TempFolder& folder, const RecoveryCase& c) {
    if (c.main != File::Missing)
        folder.write("settings.json", c.main == File::Good ? kMainGood : kMainDamaged);
    if (c.backup != File::Missing)
        folder.write("settings.json.bak", c.backup == File::Good ? kBackupGood : kBackupDamaged);
    // With both files present the older one is set an hour back from the main file's own time,
    // since files written right after each other need not differ in time. With mainNewer false it
    // is the main file that moves back, and the backup keeps its later time.
    if (c.main != File::Missing && c.backup != File::Missing) {
        const auto now = fs::last_write_time(folder.file("settings.json"));
        fs::last_write_time(folder.file(c.mainNewer ? "settings.json.bak" : "settings.json"),
                            now - std::chrono::hours(1));
    }
}

TEST(SettingsRecoveryTable, NewestReadableValuesAreLoadedAndNothingIsLost) {
    for (const RecoveryCase& c : kRecoveryCases) {
        SCOPED_TRACE("main " + std::to_string(static_cast<int>(c.main)) + " backup " +
                     std::to_string(static_cast<int>(c.backup)) +
                     (c.mainNewer ? " main newer" : " backup newer"));
        TempFolder folder;
        writeCase(folder, c);
        LogCapture log;
        mv::SettingsStore store;
        ASSERT_TRUE(store.open(folder.path().string()));
        EXPECT_EQ(valuesOf(store), c.loaded);
        // One line is expected if the main file is damaged, or missing while a backup exists. A
        // damaged backup beside a good main file is not reported, and an empty folder is a normal
        // first start.
        const bool damage =
            c.main == File::Damaged || (c.main == File::Missing && c.backup != File::Missing);
        ASSERT_EQ(log.lines().size(), damage ? 1u : 0u);
        if (damage) {
            EXPECT_EQ(log.lines()[0].find("newer file that could not be read were dropped") !=
                          std::string::npos,
                      c.droppedNewer)
                << log.lines()[0];
        }
        // Two flushes, as a first run and a purchase make: nothing set aside changes.
        store.setInt("coins", 5);
        ASSERT_TRUE(store.flush());
        ASSERT_TRUE(store.flush());
        EXPECT_EQ(filesIn(folder), c.files);
        if (c.main == File::Damaged) {
            EXPECT_EQ(folder.read("settings.json.broken-1"), kMainDamaged);
        }
        // With a good main file the damaged backup is simply replaced by the flushes and no broken
        // copy is kept, hence the second condition.
        if (c.backup == File::Damaged && c.main != File::Good) {
            EXPECT_EQ(folder.read("settings.json.bak.broken-1"), kBackupDamaged);
        }
    }
}

// The lenient reader through the store, with no backup to fall back on: each
// fault drops only the keys it touches.
TEST(SettingsSalvageTable, AFaultDropsOnlyWhatItTouches) {
    // Puts one good key before and one after a hundred bad ones, big0 to big99, so the reader has
    // to pick up again after each fault to reach unlocked.
    std::string manyOverflows = "{\"coins\": 77";
    for (int i = 0; i < 100; ++i)
        manyOverflows += ", \"big" + std::to_string(i) + "\": 1e400";
    manyOverflows += ", \"unlocked\": 4}";
    struct Case {
        const char* name;
        std::string text;
        Values kept;
    };
    // A number at the very end is dropped, since 4 could be the start of 42; a newline after it
    // shows that it is complete. A final true needs no such proof. A key inside a nested value
    // does not count as a setting, so the cut list does not give unlocked, and a bad byte in a key
    // loses that key with its value.
    const std::vector<Case> cases = {
        {"bad UTF-8 in another value",
         "{\"coins\": 77, \"name\": \"\xC3\x28\", \"unlocked\": 4}",
         {{"coins", 77}, {"unlocked", 4}}},
        {"raw NUL in another value",
         std::string("{\"coins\": 77, \"name\": \"a\0b\", \"unlocked\": 4}", 44),
         {{"coins", 77}, {"unlocked", 4}}},
        {"nested overflow",
         "{\"coins\": 77, \"list\": [[1e400]], \"unlocked\": 4}",
         {{"coins", 77}, {"unlocked", 4}}},
        {"a hundred overflows", manyOverflows, {{"coins", 77}, {"unlocked", 4}}},
        {"bad value",
         "{\"coins\": 77, \"level\": 12x, \"unlocked\": 4}",
         {{"coins", 77}, {"unlocked", 4}}},
        {"bad byte in a key", "{\"co\xFFins\": 77, \"unlocked\": 4}", {{"unlocked", 4}}},
        {"truncated in a number", "{\"coins\": 77, \"unlocked\": 4", {{"coins", 77}}},
        {"truncated after a number",
         "{\"coins\": 77, \"unlocked\": 4\n",
         {{"coins", 77}, {"unlocked", 4}}},
        {"truncated in a key", "{\"coins\": 77, \"unlo", {{"coins", 77}}},
        {"truncated in a nested value",
         "{\"coins\": 77, \"list\": [1, {\"unlocked\": 4",
         {{"coins", 77}}},
        {"truncated after true", "{\"coins\": 77, \"won\": true", {{"coins", 77}, {"won", 1}}},
        {"truncated in false", "{\"coins\": 77, \"won\": fal", {{"coins", 77}}},
        {"doubled comma", "{\"coins\": 77,, \"unlocked\": 4}", {{"coins", 77}, {"unlocked", 4}}},
        {"garbage at the end",
         "{\"coins\": 77, \"unlocked\": 4}\xFF\xFF",
         {{"coins", 77}, {"unlocked", 4}}},
        {"no object", "\"coins\": 77", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.write("settings.json", c.text);
        LogCapture log;
        mv::SettingsStore store;
        ASSERT_TRUE(store.open(folder.path().string()));
        Values kept;
        for (const char* key : {"coins", "level", "unlocked", "won"}) {
            if (store.has(key))
                kept[key] = store.getInt(key);
        }
        EXPECT_EQ(kept, c.kept);
        // The comparison covers the whole text, so raw NULs and bad bytes must survive being moved
        // aside.
        EXPECT_EQ(folder.read("settings.json.broken-1"), c.text);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0], HasSubstr("moved it aside to"));
    }
}

TEST(SettingsSalvageTable, ValidDocumentsReadTheSameAsTheStrictReader) {
    const std::string text =
        "\xEF\xBB\xBF{ \"a\" : -2147483648 , \"b\":true,\"c\":false, \"d\": null, \"e\": "
        "2147483648,"
        " \"f\": 1.5, \"g\": \"\\u00e9\\ud83d\\ude00\", \"h\": {\"a\": 3}, \"\\u0069\": 0, \"a\": "
        "7}";
    const mv::SalvagedSettings salvaged = mv::SettingsSalvage::read(text);
    std::map<std::string, int> values;
    for (const auto& [key, value] : salvaged.values)
        values[key] = value.value;
    EXPECT_EQ(values, (Values{{"a", 7}, {"b", 1}, {"c", 0}, {"i", 0}}));
    // The keys d to h hold values that cannot be stored and are left out, yet the result counts as
    // complete, because nothing in the text is damaged.
    EXPECT_TRUE(salvaged.complete);
}

// No write uses a fixed name: a stray folder or file where the temporary
// file used to go harms nothing.
TEST(SettingsTemporaryNames, StrayEntriesUnderTheOldNamesHarmNoFlush) {
    TempFolder folder;
    // A folder at the fixed name cannot be opened for writing or replaced by renaming a file over
    // it, so a store using that name would fail here.
    fs::create_directory(folder.file("settings.json.tmp"));
    fs::create_directory(folder.file("settings.json.bak.tmp"));
    LogCapture log;
    mv::SettingsStore store;
    ASSERT_TRUE(store.open(folder.path().string()));
    for (int i = 1; i <= 3; ++i) {
        store.setInt("coins", i);
        ASSERT_TRUE(store.flush());
    }
    EXPECT_THAT(folder.read("settings.json"), HasSubstr("\"coins\": 3"));
    // The backup trails the main file by one flush: after saving 1, 2 and 3 it holds 2.
    EXPECT_THAT(folder.read("settings.json.bak"), HasSubstr("\"coins\": 2"));
    EXPECT_TRUE(log.lines().empty());
    // The stray folders are still there, and none of the three flushes left a uniquely named
    // temporary file.
    EXPECT_EQ(filesIn(folder),
              (std::set<std::string>{"settings.json", "settings.json.bak", "settings.json.bak.tmp",
                                     "settings.json.tmp"}));
}

}  // namespace
