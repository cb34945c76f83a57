/*
 * Passes on the first message for each key and drops later ones; held messages wait in arrival
 * order until `flush` logs them.
 */
#include "sdl/WarnOnce.h"

#include "system/Log.h"

namespace mv {

void WarnOnce::operator()(const std::string& key, const std::string& message) {
    if (!_warned.insert(key).second) {
        return;
    }
    if (_holds) {
        _held.push_back(message);
    } else {
        Log::warn(_tag, message);
    }
}

void WarnOnce::flush() {
    for (const std::string& message : _held) {
        Log::warn(_tag, message);
    }
    _held.clear();
}

}  // namespace mv
