/*
 * Checks the command line parser from both sides: accepted argument lists are parsed and the
 * resulting options inspected, refused ones must give no options and a message that names the
 * culprit. Both sides are driven by tables, so a new option usually means a row for its good
 * values, rows for its bad ones, a line in the defaults test and an entry in the usage test.
 * Arguments are passed without a program name in front.
 */
#include "HostOptions.h"

#include <gtest/gtest.h>

#include <functional>

namespace morvanta::desktop {
namespace {

using Args = std::vector<std::string>;

// A refused list is recorded as a failure with the parser's message, but the test goes on with
// default options. The fallback avoids reading an empty optional, so a failed parse may also show
// up as a failed field check.
HostOptions parseOk(const Args& args) {
    std::string error;
    auto options = HostOptions::parse(args, &error);
    EXPECT_TRUE(options.has_value()) << error;
    return options.value_or(HostOptions{});
}

TEST(HostOptionsTest, NoArgumentsGiveTheDefaults) {
    HostOptions o = parseOk({});
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_FALSE(o.fullscreen);
    EXPECT_TRUE(o.dataDir.empty());
    EXPECT_TRUE(o.assetsDir.empty());
    EXPECT_TRUE(o.language.empty());
    EXPECT_FALSE(o.seed.has_value());
    EXPECT_FALSE(o.headless);
    EXPECT_FALSE(o.mute);
    EXPECT_FALSE(o.level.has_value());
    EXPECT_TRUE(o.replayFile.empty());
    EXPECT_TRUE(o.recordFile.empty());
    // The one boolean that starts out true, so it is "--rewarded-ready no" that changes it, not a
    // bare switch.
    EXPECT_TRUE(o.rewardedReady);
    EXPECT_TRUE(o.activityLog.empty());
    EXPECT_FALSE(o.noAds);
    EXPECT_FALSE(o.stateHash);
    EXPECT_FALSE(o.help);
}

// The check receives the whole parsed result and not one field, so a row can look at several at
// once, as "window" does with width and height.
struct GoodCase {
    const char* name;
    Args args;
    std::function<bool(const HostOptions&)> check;
};

TEST(HostOptionsTest, GoodOptionsSetTheirField) {
    // Values come both as a separate argument and after '=', and both forms must work. Several
    // rows sit on a limit whose other side is refused further down: 16384 is accepted as a window
    // side and 16385 is not, and the seed 18446744073709551615 is 2^64 - 1, the largest a 64-bit
    // unsigned number holds. The language rows show that the text is stored as typed:
    // "zh_TW.UTF-8" keeps its encoding here.
    const std::vector<GoodCase> cases = {
        {"window",
         {"--window", "800x600"},
         [](auto& o) { return o.width == 800 && o.height == 600; }},
        {"window=",
         {"--window=1x16384"},
         [](auto& o) { return o.width == 1 && o.height == 16384; }},
        {"fullscreen", {"--fullscreen"}, [](auto& o) { return o.fullscreen; }},
        {"data-dir", {"--data-dir", "/tmp/d"}, [](auto& o) { return o.dataDir == "/tmp/d"; }},
        {"assets", {"--assets=/a b"}, [](auto& o) { return o.assetsDir == "/a b"; }},
        {"lang", {"--lang", "zh_TW"}, [](auto& o) { return o.language == "zh_TW"; }},
        {"lang as a locale",
         {"--lang", "zh_TW.UTF-8"},
         [](auto& o) { return o.language == "zh_TW.UTF-8"; }},
        {"lang with a region",
         {"--lang", "es-419"},
         [](auto& o) { return o.language == "es-419"; }},
        {"seed",
         {"--seed", "18446744073709551615"},
         [](auto& o) { return o.seed == 18446744073709551615ull; }},
        {"seed 0", {"--seed", "0"}, [](auto& o) { return o.seed == 0u; }},
        {"headless", {"--headless"}, [](auto& o) { return o.headless; }},
        {"mute", {"--mute"}, [](auto& o) { return o.mute; }},
        {"level 1", {"--level", "1"}, [](auto& o) { return o.level == 1; }},
        {"level 14", {"--level", "14"}, [](auto& o) { return o.level == 14; }},
        {"replay", {"--replay", "s.txt"}, [](auto& o) { return o.replayFile == "s.txt"; }},
        {"record", {"--record", "r.txt"}, [](auto& o) { return o.recordFile == "r.txt"; }},
        {"rewarded no", {"--rewarded-ready", "no"}, [](auto& o) { return !o.rewardedReady; }},
        {"rewarded yes", {"--rewarded-ready=yes"}, [](auto& o) { return o.rewardedReady; }},
        {"activity-log",
         {"--activity-log", "a.log"},
         [](auto& o) { return o.activityLog == "a.log"; }},
        {"no-ads", {"--no-ads"}, [](auto& o) { return o.noAds; }},
        {"state-hash", {"--state-hash"}, [](auto& o) { return o.stateHash; }},
        {"help", {"--help"}, [](auto& o) { return o.help; }},
        {"-h", {"-h"}, [](auto& o) { return o.help; }},
        {"last wins", {"--level", "2", "--level", "3"}, [](auto& o) { return o.level == 3; }},
        {"together",
         {"--headless", "--mute", "--seed", "7", "--window", "64x32"},
         [](auto& o) { return o.headless && o.mute && o.seed == 7u && o.width == 64; }},
    };
    for (const GoodCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(c.check(parseOk(c.args)));
    }
}

// Only a part of the message is given, so a row pins down the option or value being named without
// fixing the full wording.
struct BadCase {
    Args args;
    const char* messagePart;
};

TEST(HostOptionsTest, BadOptionsAreRefusedWithAMessageNamingThem) {
    // A missing value and an empty one are told apart: "--level" at the end of the list needs a
    // value, while "--data-dir=" has one that is empty and gets its own message. The argument
    // after an option is taken as its value even when it starts with '-', which is why "-800x600"
    // is reported as a bad window size and not as an unknown option.
    const std::vector<BadCase> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"stray"}, "unexpected argument 'stray'"},
        {{"--window"}, "--window needs a value"},
        {{"--window", "800"}, "--window needs WIDTHxHEIGHT"},
        {{"--window", "0x600"}, "got '0x600'"},
        {{"--window", "800x"}, "got '800x'"},
        {{"--window", "x600"}, "got 'x600'"},
        {{"--window", "-800x600"}, "got '-800x600'"},
        {{"--window", "16385x10"}, "got '16385x10'"},
        {{"--window", "80 0x600"}, "got '80 0x600'"},
        {{"--seed", "abc"}, "--seed needs a whole number, got 'abc'"},
        {{"--seed", "-1"}, "got '-1'"},
        {{"--seed", "18446744073709551616"}, "--seed needs a whole number"},
        {{"--level", "0"}, "--level needs a level from 1 to 14, got '0'"},
        {{"--level", "15"}, "got '15'"},
        {{"--level", "two"}, "got 'two'"},
        {{"--level"}, "--level needs a value"},
        {{"--lang", "de DE"}, "--lang needs letters"},
        {{"--lang", "de/../x"}, "--lang needs letters"},
        {{"--lang="}, "--lang needs letters"},
        {{"--rewarded-ready", "maybe"}, "--rewarded-ready needs yes or no, got 'maybe'"},
        {{"--data-dir="}, "--data-dir needs a non-empty value"},
        {{"--replay", ""}, "--replay needs a non-empty value"},
        {{"--mute=yes"}, "--mute takes no value, got 'yes'"},
        {{"--headless", "--record"}, "--record needs a value"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.messagePart);
        std::string error;
        EXPECT_FALSE(HostOptions::parse(c.args, &error).has_value());
        EXPECT_NE(error.find(c.messagePart), std::string::npos) << error;
    }
}

