/*
 * Exercises the store in normal use: setting and reading values, flushing them to settings.json
 * and loading them again. The fixture opens a store in its own temporary folder, and restart
 * closes and reopens it so that values have to come back from disk. Other tests compare the exact
 * file text, the backup and the sequence of observer events. The last ones use stores of their own
 * to cover creating the folder, working without one and the shared instance.
 */
#include "storage/SettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"

using mv::test::LogCapture;
using mv::test::TempFolder;

namespace {

using testing::HasSubstr;
using Kind = mv::SettingsEvent::Kind;

class SettingsStoreTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(_store.open(_folder.path().string())); }

    // Closing also saves pending changes, so a test that is about flush has to flush before it
    // calls this.
    void restart() {
        _store.close();
        ASSERT_TRUE(_store.open(_folder.path().string()));
    }

    TempFolder _folder;
    mv::SettingsStore _store;
};

TEST_F(SettingsStoreTest, ValuesSurviveARestart) {
    _store.setInt("coins", 125);
    // Together with the next value this covers both ends of the 32-bit range.
    _store.setInt("negative", -2147483647 - 1);
    _store.setInt("max", 2147483647);
    _store.setBool("sound", true);
    _store.setBool("radar", false);
    ASSERT_TRUE(_store.flush());
    restart();
    EXPECT_EQ(_store.getInt("coins"), 125);
    EXPECT_EQ(_store.getInt("negative"), -2147483647 - 1);
    EXPECT_EQ(_store.getInt("max"), 2147483647);
    EXPECT_TRUE(_store.getBool("sound"));
    EXPECT_FALSE(_store.getBool("radar"));
    // A stored false reads the same as a missing key, so has is what tells the two apart.
    EXPECT_TRUE(_store.has("radar"));
}

TEST_F(SettingsStoreTest, CloseSavesUnflushedChanges) {
    _store.setInt("level", 4);
    // There is no flush before this, so the value can reach the disk only through close.
    restart();
    EXPECT_EQ(_store.getInt("level"), 4);
}

TEST_F(SettingsStoreTest, NeverWrittenKeysReadFalseAndZero) {
    EXPECT_FALSE(_store.getBool("not_first_read"));
    EXPECT_EQ(_store.getInt("coins"), 0);
    EXPECT_FALSE(_store.has("coins"));
    _store.setInt("coins", 3);
    // One key is the beginning of the other, which shows that keys are matched whole.
    EXPECT_FALSE(_store.has("coinsCollected"));
    EXPECT_EQ(_store.getInt("coinsCollected"), 0);
}

TEST_F(SettingsStoreTest, CrossTypeReadsConvert) {
    struct Case {
        int stored;
        bool asBool;
    };
    // Any nonzero integer reads as true, including negative ones; -5 would fail if the test were
    // for values above zero.
    for (const Case c : {Case{0, false}, Case{1, true}, Case{-5, true}, Case{300, true}}) {
        _store.setInt("k", c.stored);
        EXPECT_EQ(_store.getBool("k"), c.asBool) << c.stored;
    }
    _store.setBool("b", true);
    EXPECT_EQ(_store.getInt("b"), 1);
    _store.setBool("b", false);
    EXPECT_EQ(_store.getInt("b"), 0);
}

TEST_F(SettingsStoreTest, TheLastWriteOfAKeyDecidesItsType) {
    _store.setInt("tank", 3);
    _store.setBool("tank", true);
    ASSERT_TRUE(_store.flush());
    // The file must say true, not 1 or 3: the second write replaces the type along with the value.
    EXPECT_THAT(_folder.read("settings.json"), HasSubstr("\"tank\": true"));
}

// The keys are set as unlocked, music, coins, won but expected in alphabetical order, so the text
// depends on the values and not on the order of calls.
TEST_F(SettingsStoreTest, FileIsPrettyPrintedWithSortedKeys) {
    _store.setInt("unlocked", 2);
    _store.setBool("music", true);
    _store.setInt("coins", -7);
    _store.setBool("won", false);
    ASSERT_TRUE(_store.flush());
    EXPECT_EQ(_store.filePath(), _folder.file("settings.json"));
    EXPECT_EQ(_folder.read("settings.json"),
              "{\n"
              "    \"coins\": -7,\n"
              "    \"music\": true,\n"
              "    \"unlocked\": 2,\n"
              "    \"won\": false\n"
              "}\n");
    // The temporary file has been renamed to the final name, so nothing may be left under the old
    // one.
    EXPECT_FALSE(_folder.exists("settings.json.tmp"));
}

