/*
 * Checks what a settings store loads when settings.json is broken, missing or holds values it
 * cannot store. Each test prepares a temporary folder, opens a store on it, then compares the
 * loaded values and the log lines, and in the broken cases the files left behind. The
 * parameterized suite runs every broken file against a good backup, no backup and a broken backup.
 * In all three, the broken text must survive unchanged under a .broken-1 name.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "storage/SettingsStore.h"

using mv::test::LogCapture;
using mv::test::TempFolder;

namespace {

using testing::AllOf;
using testing::HasSubstr;

// 40 differs from the 12 of the truncated file, and no broken file holds a readable sound, so the
// loaded values show which file they came from.
const char* const kGoodBackup = "{\"coins\": 40, \"sound\": true}";

// A main file that cannot be used as a whole.
struct BrokenFile {
    const char* name;
    std::string content;
    const char* problem;  // expected in the log line
    int coins;            // what the lenient reader gets of "coins"; 0 when nothing
};

void PrintTo(const BrokenFile& c, std::ostream* os) {
    *os << c.name;
}

// The array and the number are valid JSON and still unusable, because settings must be an object.
// Only the truncated file yields a value: its 12 is followed by a comma, so it is known to be
// complete.
const std::vector<BrokenFile> kBrokenFiles = {
    {"truncated", "{\"coins\": 12, \"sou", "not valid JSON at byte", 12},
    {"garbage", "\x01\x02garbage\xff", "not valid JSON at byte 1", 0},
    {"array", "[1, 2, 3]", "array, not an object", 0},
    {"number", "42", "number, not an object", 0},
    {"empty", "", "empty", 0},
    {"blank", "  \n", "not valid JSON", 0},
};

class SettingsRecoveryTest : public testing::TestWithParam<BrokenFile> {
  protected:
    TempFolder _folder;
    mv::SettingsStore _store;
    LogCapture _log;
};

// The main file is newer than its backup (as after every flush): its readable
// keys win over the backup's, the rest comes from the backup.
TEST_P(SettingsRecoveryTest, BrokenMainFileIsMergedOverTheBackup) {
    _folder.write("settings.json", GetParam().content);
    _folder.write("settings.json.bak", kGoodBackup);
    // The backup was written last and could look as new as the main file, or newer. Setting it an
    // hour back fixes the order, which decides whose value wins for a key found in both.
    std::filesystem::last_write_time(
        _folder.file("settings.json.bak"),
        std::filesystem::last_write_time(_folder.file("settings.json")) - std::chrono::hours(1));
    ASSERT_TRUE(_store.open(_folder.path().string()));
    // 12 for the truncated file, where the newer main file wins; 40 for the others, which have no
    // readable coins.
    EXPECT_EQ(_store.getInt("coins"), GetParam().coins != 0 ? GetParam().coins : 40);
    EXPECT_TRUE(_store.getBool("sound"));
    ASSERT_EQ(_log.lines().size(), 1u);
    EXPECT_THAT(
        _log.lines()[0],
        AllOf(HasSubstr(_folder.file("settings.json") + ": "), HasSubstr(GetParam().problem),
              HasSubstr("moved it aside to " + _folder.file("settings.json.broken-1")),
              HasSubstr("recovered the last good copy settings.json.bak"),
              HasSubstr("values of the newer file that could not be read were dropped")));
    EXPECT_EQ(_folder.read("settings.json.broken-1"), GetParam().content);

    // The merge was written once at open: the next start reads it silently.
    _store.close();
    _log.reset();
    ASSERT_TRUE(_store.open(_folder.path().string()));
    EXPECT_EQ(_store.getInt("coins"), GetParam().coins != 0 ? GetParam().coins : 40);
    EXPECT_TRUE(_log.lines().empty());
}

TEST_P(SettingsRecoveryTest, BrokenMainFileWithoutBackupKeepsWhatCanBeRead) {
    _folder.write("settings.json", GetParam().content);
    ASSERT_TRUE(_store.open(_folder.path().string()));
    // has tells a missing key from a stored 0; getInt returns 0 for the missing one, so the same
    // table field serves both checks.
    EXPECT_EQ(_store.has("coins"), GetParam().coins != 0);
    EXPECT_EQ(_store.getInt("coins"), GetParam().coins);
    ASSERT_EQ(_log.lines().size(), 1u);
    EXPECT_THAT(_log.lines()[0],
                AllOf(HasSubstr("settings.json: "), HasSubstr(GetParam().problem),
                      HasSubstr("moved it aside to " + _folder.file("settings.json.broken-1"))));
    // The line speaks of empty settings only when nothing was read, so the truncated file, which
    // keeps coins 12, must not say it.
    EXPECT_EQ(_log.lines()[0].find("starting with empty settings") != std::string::npos,
              GetParam().coins == 0);
    // The broken file is kept for whoever can mend it; new values go to a new file.
    EXPECT_EQ(_folder.read("settings.json.broken-1"), GetParam().content);
    _store.setInt("coins", 1);
    ASSERT_TRUE(_store.flush());
    EXPECT_EQ(_folder.read("settings.json.broken-1"), GetParam().content);
}

TEST_P(SettingsRecoveryTest, BrokenMainAndBrokenBackupAreBothKeptAside) {
    _folder.write("settings.json", GetParam().content);
    // Cut off before the value, so the backup adds nothing and the result does not depend on which
    // file is newer.
    _folder.write("settings.json.bak", "{\"coins\":");
    ASSERT_TRUE(_store.open(_folder.path().string()));
    EXPECT_EQ(_store.getInt("coins"), GetParam().coins);
    ASSERT_EQ(_log.lines().size(), 1u);
    EXPECT_THAT(
        _log.lines()[0],
        AllOf(HasSubstr(GetParam().problem), HasSubstr("settings.json.bak"),
              HasSubstr("settings.json.broken-1"), HasSubstr("settings.json.bak.broken-1")));
    EXPECT_EQ(_folder.read("settings.json.broken-1"), GetParam().content);
    EXPECT_EQ(_folder.read("settings.json.bak.broken-1"), "{\"coins\":");
}

INSTANTIATE_TEST_SUITE_P(Files, SettingsRecoveryTest, testing::ValuesIn(kBrokenFiles),
                         [](const testing::TestParamInfo<BrokenFile>& param) {
                             return std::string(param.param.name);
                         });

TEST(SettingsRecovery, ParseErrorNamesTheByte) {
    TempFolder folder;
    folder.write("settings.json", "{\"coins\": 1,,}");
    LogCapture log;
    mv::SettingsStore store;
    ASSERT_TRUE(store.open(folder.path().string()));
    ASSERT_EQ(log.lines().size(), 1u);
    // Bytes are counted from 1: the opening brace is byte 1, the digit is byte 11, the first comma
    // 12, and the second comma, where parsing fails, 13.
    EXPECT_THAT(log.lines()[0], HasSubstr("not valid JSON at byte 13"));
}

TEST(SettingsRecovery, MissingMainFileIsRecoveredFromTheBackup) {
    TempFolder folder;
    folder.write("settings.json.bak", kGoodBackup);
    LogCapture log;
    mv::SettingsStore store;
    ASSERT_TRUE(store.open(folder.path().string()));
    EXPECT_EQ(store.getInt("coins"), 40);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("missing; recovered the last good copy"));
}

TEST(SettingsRecovery, FreshFolderStartsEmptyWithoutALogLine) {
    TempFolder folder;
    LogCapture log;
    mv::SettingsStore store;
    ASSERT_TRUE(store.open(folder.path().string()));
    EXPECT_FALSE(store.has("not_first_read"));
    EXPECT_TRUE(log.lines().empty());
}

// Keys whose value cannot be stored are dropped one by one; the rest is kept.
TEST(SettingsRecovery, KeysOfAWrongTypeAreSkippedAndOthersKept) {
    struct BadKey {
        const char* json;
        const char* problem;
    };
    // 2147483648 and -2147483649 lie one past either end of a 32-bit integer. 1e40 fits a double
    // but is no such integer, while 1e400 exceeds a double (about 1.8e308), which gives a
    // different message.
    const std::vector<BadKey> badKeys = {
        {"\"text\"", "string"},
        {"null", "null"},
        {"[1]", "array"},
        {"{\"a\": 1}", "object"},
        {"1.5", "1.5, not a bool or an integer"},
        {"2147483648", "2147483648, outside the 32-bit integer range"},
        {"-2147483649", "-2147483649, outside the 32-bit integer range"},
        {"18446744073709551615", "outside the 32-bit integer range"},
        {"1e40", "not a bool or an integer"},
        {"1e400", "1e400, past the range of a number"},
        {"-1e400", "-1e400, past the range of a number"},
    };
    for (const BadKey& bad : badKeys) {
        SCOPED_TRACE(bad.json);
        TempFolder folder;
        folder.write("settings.json", std::string("{\"coins\": 7, \"bad\": ") + bad.json +
                                          ", \"won\": true, \"min\": -2147483648}");
        // The main file is valid as a whole, so the backup is not merged in: if it were, bad would
        // load as 3.
        folder.write("settings.json.bak", "{\"bad\": 3}");
        LogCapture log;
        mv::SettingsStore store;
        ASSERT_TRUE(store.open(folder.path().string()));
        EXPECT_EQ(store.getInt("coins"), 7);
        EXPECT_TRUE(store.getBool("won"));
        // Written as a subtraction because 2147483648 does not fit a 32-bit int, so the plain
        // literal would have a wider type. The smallest 32-bit value itself must be accepted.
        EXPECT_EQ(store.getInt("min"), -2147483647 - 1);
        EXPECT_FALSE(store.has("bad"));
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0], AllOf(HasSubstr("settings.json: key \"bad\""),
                                          HasSubstr(bad.problem), HasSubstr("skipped")));
    }
}

}  // namespace