TEST(HostOptionsTest, AHugeBadValueIsEchoedAsItsFirst200Characters) {
    const std::string huge(50000, '9');
    // The same long text goes through the three ways an argument can be echoed: as a bad value, as
    // an unknown option and as a stray argument.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--seed", huge + "x"}, {"--" + huge}, {huge}}) {
        std::string error;
        EXPECT_FALSE(HostOptions::parse(args, &error).has_value());
        // The bound leaves room for 200 echoed characters and the words around them, yet is far
        // below the 50000 characters passed in.
        EXPECT_LT(error.size(), 400u);
        EXPECT_NE(error.find("... ("), std::string::npos) << error;
    }
}

TEST(HostOptionsTest, ParseWithoutErrorPointerStillRefuses) {
    // The error pointer is optional: with null the refusal shows only in the empty result.
    EXPECT_FALSE(HostOptions::parse({"--bogus"}, nullptr).has_value());
}

TEST(HostOptionsTest, UsageListsEveryOption) {
    const std::string usage = HostOptions::usage("morvanta");
    for (const char* option :
         {"--window WxH", "--fullscreen", "--data-dir DIR", "--assets DIR", "--lang CODE",
          "--seed N", "--headless", "--mute", "--level N", "--replay FILE", "--record FILE",
          "--rewarded-ready yes|no", "--activity-log FILE", "--no-ads", "--state-hash", "--help"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
    // Searching backwards from position 0 can match only at the very start, so this tests that the
    // text begins with the usage line.
    EXPECT_EQ(usage.rfind("Usage: morvanta", 0), 0u);
}

}  // namespace
}  // namespace morvanta::desktop
