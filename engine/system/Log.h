#pragma once
// The engine's log: one line per message with priority and tag, written to the
// Android log (logcat) on Android and to standard error elsewhere, or to a sink
// that tests install.

#include <functional>
#include <string>

namespace mv {

/// Priority of a log line, as on Android.
enum class LogPriority { Verbose, Debug, Info, Warn, Error };

/// Process-wide log.
class Log {
  public:
    /// Receives every line; the default sink writes to logcat on Android and
    /// "P/tag: message" to stderr elsewhere.
    using Sink =
        std::function<void(LogPriority, const std::string& tag, const std::string& message)>;

    /// Writes one line.
    static void write(LogPriority priority, const std::string& tag, const std::string& message);
    /// Shorthands for the usual priorities.
    static void debug(const std::string& tag, const std::string& message);
    static void info(const std::string& tag, const std::string& message);
    static void warn(const std::string& tag, const std::string& message);
    static void error(const std::string& tag, const std::string& message);
    /// Replaces the sink; an empty function restores the default. Returns the old one.
    static Sink setSink(Sink sink);
};

}  // namespace mv
