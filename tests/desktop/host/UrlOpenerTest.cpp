#include "UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "TempDir.h"

namespace morvanta::desktop {
namespace {

/// Writes an opener program that stores its arguments, one per line, in `out`.
std::string writeRecordingOpener(const TempDir& dir, const std::string& out) {
    const std::string path =
        dir.write("opener.sh",
                  "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out + "'\n");
    chmod(path.c_str(), S_IRWXU);
    return path;
}

TEST(UrlOpenerTest, PassesTheLinkAsOneLiteralArgument) {
    TempDir dir;
    const std::string out = dir.file("args.txt");
    UrlOpener opener(writeRecordingOpener(dir, out));
    const std::string tricky = "/a b/privacy.html; touch pwned $(id) `x` 'q' \"d\"";
    ASSERT_TRUE(opener.open(tricky));
    EXPECT_EQ(opener.waitAll(), 1);
    EXPECT_EQ(dir.read("args.txt"), tricky + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));
}

TEST(UrlOpenerTest, AMissingProgramIsReportedNotFatal) {
    UrlOpener opener("/nonexistent/opener-program");
    EXPECT_FALSE(opener.open("file:///x"));
    EXPECT_EQ(opener.waitAll(), 0);
}

TEST(UrlOpenerTest, ReapCollectsFinishedPrograms) {
    UrlOpener opener("true");
    ASSERT_TRUE(opener.open("x"));
    ASSERT_TRUE(opener.open("y"));
    EXPECT_EQ(opener.waitAll(), 2);
    opener.reap();
    EXPECT_EQ(opener.waitAll(), 0);
}

}  // namespace
}  // namespace morvanta::desktop
