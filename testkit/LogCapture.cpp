#include "LogCapture.h"

namespace mv::test {

LogCapture::LogCapture() {
    _old = Log::setSink([this](LogPriority, const std::string& tag, const std::string& message) {
        _lines.push_back(tag + ": " + message);
        _messages.push_back(message);
    });
}

LogCapture::~LogCapture() {
    Log::setSink(_old);
}

int LogCapture::count(const std::string& text) const {
    int n = 0;
    for (const auto& line : _lines)
        n += line.find(text) != std::string::npos ? 1 : 0;
    return n;
}

void LogCapture::reset() {
    _lines.clear();
    _messages.clear();
}

}  // namespace mv::test
