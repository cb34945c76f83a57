// Two games on one data folder, each a real process: the first holds the
// folder for its session, the second reads the settings but writes nothing,
// and once the first has gone the next one writes again.

#include <sys/wait.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "LogCapture.h"
#include "TempFolder.h"
#include "storage/SettingsStore.h"

using mv::test::LogCapture;
using mv::test::TempFolder;

namespace {

using testing::HasSubstr;

constexpr int kFlushes = 200;

// Runs `body` in a child process; its exit code (0 when every check held).
int inChild(const std::function<bool()>& body) {
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t child = fork();
    if (child == 0) {
        _exit(body() && !testing::Test::HasFailure() ? 0 : 1);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) {
        return -1;
    }
    return WEXITSTATUS(status);
}

TEST(SettingsTwoWriters, TheSecondGameOnAFolderReadsButNeverWrites) {
    TempFolder folder;
    mv::SettingsStore first;
    ASSERT_TRUE(first.open(folder.path().string()));
    EXPECT_FALSE(first.isReadOnly());
    first.setInt("coins", 10);
    ASSERT_TRUE(first.flush());
    const std::string saved = folder.read("settings.json");

    // The second game: told once, reads what is there, every flush refused.
    EXPECT_EQ(inChild([&] {
                  LogCapture log;
                  mv::SettingsStore second;
                  EXPECT_TRUE(second.open(folder.path().string()));
                  EXPECT_TRUE(second.isReadOnly());
                  EXPECT_EQ(second.getInt("coins"), 10);
                  for (int i = 0; i < kFlushes; ++i) {
                      second.setInt("coins", 1000 + i);
                      EXPECT_FALSE(second.flush());
                  }
                  second.close();
                  EXPECT_EQ(log.lines().size(), 1u);
                  EXPECT_THAT(log.lines().at(0),
                              HasSubstr(folder.path().string() +
                                        ": another game is using this data folder"));
                  return true;
              }),
              0);
    EXPECT_EQ(folder.read("settings.json"), saved);

    // The first goes on writing as before.
    for (int i = 0; i < kFlushes; ++i) {
        first.setInt("coins", 11 + i);
        ASSERT_TRUE(first.flush());
    }
    first.close();

    // Once it has gone, the next game holds the folder and writes.
    EXPECT_EQ(inChild([&] {
                  mv::SettingsStore next;
                  EXPECT_TRUE(next.open(folder.path().string()));
                  EXPECT_FALSE(next.isReadOnly());
                  EXPECT_EQ(next.getInt("coins"), 10 + kFlushes);
                  next.setInt("coins", 7);
                  EXPECT_TRUE(next.flush());
                  return true;
              }),
              0);
    mv::SettingsStore last;
    ASSERT_TRUE(last.open(folder.path().string()));
    EXPECT_EQ(last.getInt("coins"), 7);
}

// A damaged file is left as it is by a second game: only the folder's writer
// moves files aside and clears unfinished ones.
TEST(SettingsTwoWriters, TheSecondGameMovesAndRemovesNothing) {
    TempFolder folder;
    mv::SettingsStore first;
    ASSERT_TRUE(first.open(folder.path().string()));
    folder.write("settings.json", "{\"coins\": 42, \"unlocked\": 3,");
    folder.write("settings.json.tmp-abcdef", "{\"coins\": 4");
    EXPECT_EQ(inChild([&] {
                  LogCapture log;
                  mv::SettingsStore second;
                  EXPECT_TRUE(second.open(folder.path().string()));
                  EXPECT_EQ(second.getInt("coins"), 42);
                  EXPECT_EQ(log.lines().size(), 2u);
                  return true;
              }),
              0);
    EXPECT_EQ(folder.read("settings.json"), "{\"coins\": 42, \"unlocked\": 3,");
    EXPECT_TRUE(folder.exists("settings.json.tmp-abcdef"));
    EXPECT_FALSE(folder.exists("settings.json.broken-1"));
}

}  // namespace
