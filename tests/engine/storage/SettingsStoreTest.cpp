#include "storage/SettingsStore.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"

namespace {

using testing::HasSubstr;
using Kind = mv::SettingsEvent::Kind;

class SettingsStoreTest : public testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(store_.open(folder_.path().string())); }

    void restart() {
        store_.close();
        ASSERT_TRUE(store_.open(folder_.path().string()));
    }

    TempFolder folder_;
    mv::SettingsStore store_;
};

TEST_F(SettingsStoreTest, ValuesSurviveARestart) {
    store_.setInt("coins", 125);
    store_.setInt("negative", -2147483647 - 1);
    store_.setInt("max", 2147483647);
    store_.setBool("sound", true);
    store_.setBool("radar", false);
    ASSERT_TRUE(store_.flush());
    restart();
    EXPECT_EQ(store_.getInt("coins"), 125);
    EXPECT_EQ(store_.getInt("negative"), -2147483647 - 1);
    EXPECT_EQ(store_.getInt("max"), 2147483647);
    EXPECT_TRUE(store_.getBool("sound"));
    EXPECT_FALSE(store_.getBool("radar"));
    EXPECT_TRUE(store_.has("radar"));
}

TEST_F(SettingsStoreTest, CloseSavesUnflushedChanges) {
    store_.setInt("level", 4);
    restart();
    EXPECT_EQ(store_.getInt("level"), 4);
}

TEST_F(SettingsStoreTest, NeverWrittenKeysReadFalseAndZero) {
    EXPECT_FALSE(store_.getBool("not_first_read"));
    EXPECT_EQ(store_.getInt("coins"), 0);
    EXPECT_FALSE(store_.has("coins"));
    store_.setInt("coins", 3);
    EXPECT_FALSE(store_.has("coinsCollected"));
    EXPECT_EQ(store_.getInt("coinsCollected"), 0);
}

TEST_F(SettingsStoreTest, CrossTypeReadsConvert) {
    struct Case {
        int stored;
        bool asBool;
    };
    for (const Case c : {Case{0, false}, Case{1, true}, Case{-5, true}, Case{300, true}}) {
        store_.setInt("k", c.stored);
        EXPECT_EQ(store_.getBool("k"), c.asBool) << c.stored;
    }
    store_.setBool("b", true);
    EXPECT_EQ(store_.getInt("b"), 1);
    store_.setBool("b", false);
    EXPECT_EQ(store_.getInt("b"), 0);
}

TEST_F(SettingsStoreTest, TheLastWriteOfAKeyDecidesItsType) {
    store_.setInt("tank", 3);
    store_.setBool("tank", true);
    ASSERT_TRUE(store_.flush());
    EXPECT_THAT(folder_.read("settings.json"), HasSubstr("\"tank\": true"));
}

TEST_F(SettingsStoreTest, FileIsPrettyPrintedWithSortedKeys) {
    store_.setInt("unlocked", 2);
    store_.setBool("music", true);
    store_.setInt("coins", -7);
    store_.setBool("won", false);
    ASSERT_TRUE(store_.flush());
    EXPECT_EQ(store_.filePath(), folder_.file("settings.json"));
    EXPECT_EQ(folder_.read("settings.json"),
              "{\n"
              "    \"coins\": -7,\n"
              "    \"music\": true,\n"
              "    \"unlocked\": 2,\n"
              "    \"won\": false\n"
              "}\n");
    EXPECT_FALSE(folder_.exists("settings.json.tmp"));
}

TEST_F(SettingsStoreTest, ClearForgetsEveryKeyAndFlushWritesAnEmptyObject) {
    store_.setInt("coins", 9);
    store_.setBool("not_first_read", true);
    ASSERT_TRUE(store_.flush());
    store_.clear();
    EXPECT_FALSE(store_.has("coins"));
    EXPECT_FALSE(store_.getBool("not_first_read"));
    ASSERT_TRUE(store_.flush());
    EXPECT_EQ(folder_.read("settings.json"), "{}\n");
    restart();
    EXPECT_FALSE(store_.has("coins"));
}

TEST_F(SettingsStoreTest, BackupHoldsThePreviousGoodFile) {
    store_.setInt("coins", 1);
    ASSERT_TRUE(store_.flush());
    EXPECT_FALSE(folder_.exists("settings.json.bak"));  // nothing older to keep
    const std::string first = folder_.read("settings.json");
    store_.setInt("coins", 2);
    ASSERT_TRUE(store_.flush());
    EXPECT_EQ(folder_.read("settings.json.bak"), first);
    EXPECT_THAT(folder_.read("settings.json"), HasSubstr("\"coins\": 2"));
    EXPECT_FALSE(folder_.exists("settings.json.bak.tmp"));
}

TEST_F(SettingsStoreTest, ObserverSeesEveryWriteAndFlushInOrder) {
    std::vector<mv::SettingsEvent> events;
    store_.setObserver([&](const mv::SettingsEvent& e) { events.push_back(e); });
    store_.setInt("coins", 5);
    store_.setBool("won", true);
    store_.flush();
    store_.clear();
    store_.flush();
    store_.setObserver({});
    store_.setInt("ignored", 1);

    struct Expected {
        Kind kind;
        std::string key;
        int value;
    };
    const std::vector<Expected> expected = {
        {Kind::SetInt, "coins", 5}, {Kind::SetBool, "won", 1}, {Kind::Flush, "", 1},
        {Kind::Clear, "", 0},       {Kind::Flush, "", 1},
    };
    ASSERT_EQ(events.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(events[i].kind, expected[i].kind);
        EXPECT_EQ(events[i].key, expected[i].key);
        EXPECT_EQ(events[i].value, expected[i].value);
    }
}

TEST_F(SettingsStoreTest, StaleTemporaryFileOfACrashIsIgnoredAndRemoved) {
    store_.setInt("coins", 10);
    ASSERT_TRUE(store_.flush());
    store_.close();
    folder_.write("settings.json.tmp", "{\"coins\": 99");
    LogCapture log;
    ASSERT_TRUE(store_.open(folder_.path().string()));
    EXPECT_EQ(store_.getInt("coins"), 10);
    EXPECT_FALSE(folder_.exists("settings.json.tmp"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("settings.json.tmp"));
}

TEST(SettingsStoreFolder, OpenCreatesAMissingFolder) {
    TempFolder folder;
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
    folder.write("plain_file", "x");
    LogCapture log;
    mv::SettingsStore store;
    EXPECT_FALSE(store.open(folder.file("plain_file/data")));
    EXPECT_FALSE(store.isOpen());
    EXPECT_EQ(store.filePath(), "");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("plain_file/data"));

    store.setInt("coins", 4);
    EXPECT_EQ(store.getInt("coins"), 4);
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.lines().size(), 2u);  // one note that values stay in memory, not one per flush
    EXPECT_EQ(store.getInt("coins"), 4);
}

TEST(SettingsStoreShared, IsOneInstance) {
    EXPECT_EQ(&mv::SettingsStore::shared(), &mv::SettingsStore::shared());
}

}  // namespace
