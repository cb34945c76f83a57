/*
 * Passes each log line to one replaceable sink shared by the whole process. The sink is looked up
 * on every write, so a replacement takes effect with the next line.
 */
#include "system/Log.h"

#include <cstdio>
#include <utility>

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
    // Reached only by a value outside the enumeration, such as one made by a cast.
    return '?';
}

void writeToStderr(LogPriority priority, const std::string& tag, const std::string& message) {
    // One fprintf per line so that lines from several processes do not interleave.
    std::fprintf(stderr, "%c/%s: %s\n", priorityLetter(priority), tag.c_str(), message.c_str());
}

Log::Sink& currentSink() {
    static Log::Sink sink = writeToStderr;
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
    // An empty function is swapped for the default, so write() can call the sink untested; calling
    // an empty std::function would throw. The returned sink can be passed back later to restore
    // it.
    Sink old = std::exchange(currentSink(), sink ? std::move(sink) : Sink(writeToStderr));
    return old;
}

}  // namespace mv
