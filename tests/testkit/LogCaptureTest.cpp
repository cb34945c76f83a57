// The test kit's log capture: every line while it lives, the sink before it
// restored afterwards, also when captures nest.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "LogCapture.h"
#include "system/Log.h"

namespace {

TEST(LogCaptureTest, KeepsLinesWhileAliveAndRestoresTheSinkBeforeIt) {
    std::vector<std::string> outer;
    // This sink keeps the bare message and drops the tag. It refers to the local `outer`, so the
    // previous sink, returned here, has to be put back before the test ends.
    mv::Log::Sink before = mv::Log::setSink([&outer](mv::LogPriority, const std::string&,
                                                     const std::string& m) { outer.push_back(m); });
    {
        mv::test::LogCapture capture;
        mv::Log::warn("kit", "first fault in a.tmx");
        {
            mv::test::LogCapture inner;
            mv::Log::error("kit", "second fault");
            // Only the line logged inside this block is here; the earlier warning stays with the
            // outer capture.
            EXPECT_EQ(inner.lines(), std::vector<std::string>{"kit: second fault"});
        }
        // Reaches `capture` again only if the end of `inner` restored the sink that was set before
        // it.
        mv::Log::info("kit", "third fault in a.tmx");
        // lines() puts the tag before each message, while messages() below gives the text alone.
        EXPECT_EQ(capture.lines(), (std::vector<std::string>{"kit: first fault in a.tmx",
                                                             "kit: third fault in a.tmx"}));
        EXPECT_EQ(capture.messages(),
                  (std::vector<std::string>{"first fault in a.tmx", "third fault in a.tmx"}));
        EXPECT_EQ(capture.count("a.tmx"), 2);
        EXPECT_EQ(capture.messages(mv::LogPriority::Warn),
                  std::vector<std::string>{"first fault in a.tmx"});
        EXPECT_EQ(capture.messages(mv::LogPriority::Info, "kit"),
                  std::vector<std::string>{"third fault in a.tmx"});
        EXPECT_TRUE(capture.messages(mv::LogPriority::Info, "other").empty());
        EXPECT_TRUE(capture.messages(mv::LogPriority::Error).empty()) << "the inner capture's";
        // The searched text spans the tag and the message, so count looks through the full lines.
        EXPECT_EQ(capture.count("kit: third"), 1);
        capture.reset();
        EXPECT_TRUE(capture.lines().empty());
        EXPECT_TRUE(capture.messages().empty());
    }
    mv::Log::warn("kit", "after");
    // A single entry proves two things: the sink is back, and nothing logged during the captures
    // was passed on to it.
    EXPECT_EQ(outer, std::vector<std::string>{"after"});
    mv::Log::setSink(before);
}

}  // namespace
