/*
 * Stands in for real audio output: preload reports success, play returns a fresh id at each call,
 * and the other calls do nothing.
 */
#include "sdl/NullAudioDevice.h"

namespace mv {

bool NullAudioDevice::preload(const std::string&) {
    return true;
}

int NullAudioDevice::play(const std::string&, bool, float) {
    return _nextPlay++;
}

void NullAudioDevice::pause(int) {}

void NullAudioDevice::resume(int) {}

void NullAudioDevice::pauseAll() {}

void NullAudioDevice::stop(int) {}

void NullAudioDevice::stopPausedEffects() {}

void NullAudioDevice::end() {}

}  // namespace mv
