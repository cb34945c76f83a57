/*
 * Sends each message through one process-wide sink, a std::function kept in a function-local
 * static. The shorthands fix the priority and call write(), which runs the current sink on the
 * caller's thread. The build picks the default sink; setSink() swaps in another and hands the old
 * one back, so that a test can restore it.
 */
#include "system/Log.h"

#include <cstdio>
#include <utility>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace mv {
namespace {

char priorityLetter(LogPriority priority) {
    switch (priority) {
        case LogPriority::Verbose:
            return 'V';
        case LogPriority::Debug:
            return 'D';
        case LogPriority::Info:
            return 'I';
        case LogPriority::Warn:
            return 'W';
        case LogPriority::Error:
            return 'E';
    }
    // Reached only by a value outside the enumerators; with no default case, the compiler can warn
    // when a new priority lacks a letter.
    return '?';
}

void writeToStderr(LogPriority priority, const std::string& tag, const std::string& message) {
    // One fprintf per line so that lines from several processes do not interleave.
    std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(priority), tag.c_str(), message.c_str());
}

#ifdef __ANDROID__
// The one place that speaks to the Android log: each line with its tag and level.
void writeToLogcat(LogPriority priority, const std::string& tag, const std::string& message) {
    // Indexed by the enumerator's value, so the order must match LogPriority: Warn is 3 and picks
    // ANDROID_LOG_WARN.
    static constexpr int kLevels[] = {ANDROID_LOG_VERBOSE, ANDROID_LOG_DEBUG, ANDROID_LOG_INFO,
                                      ANDROID_LOG_WARN, ANDROID_LOG_ERROR};
    __android_log_write(kLevels[static_cast<int>(priority)], tag.c_str(), message.c_str());
}
constexpr void (*kPlatformSink)(LogPriority, const std::string&,
                                const std::string&) = writeToLogcat;
#else
constexpr void (*kPlatformSink)(LogPriority, const std::string&,
                                const std::string&) = writeToStderr;
#endif

Log::Sink& currentSink() {
    // Built on first use, so logging during static initialisation already finds a sink.
    static Log::Sink sink = kPlatformSink;
    return sink;
}

}  // namespace

void Log::write(LogPriority priority, const std::string& tag, const std::string& message) {
    currentSink()(priority, tag, message);
}

void Log::debug(const std::string& tag, const std::string& message) {
    write(LogPriority::Debug, tag, message);
}

void Log::info(const std::string& tag, const std::string& message) {
    write(LogPriority::Info, tag, message);
}

void Log::warn(const std::string& tag, const std::string& message) {
    write(LogPriority::Warn, tag, message);
}

void Log::error(const std::string& tag, const std::string& message) {
    write(LogPriority::Error, tag, message);
}

Log::Sink Log::setSink(Sink sink) {
    // An empty sink becomes the default here, because calling an empty std::function in write()
    // would throw.
    Sink old = std::exchange(currentSink(), sink ? std::move(sink) : Sink(kPlatformSink));
    return old;
}

}  // namespace mv
