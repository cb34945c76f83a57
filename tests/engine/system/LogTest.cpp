/*
 * Checks that log calls hand priority, tag and message unchanged to a replaceable sink, and that
 * the default sink prints them to stderr. setSink returns the sink it replaces, and an empty sink
 * brings back the default. The sink is shared state, so the tests that install one replace it
 * before their local variables, which it refers to, go out of scope.
 */
#include "system/Log.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using Line = std::tuple<mv::LogPriority, std::string, std::string>;

TEST(Log, ShorthandsReachTheInstalledSinkWithTheirPriority) {
    std::vector<Line> lines;
    mv::Log::Sink old =
        mv::Log::setSink([&](mv::LogPriority p, const std::string& tag,
                             const std::string& message) { lines.emplace_back(p, tag, message); });
    mv::Log::debug("main", "d");
    mv::Log::info("a", "i");
    mv::Log::warn("b", "w");
    mv::Log::error("c", "e");
    mv::Log::write(mv::LogPriority::Verbose, "v", "verbose");
    // Taken out before the comparison, as the lambda writes into the local list of lines.
    mv::Log::setSink(old);

    const std::vector<Line> expected = {
        {mv::LogPriority::Debug, "main", "d"},      {mv::LogPriority::Info, "a", "i"},
        {mv::LogPriority::Warn, "b", "w"},          {mv::LogPriority::Error, "c", "e"},
        {mv::LogPriority::Verbose, "v", "verbose"},
    };
    EXPECT_EQ(lines, expected);
}

TEST(Log, DefaultSinkWritesPriorityLetterTagAndMessageToStderr) {
    const std::vector<std::pair<mv::LogPriority, std::string>> cases = {
        {mv::LogPriority::Verbose, "V/main: hello\n"}, {mv::LogPriority::Debug, "D/main: hello\n"},
        {mv::LogPriority::Info, "I/main: hello\n"},    {mv::LogPriority::Warn, "W/main: hello\n"},
        {mv::LogPriority::Error, "E/main: hello\n"},
    };
    for (const auto& [priority, expected] : cases) {
        // Capturing has to begin before the write; fetching the text ends it, so every case starts
        // with an empty capture.
        testing::internal::CaptureStderr();
        mv::Log::write(priority, "main", "hello");
        EXPECT_EQ(testing::internal::GetCapturedStderr(), expected);
    }
}

TEST(Log, EmptySinkRestoresTheDefault) {
    int calls = 0;
    mv::Log::setSink([&](mv::LogPriority, const std::string&, const std::string&) { ++calls; });
    mv::Log::Sink previous = mv::Log::setSink({});
    // The returned sink is the counting one, hence not empty.
    ASSERT_TRUE(previous);
    testing::internal::CaptureStderr();
    mv::Log::info("t", "x");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "I/t: x\n");
    // The replaced sink no longer receives lines.
    EXPECT_EQ(calls, 0);
}

}  // namespace
