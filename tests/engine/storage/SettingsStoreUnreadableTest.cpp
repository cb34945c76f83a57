/*
 * Checks what mv::SettingsStore does when settings.json exists but cannot be read or parsed. The
 * store is expected to rename it to a free settings.json.broken-N, or, if the rename fails, to
 * leave it alone and keep values in memory. Each test builds its fault in a fresh folder before
 * opening the store there, then compares the disk with what was put in place. Faults come from the
 * real file system or from FailingReadOps, handed to the store as its file operations. The log
 * capture starts before open, because each test expects exactly one line.
 */
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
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

// These numbers differ from the ones writeFirstRunValues stores (42 coins against 0, 7 unlocked
// against 1), so a file overwritten with defaults cannot pass for the kept one.
const char* const kProgress = "{\"coins\": 42, \"not_first_read\": true, \"unlocked\": 7}";

// Real file operations, except that reading one file fails with EIO, or that
// renaming it fails with EACCES.
class FailingReadOps : public mv::SettingsFileOps {
  public:
    // The flag swaps one fault for the other: when it is true, reads work and only the rename
    // fails. The target is compared as plain text, so it must be spelled exactly as the store
    // passes it.
    explicit FailingReadOps(std::string target, bool failRename = false)
        : _target(std::move(target)), _failRename(failRename) {}
    int open(const std::string& path, int flags, mode_t mode) override {
        const int fd = SettingsFileOps::open(path, flags, mode);
        // read and close get only a number, so the target's descriptor has to be remembered here.
        if (path == _target) {
            _targetFd = fd;
        }
        return fd;
    }
    ssize_t read(int fd, void* data, std::size_t size) override {
        if (fd == _targetFd && !_failRename) {
            // The reason travels in errno; the IoError case expects its text, "Input/output
            // error", in the log line.
            errno = EIO;
            return -1;
        }
        return SettingsFileOps::read(fd, data, size);
    }
    int close(int fd) override {
        if (fd == _targetFd) {
            _targetFd = -2;  // the number may come back for another file
        }
        return SettingsFileOps::close(fd);
    }
    int rename(const std::string& from, const std::string& to) override {
        // Only the source is compared, so renaming another file onto the target still reaches the
        // real operation.
        if (_failRename && from == _target) {
            errno = EACCES;
            return -1;
        }
        return SettingsFileOps::rename(from, to);
    }

  private:
    std::string _target;
    bool _failRename;
    // -2 equals neither a real descriptor nor the -1 of a failed open.
    int _targetFd = -2;
};

// What the first launch does with an empty store: defaults, then a flush.
void writeFirstRunValues(mv::SettingsStore& store) {
    // The result of flush is dropped, because some callers expect saving to fail; those flush
    // again and check it themselves.
    store.setInt("coins", 0);
    store.setInt("unlocked", 1);
    store.setBool("not_first_read", true);
    store.flush();
}

// A main file that exists but cannot be read, made in a folder.
struct UnreadableCase {
    const char* name;
    // Puts the obstacle in the folder and returns the operations to open it with, so it must run
    // before the store's open.
    std::function<std::shared_ptr<mv::SettingsFileOps>(const TempFolder&)> make;
    const char* problem;  // expected in the log line
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const UnreadableCase& c, std::ostream* os) {
    *os << c.name;
}

const std::vector<UnreadableCase> kUnreadable = {
    {"Directory",
     [](const TempFolder& folder) {
         std::filesystem::create_directory(folder.file("settings.json"));
         // The inner file shows that the folder moves with its content: it is read back under
         // settings.json.broken-1.
         folder.write("settings.json/inside", kProgress);
         return std::make_shared<mv::SettingsFileOps>();
     },
     "is a folder, not a file"},
    // A pipe in the file's place: refused at once instead of waiting for a writer.
    {"Pipe",
     [](const TempFolder& folder) {
         // EXPECT and not ASSERT, which returns without a value and would not compile in a lambda
         // that returns one.
         EXPECT_EQ(::mkfifo(folder.file("settings.json").c_str(), 0600), 0);
         return std::make_shared<mv::SettingsFileOps>();
     },
     "is a pipe, not a regular file"},
    {"IoError",
     [](const TempFolder& folder) {
         folder.write("settings.json", kProgress);
         return std::make_shared<FailingReadOps>(folder.file("settings.json"));
     },
     "cannot be read (Input/output error)"},
};

class SettingsUnreadableTest : public testing::TestWithParam<UnreadableCase> {};

// For IoError: the file holds 42 coins, open moves it to broken-1, the defaults go into a new
// settings.json, and broken-1 must still hold 42.
TEST_P(SettingsUnreadableTest, IsMovedAsideAndNeverOverwrittenByFirstRunValues) {
    TempFolder folder;
    mv::SettingsStore store(GetParam().make(folder));
    LogCapture log;
    ASSERT_TRUE(store.open(folder.path().string()));
    EXPECT_FALSE(store.has("coins"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0],
                AllOf(HasSubstr(folder.file("settings.json") + ": " + GetParam().problem),
                      HasSubstr("moved it aside to " + folder.file("settings.json.broken-1"))));

    writeFirstRunValues(store);
    EXPECT_TRUE(folder.exists("settings.json"));
    const std::string aside = folder.file("settings.json.broken-1");
    // This check must come before the read below: opening a pipe for reading waits until a writer
    // appears.
    if (std::filesystem::is_fifo(aside))
        return;  // kept as it was; a pipe holds nothing to compare
    const bool wasFolder = std::filesystem::is_directory(aside);
    EXPECT_EQ(folder.read(wasFolder ? "settings.json.broken-1/inside" : "settings.json.broken-1"),
              kProgress);
}

