/*
 * Mirrors each log line into four parallel vectors while the capture lives, so that tests can
 * search whole lines or filter messages by priority and tag.
 */
#include "LogCapture.h"

namespace mv::test {

LogCapture::LogCapture() {
    _old = Log::setSink(
        [this](LogPriority priority, const std::string& tag, const std::string& message) {
            _lines.push_back(tag + ": " + message);
            _messages.push_back(message);
            _priorities.push_back(priority);
            _tags.push_back(tag);
        });
}

LogCapture::~LogCapture() {
    Log::setSink(_old);
}

int LogCapture::count(const std::string& text) const {
    int n = 0;
    // A line counts once however often it holds the text; an empty text matches every line.
    for (const auto& line : _lines)
        n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

std::vector<std::string> LogCapture::messages(LogPriority priority, const std::string& tag) const {
    std::vector<std::string> chosen;
    // One index addresses the same log entry in each vector, so they must grow and be cleared
    // together.
    for (std::size_t i = 0; i < _messages.size(); ++i) {
        if (_priorities[i] == priority && (tag.empty() || _tags[i] == tag))
            chosen.push_back(_messages[i]);
    }
    return chosen;
}

void LogCapture::reset() {
    _lines.clear();
    _messages.clear();
    _priorities.clear();
    _tags.clear();
}

}  // namespace mv::test
