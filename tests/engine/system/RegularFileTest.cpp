/*
 * Checks that mv::RegularFile opens regular files and refuses whatever else stands at a path, with
 * a one-line reason and without waiting. The fixture fills a new folder for each test, and the
 * tests pick its entries by name. Each call reports its fault through a string the caller passes
 * in. Besides refusals, the tests cover links, writing and appending, descriptor flags, and whole
 * reads with a size limit.
 */
#include "system/RegularFile.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using mv::RegularFile;
using Access = RegularFile::Access;

// A folder holding one thing of every kind that may stand where a file is expected.
class RegularFileTest : public testing::Test {
  protected:
    void SetUp() override {
        // Exactly 12 bytes long; the limits of 12 and 11 in the whole-read test depend on it.
        _folder.write("file.txt", "twelve bytes");
        ASSERT_EQ(::mkfifo(_folder.file("pipe").c_str(), 0600), 0);
        fs::create_directory(_folder.file("folder"));
        fs::create_symlink(_folder.file("file.txt"), _folder.file("link"));
        // A link, because making a device node needs root. Reading /dev/zero never reaches an end,
        // so it must be refused by kind.
        fs::create_symlink("/dev/zero", _folder.file("zero"));
        bindSocket(_folder.file("socket"));
    }
    void TearDown() override {
        // GoogleTest runs TearDown even when SetUp stopped at a failed ASSERT, and then the socket
        // may still be -1.
        if (_socket >= 0)
            ::close(_socket);
    }
    void bindSocket(const std::string& path) {
        _socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
        ASSERT_GE(_socket, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // sun_path is a short fixed array. Strictly less leaves room for the closing zero, which
        // the copy below includes.
        ASSERT_LT(path.size(), sizeof address.sun_path);
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        ASSERT_EQ(::bind(_socket, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    }

    // GoogleTest builds a new fixture object for each test, so one test may rewrite file.txt
    // without disturbing another.
    mv::test::TempFolder _folder{"mv_regularfile_"};
    int _socket = -1;
};

// Every kind of non-file is refused at once, for every kind of access, with
// one line naming the path and what stands there.
TEST_F(RegularFileTest, AnythingButAFileIsRefusedWithoutBlocking) {
    struct Case {
        const char* name;
        const char* says;
    };
    const Case cases[] = {
        {"pipe", "pipe"},     {"folder", "folder"},          {"zero", "device"},
        {"socket", "socket"}, {"missing", "does not exist"},
    };
    // Five names by three kinds of access, less the two skipped for the missing file, make 13
    // opens.
    for (const Case& c : cases) {
        for (Access access : {Access::Read, Access::Write, Access::Append}) {
            const std::string path = _folder.file(c.name);
            SCOPED_TRACE(path + " access " + std::to_string(static_cast<int>(access)));
            if (std::string(c.name) == "missing" && access != Access::Read)
                continue;  // writing creates it
            std::string fault;
            RegularFile file = RegularFile::open(path, access, fault);
            EXPECT_FALSE(file.isOpen());
            // Searching backwards from position 0 can match only at the start, so this tests for a
            // prefix.
            EXPECT_EQ(fault.rfind(path + ": ", 0), 0u) << fault;
            EXPECT_NE(fault.find(c.says), std::string::npos) << fault;
            EXPECT_EQ(fault.find('\n'), std::string::npos);
        }
    }
    // Opening for writing must not have put a plain file in the pipe's place.
    EXPECT_TRUE(fs::is_fifo(_folder.file("pipe")));
}

TEST_F(RegularFileTest, LinksAreFollowedOnlyWhenAllowed) {
    std::string fault;
    EXPECT_TRUE(RegularFile::open(_folder.file("link"), Access::Read, fault).isOpen()) << fault;
    EXPECT_FALSE(
        RegularFile::open(_folder.file("link"), Access::Read, fault, RegularFile::Links::Refuse)
            .isOpen());
    EXPECT_NE(fault.find("symbolic link"), std::string::npos) << fault;
    // CreateAnew demands a free name, so even a regular file is refused.
    EXPECT_FALSE(RegularFile::open(_folder.file("file.txt"), Access::CreateAnew, fault).isOpen());
}

// Writing empties a file only once it is known to be one; the descriptor
// blocks again (reads and writes are ordinary) after the check.
TEST_F(RegularFileTest, WritingAndAppendingAFile) {
    // Write drops the twelve old bytes and leaves "one\n"; Append then adds "two\n" after it. Each
    // file's scope ends before the next open.
    std::string fault;
    {
        RegularFile file = RegularFile::open(_folder.file("file.txt"), Access::Write, fault);
        ASSERT_TRUE(file.isOpen()) << fault;
        EXPECT_TRUE(file.writeAll("one\n", fault)) << fault;
    }
    {
        RegularFile file = RegularFile::open(_folder.file("file.txt"), Access::Append, fault);
        ASSERT_TRUE(file.isOpen()) << fault;
        EXPECT_TRUE(file.writeAll("two\n", fault)) << fault;
        EXPECT_TRUE(file.close(fault)) << fault;
    }
    EXPECT_EQ(_folder.read("file.txt"), "one\ntwo\n");
    RegularFile file = RegularFile::open(_folder.file("file.txt"), Access::Read, fault);
    ASSERT_TRUE(file.isOpen());
    // O_NONBLOCK is what lets an open return at once on a pipe, and it stays on the descriptor
    // until it is cleared.
    EXPECT_EQ(::fcntl(file.fd(), F_GETFL) & O_NONBLOCK, 0);
    // Close-on-exec belongs to the descriptor, hence F_GETFD here and F_GETFL above; it keeps the
    // file from programs started with exec.
    EXPECT_NE(::fcntl(file.fd(), F_GETFD) & FD_CLOEXEC, 0);
}

TEST_F(RegularFileTest, WholeReadsAreBoundedAndTheRefusalNamesTheLimit) {
    std::string fault;
    // The limit is inclusive: 12 bytes pass a limit of 12 and fail one of 11.
    EXPECT_EQ(RegularFile::readWhole(_folder.file("file.txt"), 12, fault), "twelve bytes");
    EXPECT_FALSE(RegularFile::readWhole(_folder.file("file.txt"), 11, fault).has_value());
    EXPECT_EQ(fault, _folder.file("file.txt") + ": is larger than 11 bytes, the most it may hold");
    EXPECT_FALSE(RegularFile::readWhole(_folder.file("zero"), 4096, fault).has_value());
    EXPECT_NE(fault.find("device"), std::string::npos) << fault;
    // 256 shifted left by 20 is 268435456 bytes, a whole number of MiB. 1000 is no multiple of
    // 1024, so it stays in bytes.
    EXPECT_EQ(RegularFile::sizeText(std::size_t{256} << 20), "256 MiB");
    EXPECT_EQ(RegularFile::sizeText(4096), "4 KiB");
    EXPECT_EQ(RegularFile::sizeText(1000), "1000 bytes");
}

}  // namespace
