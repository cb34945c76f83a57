/*
 * Checks that a settings store whose save fails at some step keeps the last good settings.json on
 * disk and the new values in memory. FailingOps stands in for the store's file operations: it
 * passes calls on to the real ones, but makes one chosen step fail for one target path and its
 * temporary files. The parameterized suite saves a good file, swaps in FailingOps, flushes, then
 * swaps the real operations back to see the retry succeed. The single tests cover the observer,
 * the backup file, a real read-only folder and how often failures are logged.
 */
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "Unprivileged.h"
#include "storage/SettingsStore.h"

using mv::test::LogCapture;
using mv::test::TempFolder;

namespace {

using testing::AllOf;
using testing::HasSubstr;

// Real file operations, except that one step fails with a chosen errno while
// working on one file.
class FailingOps : public mv::SettingsFileOps {
  public:
    enum class Step { Open, Write, PartialWrite, Fsync, Close, Rename, Link };

    FailingOps(Step step, int error, std::string target)
        : _step(step), _error(error), _target(std::move(target)) {}

    int open(const std::string& path, int flags, mode_t mode) override {
        if (fails(Step::Open, path)) {
            return -1;
        }
        const int fd = SettingsFileOps::open(path, flags, mode);
        // Later calls carry only a descriptor, so the one opened for the target is remembered here
        // for write and failsOnFd to compare with.
        if (matches(path)) {
            _targetFd = fd;
        }
        return fd;
    }
    ssize_t write(int fd, const void* data, std::size_t size) override {
        // A disk that fills up midway: the first write stores only half the bytes and returns that
        // short count, and the next one fails. For 40 bytes, 20 reach the file; a caller that took
        // the short count for success would put a truncated file in place of the good one.
        if (fd == _targetFd && _step == Step::PartialWrite) {
            if (_partialDone) {
                errno = _error;
                return -1;
            }
            _partialDone = true;
            return SettingsFileOps::write(fd, data, size / 2);
        }
        return failsOnFd(Step::Write, fd) ? -1 : SettingsFileOps::write(fd, data, size);
    }
    int fsync(int fd) override {
        return failsOnFd(Step::Fsync, fd) ? -1 : SettingsFileOps::fsync(fd);
    }
    int close(int fd) override {
        // The descriptor is really closed before the failure is reported, so the simulated error
        // leaks nothing.
        if (failsOnFd(Step::Close, fd)) {
            SettingsFileOps::close(fd);
            return -1;
        }
        return SettingsFileOps::close(fd);
    }
    int rename(const std::string& from, const std::string& to) override {
        // Matched on the source, because the temporary file is what gets renamed into place.
        return fails(Step::Rename, from) ? -1 : SettingsFileOps::rename(from, to);
    }
    int link(const std::string& from, const std::string& to) override {
        // Matched on the destination: here the temporary name is the new link, not the file being
        // linked.
        return fails(Step::Link, to) ? -1 : SettingsFileOps::link(from, to);
    }

  private:
    // The target, or a temporary file of a unique name made for it ("<target>-XXXXXX").
    bool matches(const std::string& path) const {
        // rfind with position 0 tests only the start of the path. With target settings.json.tmp,
        // settings.json.tmp-abcdef matches but settings.json.bak.tmp-abcdef does not, so the main
        // file and its backup can be made to fail separately.
        return path == _target || path.rfind(_target + "-", 0) == 0;
    }
    bool fails(Step step, const std::string& path) {
        if (step != _step || !matches(path)) {
            return false;
        }
        errno = _error;
        return true;
    }
    bool failsOnFd(Step step, int fd) {
        if (step != _step || fd != _targetFd) {
            return false;
        }
        errno = _error;
        return true;
    }