TEST_P(SettingsUnreadableTest, GoodBackupIsRecoveredAndTheUnreadableFileKept) {
    TempFolder folder;
    std::shared_ptr<mv::SettingsFileOps> ops = GetParam().make(folder);
    // 40 and not the 42 of kProgress, so getInt tells which file the value came from.
    folder.write("settings.json.bak", "{\"coins\": 40}");
    mv::SettingsStore store(ops);
    LogCapture log;
    ASSERT_TRUE(store.open(folder.path().string()));
    EXPECT_EQ(store.getInt("coins"), 40);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], AllOf(HasSubstr("settings.json.broken-1"),
                                      HasSubstr("recovered the last good copy")));
    store.setInt("coins", 41);
    EXPECT_TRUE(store.flush());
    // Looked at after the flush, since saving must not remove the kept copy either.
    EXPECT_TRUE(folder.exists("settings.json.broken-1"));
}

INSTANTIATE_TEST_SUITE_P(Kinds, SettingsUnreadableTest, testing::ValuesIn(kUnreadable),
                         [](const testing::TestParamInfo<UnreadableCase>& param) {
                             // GoogleTest takes only letters, digits and underscores here and no
                             // duplicates, which binds the names in kUnreadable.
                             return std::string(param.param.name);
                         });

// Here the file can be read but its JSON is cut short. Numbers 1 and 2 are taken, so it must land
// in broken-3.
TEST(SettingsUnreadable, EarlierBrokenCopiesAreNeverOverwritten) {
    TempFolder folder;
    folder.write("settings.json.broken-1", "first");
    folder.write("settings.json.broken-2", "second");
    folder.write("settings.json", "{\"coins\": ");
    LogCapture log;
    mv::SettingsStore store;
    ASSERT_TRUE(store.open(folder.path().string()));
    EXPECT_EQ(folder.read("settings.json.broken-1"), "first");
    EXPECT_EQ(folder.read("settings.json.broken-2"), "second");
    EXPECT_EQ(folder.read("settings.json.broken-3"), "{\"coins\": ");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0], HasSubstr("settings.json.broken-3"));
}

TEST(SettingsUnreadable, FileThatCannotBeMovedAsideIsLeftAloneAndSaidOnce) {
    TempFolder folder;
    folder.write("settings.json", "{\"coins\": 42,");
    // With true the broken text is really read, and the fault is met only at the rename.
    mv::SettingsStore store(std::make_shared<FailingReadOps>(folder.file("settings.json"), true));
    LogCapture log;
    ASSERT_TRUE(store.open(folder.path().string()));
    writeFirstRunValues(store);
    // Neither the default 0 nor the 42 on disk, so reading 5 back proves that memory still takes
    // changes after a failed save.
    store.setInt("coins", 5);
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(store.getInt("coins"), 5);
    EXPECT_EQ(folder.read("settings.json"), "{\"coins\": 42,");
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_THAT(log.lines()[0],
                AllOf(HasSubstr("cannot move it aside"), HasSubstr("kept in memory only")));
}

// The same faults on the real file system, as a player's app meets them.
TEST(SettingsUnreadable, FileWithoutReadPermissionIsMovedAside) {
    // Root may read a file whatever its mode, so mode 0 is a fault only for an ordinary user.
    mv::test::runUnprivileged([] {
        TempFolder folder;
        folder.write("settings.json", kProgress);
        ASSERT_EQ(chmod(folder.file("settings.json").c_str(), 0), 0);
        LogCapture log;
        mv::SettingsStore store;
        ASSERT_TRUE(store.open(folder.path().string()));
        writeFirstRunValues(store);
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_THAT(log.lines()[0],
                    AllOf(HasSubstr("Permission denied"), HasSubstr("settings.json.broken-1")));
        // A rename keeps the mode, so the moved file is still at 0 and must be opened up before it
        // can be compared.
        ASSERT_EQ(chmod(folder.file("settings.json.broken-1").c_str(), 0600), 0);
        EXPECT_EQ(folder.read("settings.json.broken-1"), kProgress);
    });
}

TEST(SettingsUnreadable, UnreadableFileInAReadOnlyFolderIsLeftAlone) {
    mv::test::runUnprivileged([] {
        TempFolder folder;
        folder.write("settings.json", kProgress);
        ASSERT_EQ(chmod(folder.file("settings.json").c_str(), 0), 0);
        // Renaming or creating a file needs write permission on the folder, not on the file. 0500
        // takes that away but still lets the folder be listed and entered.
        ASSERT_EQ(chmod(folder.path().c_str(), 0500), 0);
        LogCapture log;
        mv::SettingsStore store;
        ASSERT_TRUE(store.open(folder.path().string()));
        writeFirstRunValues(store);
        store.setInt("coins", 3);
        EXPECT_FALSE(store.flush());
        EXPECT_EQ(store.getInt("coins"), 3);
        EXPECT_EQ(log.lines().size(), 1u);
        // Write permission is also needed to delete what the folder holds.
        ASSERT_EQ(chmod(folder.path().c_str(), 0700), 0);
        ASSERT_EQ(chmod(folder.file("settings.json").c_str(), 0600), 0);
        EXPECT_EQ(folder.read("settings.json"), kProgress);
        EXPECT_FALSE(folder.exists("settings.json.broken-1"));
    });
}

}  // namespace