TEST_F(SettingsStoreTest, ClearForgetsEveryKeyAndFlushWritesAnEmptyObject) {
    _store.setInt("coins", 9);
    _store.setBool("not_first_read", true);
    ASSERT_TRUE(_store.flush());
    _store.clear();
    EXPECT_FALSE(_store.has("coins"));
    EXPECT_FALSE(_store.getBool("not_first_read"));
    // An empty store still has to be written. If this flush were skipped, the old file would bring
    // coins back at the restart.
    ASSERT_TRUE(_store.flush());
    EXPECT_EQ(_folder.read("settings.json"), "{}\n");
    restart();
    EXPECT_FALSE(_store.has("coins"));
}

TEST_F(SettingsStoreTest, BackupHoldsThePreviousGoodFile) {
    _store.setInt("coins", 1);
    ASSERT_TRUE(_store.flush());
    EXPECT_FALSE(_folder.exists("settings.json.bak"));  // nothing older to keep
    const std::string first = _folder.read("settings.json");
    _store.setInt("coins", 2);
    ASSERT_TRUE(_store.flush());
    // The backup is the earlier file byte for byte, with coins at 1, while the main file already
    // has 2.
    EXPECT_EQ(_folder.read("settings.json.bak"), first);
    EXPECT_THAT(_folder.read("settings.json"), HasSubstr("\"coins\": 2"));
    EXPECT_FALSE(_folder.exists("settings.json.bak.tmp"));
}

TEST_F(SettingsStoreTest, ObserverSeesEveryWriteAndFlushInOrder) {
    std::vector<mv::SettingsEvent> events;
    _store.setObserver([&](const mv::SettingsEvent& e) { events.push_back(e); });
    _store.setInt("coins", 5);
    _store.setBool("won", true);
    _store.flush();
    _store.clear();
    _store.flush();
    // The observer refers to a local vector, but the store belongs to the fixture and outlives it,
    // so it is detached before the test ends. The write that follows must not add a sixth event.
    _store.setObserver({});
    _store.setInt("ignored", 1);

    struct Expected {
        Kind kind;
        std::string key;
        int value;
    };
    // A bool arrives as 0 or 1, and a flush reports 1 for success. Clear and Flush concern no
    // single key, so theirs is empty.
    const std::vector<Expected> expected = {
        {Kind::SetInt, "coins", 5}, {Kind::SetBool, "won", 1}, {Kind::Flush, "", 1},
        {Kind::Clear, "", 0},       {Kind::Flush, "", 1},
    };
    // Has to stop the test on a mismatch, because the loop indexes both lists up to the expected
    // size.
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].kind, expected[i].kind);
        EXPECT_EQ(events[i].key, expected[i].key);
        EXPECT_EQ(events[i].value, expected[i].value);
    }
}

TEST_F(SettingsStoreTest, StaleTemporaryFileOfACrashIsIgnoredAndRemoved) {
    _store.setInt("coins", 10);
    ASSERT_TRUE(_store.flush());
    _store.close();
    // Looks like a write that was cut short. Its 99 differs from the saved 10, so the value read
    // below shows which file was used.
    _folder.write("settings.json.tmp", "{\"coins\": 99");
    LogCapture log;
    ASSERT_TRUE(_store.open(_folder.path().string()));
    EXPECT_EQ(_store.getInt("coins"), 10);
    EXPECT_FALSE(_folder.exists("settings.json.tmp"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("settings.json.tmp"));
}

TEST(SettingsStoreFolder, OpenCreatesAMissingFolder) {
    TempFolder folder;
    // None of the three levels exists yet, so open has to create the parents too.
    const std::string nested = folder.file("a/b/data");
    mv::SettingsStore store;
    ASSERT_TRUE(store.open(nested));
    EXPECT_TRUE(store.isOpen());
    store.setInt("level", 2);
    EXPECT_TRUE(store.flush());
    EXPECT_TRUE(folder.exists("a/b/data/settings.json"));
}

TEST(SettingsStoreFolder, AFolderThatCannotBeMadeLeavesTheStoreInMemory) {
    TempFolder folder;
    // A plain file where a parent folder is needed makes creation fail whatever the user's
    // permissions are.
    folder.write("plain_file", "x");
    LogCapture log;
    mv::SettingsStore store;
    EXPECT_FALSE(store.open(folder.file("plain_file/data")));
    EXPECT_FALSE(store.isOpen());
    // Without a folder there is no file to name, so the path is empty.
    EXPECT_EQ(store.filePath(), "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("plain_file/data"));

    store.setInt("coins", 4);
    EXPECT_EQ(store.getInt("coins"), 4);
    // The first flush adds the second log line, after the one from open; the repeat adds none.
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.lines().size(), 2u);  // one note that values stay in memory, not one per flush
    EXPECT_EQ(store.getInt("coins"), 4);
}

TEST(SettingsStoreShared, IsOneInstance) {
    EXPECT_EQ(&mv::SettingsStore::shared(), &mv::SettingsStore::shared());
}

}  // namespace
