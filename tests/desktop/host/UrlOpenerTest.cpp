/*
 * Checks that UrlOpener starts a real child process with the link as its argument, collects it
 * later and reports failures through a callback. Apart from one path that does not exist, the
 * programs are small shell scripts written into a temporary folder, so each test decides when and
 * how its child ends. Where a test must know that the child has ended, it waits with WNOWAIT,
 * which leaves the exit status for the opener to collect.
 */
#include "UrlOpener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>

#include "TempFolder.h"

namespace morvanta::desktop {
namespace {

/// Writes an opener program that stores its arguments, one per line, in `out`.
std::string writeRecordingOpener(const mv::test::TempFolder& dir, const std::string& out) {
    const std::string path =
        dir.write("opener.sh",
                  "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + out + "'\n");
    // The opener executes the script directly, so the file needs its execute bit, which writing it
    // does not set.
    chmod(path.c_str(), S_IRWXU);
    return path;
}

TEST(UrlOpenerTest, PassesTheLinkAsOneLiteralArgument) {
    mv::test::TempFolder dir;
    const std::string out = dir.file("args.txt");
    UrlOpener opener(writeRecordingOpener(dir, out));
    // Holds spaces, a semicolon, both forms of command substitution and both kinds of quotes. A
    // shell in between would split or run parts of it; as one argument it comes back as a single
    // unchanged line.
    const std::string tricky = "/a b/privacy.html; touch pwned $(id) `x` 'q' \"d\"";
    ASSERT_TRUE(opener.open(tricky));
    // The child writes the file, so it has to finish before the file is read. The result counts
    // the programs collected by this call.
    EXPECT_EQ(opener.waitAll(), 1);
    EXPECT_EQ(dir.read("args.txt"), tricky + "\n");
    EXPECT_FALSE(std::filesystem::exists(dir.file("pwned")));
}

TEST(UrlOpenerTest, AMissingProgramIsReportedNotFatal) {
    UrlOpener opener("/nonexistent/opener-program");
    int failures = 0;
    // The callback has already run when open returns false, so the caller need not reap to learn
    // of a program that could not start.
    EXPECT_FALSE(opener.open("file:///x", [&failures] { ++failures; }));
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(opener.waitAll(), 0);
}

/// Blocks until the child `pid` has exited, without collecting it.
void waitForExitOf(pid_t pid) {
    siginfo_t info{};
    // WNOWAIT leaves the ended child uncollected; without it this wait would take the status that
    // reap is meant to find.
    ASSERT_EQ(waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT), 0);
}

TEST(UrlOpenerTest, ReapCollectsFinishedProgramsAndKeepsRunningOnes) {
    mv::test::TempFolder dir;
    const std::string gate = dir.file("gate");
    // Opening a pipe for reading blocks until someone opens it for writing, which holds the script
    // at a known point without any sleep.
    ASSERT_EQ(mkfifo(gate.c_str(), S_IRWXU), 0);
    // The opener notes its pid, then blocks until the test opens the gate for writing.
    const std::string path = dir.write("blocked.sh", "#!/bin/sh\necho $$ > '" + dir.file("pid") +
                                                         "'\nread line < '" + gate + "'\n");
    chmod(path.c_str(), S_IRWXU);

    UrlOpener blocked(path);
    ASSERT_TRUE(blocked.open("x"));
    // Has to return at once although the child is blocked; a waiting reap would hang the test
    // here, because the gate opens only further down.
    blocked.reap();
    EXPECT_EQ(blocked.runningCount(), 1U);

    {
        std::ofstream writer(gate);  // opens once the program reads
        writer << "go\n";
    }
    // The pid file is complete by now: the script writes it before it opens the gate, and the
    // writer above could not open until then.
    waitForExitOf(static_cast<pid_t>(std::stoi(dir.read("pid"))));
    blocked.reap();
    EXPECT_EQ(blocked.runningCount(), 0U);
    // Zero, since reap has already collected the only child.
    EXPECT_EQ(blocked.waitAll(), 0);
}

TEST(UrlOpenerTest, AFailureIsReportedOnceWhenTheOpenerEndsWithOne) {
    struct Case {
        const char* name;
        const char* script;
        int failures;
    };
    // xdg-open ends with 3 when it finds no program for the link, 4 when the program fails.
    const Case cases[] = {{"opened", "exit 0", 0},
                          {"no browser", "exit 3", 1},
                          {"browser failed", "exit 4", 1},
                          {"killed", "kill -9 $$", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mv::test::TempFolder dir;
        const std::string path =
            dir.write("opener.sh", std::string("#!/bin/sh\n") + c.script + "\n");
        chmod(path.c_str(), S_IRWXU);
        UrlOpener opener(path);
        int failures = 0;
        ASSERT_TRUE(opener.open("https://example.org/", [&failures] { ++failures; }));
        // Holds even if the script has ended by now, because the callback runs from reap and not
        // at the moment of exit.
        EXPECT_EQ(failures, 0) << "nothing is known before the program ends";
        siginfo_t info{};
        // P_ALL accepts any child of the process, which is enough because each round leaves no
        // uncollected child behind.
        ASSERT_EQ(waitid(P_ALL, 0, &info, WEXITED | WNOWAIT), 0);
        opener.reap();
        EXPECT_EQ(failures, c.failures);
        EXPECT_EQ(opener.runningCount(), 0U);
        opener.reap();
        EXPECT_EQ(failures, c.failures) << "reported once";
    }
}

TEST(UrlOpenerTest, NoFailureIsReportedOnceTheOpenerIsGone) {
    mv::test::TempFolder dir;
    const std::string path = dir.write("opener.sh", "#!/bin/sh\nexit 3\n");
    chmod(path.c_str(), S_IRWXU);
    int failures = 0;
    {
        UrlOpener opener(path);
        ASSERT_TRUE(opener.open("x", [&failures] { ++failures; }));
        siginfo_t info{};
        // The child has certainly ended with status 3 before the opener is destroyed, so the
        // missing report is not just a matter of timing.
        ASSERT_EQ(waitid(P_ALL, 0, &info, WEXITED | WNOWAIT), 0);
    }
    EXPECT_EQ(failures, 0);
}

}  // namespace
}  // namespace morvanta::desktop