    Step _step;
    int _error;
    std::string _target;
    // -2 is neither a descriptor nor the -1 of a failed open, so nothing matches until the target
    // has been opened.
    int _targetFd = -2;
    // Never reset, so one object simulates a single midway failure; after it, writes to the target
    // fail at once.
    bool _partialDone = false;
};

struct FailureCase {
    const char* name;
    FailingOps::Step step;
    int error;
};

void PrintTo(const FailureCase& c, std::ostream* os) {
    *os << c.name;
}

// Each row runs the whole test once. Link is absent because a refused hard link does not make a
// flush fail, as BackupIsCopiedWhereHardLinksAreRefused shows.
const std::vector<FailureCase> kFailures = {
    {"ReadOnlyFolder", FailingOps::Step::Open, EROFS},
    {"NoPermission", FailingOps::Step::Open, EACCES},
    {"DiskFull", FailingOps::Step::Write, ENOSPC},
    {"DiskFullMidway", FailingOps::Step::PartialWrite, ENOSPC},
    {"SyncError", FailingOps::Step::Fsync, EIO},
    {"CloseError", FailingOps::Step::Close, EIO},
    {"RenameError", FailingOps::Step::Rename, EIO},
};

class SettingsFlushFailureTest : public testing::TestWithParam<FailureCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(_store.open(_folder.path().string()));
        _store.setInt("coins", 1);
        _store.setBool("won", true);
        ASSERT_TRUE(_store.flush());
        _goodFile = _folder.read("settings.json");
    }

    TempFolder _folder;
    mv::SettingsStore _store;
    std::string _goodFile;
};

TEST_P(SettingsFlushFailureTest, FailedFlushKeepsTheLastGoodFileAndTheValuesInMemory) {
    const FailureCase& c = GetParam();
    // Only the temporary file is the target, so each failure happens before settings.json itself
    // is replaced.
    _store.setFileOpsForTesting(
        std::make_shared<FailingOps>(c.step, c.error, _folder.file("settings.json.tmp")));
    _store.setInt("coins", 2);
    {
        LogCapture log;
        EXPECT_FALSE(_store.flush());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0], AllOf(HasSubstr(_folder.file("settings.json")),
                                          HasSubstr(std::strerror(c.error))));
    }
    EXPECT_EQ(_folder.read("settings.json"), _goodFile);
    EXPECT_FALSE(_folder.exists("settings.json.tmp"));
    EXPECT_EQ(_store.getInt("coins"), 2);

    // Once the disk works again the next flush saves the values kept in memory.
    _store.setFileOpsForTesting(std::make_shared<mv::SettingsFileOps>());
    // No value is set again before this flush, so coins 2 reaches the disk only if the failed
    // flush left the change pending.
    ASSERT_TRUE(_store.flush());
    mv::SettingsStore reader;
    ASSERT_TRUE(reader.open(_folder.path().string()));
    EXPECT_EQ(reader.getInt("coins"), 2);
    EXPECT_TRUE(reader.getBool("won"));
}

INSTANTIATE_TEST_SUITE_P(Steps, SettingsFlushFailureTest, testing::ValuesIn(kFailures),
                         [](const testing::TestParamInfo<FailureCase>& param) {
                             return std::string(param.param.name);
                         });

TEST(SettingsFlushFailure, FailedFlushIsReportedToTheObserver) {
    TempFolder folder;
    mv::SettingsStore store(std::make_shared<FailingOps>(FailingOps::Step::Write, ENOSPC,
                                                         folder.file("settings.json.tmp")));
    ASSERT_TRUE(store.open(folder.path().string()));
    std::vector<int> flushResults;
    store.setObserver([&](const mv::SettingsEvent& e) {
        if (e.kind == mv::SettingsEvent::Kind::Flush) {
            flushResults.push_back(e.value);
        }
    });
    LogCapture log;
    store.setInt("coins", 3);
    EXPECT_FALSE(store.flush());
    // Exactly one Flush event with value 0 is expected: the braces make a one-element vector, not
    // an empty one.
    EXPECT_EQ(flushResults, std::vector<int>{0});
    EXPECT_FALSE(folder.exists("settings.json"));
}

TEST(SettingsFlushFailure, BackupIsCopiedWhereHardLinksAreRefused) {
    TempFolder folder;
    // Here the target is the backup's temporary file, so the writing of settings.json itself is
    // not disturbed.
    mv::SettingsStore store(std::make_shared<FailingOps>(FailingOps::Step::Link, EPERM,
                                                         folder.file("settings.json.bak.tmp")));
    ASSERT_TRUE(store.open(folder.path().string()));
    store.setInt("coins", 1);
    ASSERT_TRUE(store.flush());
    const std::string first = folder.read("settings.json");
    store.setInt("coins", 2);
    LogCapture log;
    ASSERT_TRUE(store.flush());
    // Falling back to a copy is silent and still leaves the previous save, coins 1, as the backup.
    EXPECT_TRUE(log.lines().empty());
    EXPECT_EQ(folder.read("settings.json.bak"), first);
}

