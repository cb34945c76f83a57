#pragma once
// Collects the log lines written while it lives.

#include <string>
#include <vector>

#include "system/Log.h"

namespace mv::test {

/// Installs a log sink that keeps every line, and restores the old sink.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// The lines so far, as "tag: message".
    const std::vector<std::string>& lines() const { return _lines; }
    /// The messages so far, without their tags.
    const std::vector<std::string>& messages() const { return _messages; }
    /// The messages so far of one priority (and, when `tag` is not empty, one tag).
    std::vector<std::string> messages(LogPriority priority, const std::string& tag = "") const;
    /// The number of lines that contain `text`.
    int count(const std::string& text) const;
    /// Forgets the lines so far.
    void reset();

  private:
    Log::Sink _old;
    std::vector<std::string> _lines;
    std::vector<std::string> _messages;
    std::vector<LogPriority> _priorities;
    std::vector<std::string> _tags;
};

}  // namespace mv::test