TEST(SettingsFlushFailure, BackupThatCannotBeRefreshedOnlyWarns) {
    TempFolder folder;
    mv::SettingsStore store(std::make_shared<FailingOps>(FailingOps::Step::Rename, EIO,
                                                         folder.file("settings.json.bak.tmp")));
    ASSERT_TRUE(store.open(folder.path().string()));
    store.setInt("coins", 1);
    ASSERT_TRUE(store.flush());
    store.setInt("coins", 2);
    LogCapture log;
    // The backup is secondary: failing to replace it costs one log line but must not stop coins 2
    // from being saved.
    EXPECT_TRUE(store.flush());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("backup"));
    EXPECT_FALSE(folder.exists("settings.json.bak.tmp"));
    EXPECT_THAT(folder.read("settings.json"), HasSubstr("\"coins\": 2"));
}

// The real thing, as an unprivileged user, for whom permissions are enforced.
TEST(SettingsFlushFailure, ReadOnlyFolderOnDisk) {
    mv::test::runUnprivileged([] {
        TempFolder folder;
        mv::SettingsStore store;
        ASSERT_TRUE(store.open(folder.path().string()));
        store.setInt("coins", 1);
        ASSERT_TRUE(store.flush());
        const std::string good = folder.read("settings.json");
        // 0500 lets the owner list and enter the folder but not create or rename files in it. From
        // here on only non-fatal checks are used, so that the 0700 at the end is reached and the
        // folder can be removed again.
        ASSERT_EQ(chmod(folder.path().c_str(), 0500), 0);
        store.setInt("coins", 2);
        LogCapture log;
        EXPECT_FALSE(store.flush());
        store.setInt("coins", 3);
        EXPECT_FALSE(store.flush());
        // A store that cannot write says so once, not at every change.
        EXPECT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(folder.read("settings.json"), good);
        EXPECT_EQ(store.getInt("coins"), 3);
        chmod(folder.path().c_str(), 0700);
    });
}

// The line says a saved file is kept only when there is one.
TEST(SettingsFlushFailure, TheLineSaysASavedFileIsKeptOnlyWhenThereIsOne) {
    for (const bool savedBefore : {true, false}) {
        SCOPED_TRACE(savedBefore ? "a file was saved" : "nothing saved yet");
        TempFolder folder;
        mv::SettingsStore store;
        ASSERT_TRUE(store.open(folder.path().string()));
        if (savedBefore) {
            store.setInt("coins", 1);
            ASSERT_TRUE(store.flush());
        }
        store.setFileOpsForTesting(std::make_shared<FailingOps>(FailingOps::Step::Open, ENOSPC,
                                                                folder.file("settings.json.tmp")));
        LogCapture log;
        store.setInt("coins", 2);
        EXPECT_FALSE(store.flush());
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_EQ(log.lines()[0].find("the last saved file is kept") != std::string::npos,
                  savedBefore)
            << log.lines()[0];
        EXPECT_EQ(folder.exists("settings.json"), savedBefore);
    }
}

TEST(SettingsFlushFailure, EachRunOfFailuresIsLoggedOnce) {
    TempFolder folder;
    mv::SettingsStore store;
    ASSERT_TRUE(store.open(folder.path().string()));
    auto failing = std::make_shared<FailingOps>(FailingOps::Step::Open, ENOSPC,
                                                folder.file("settings.json.tmp"));
    LogCapture log;
    store.setFileOpsForTesting(failing);
    store.setInt("coins", 1);
    EXPECT_FALSE(store.flush());
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.lines().size(), 1u);
    store.setFileOpsForTesting(std::make_shared<mv::SettingsFileOps>());
    // The success ends the first run of failures, so the next failure is logged again: one line
    // after the first two failures, two after the third.
    EXPECT_TRUE(store.flush());
    store.setFileOpsForTesting(failing);
    store.setInt("coins", 2);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(log.lines().size(), 2u);
}

}  // namespace
