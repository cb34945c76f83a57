/*
 * Forwards static sound calls to one installed device, which is never null because a silent one
 * stands in. File names are resolved to full paths first; play ids come from the device and pass
 * through unchanged.
 */
#include "core/audio/AudioEngine.h"

#include <set>
#include "core/audio/AudioDevice.h"
#include "core/audio/SilentAudioDevice.h"

#include "system/FileUtils.h"
#include "system/Log.h"

namespace mv {

namespace {
// Built on first use, so sound calls work before a device is installed.
std::unique_ptr<AudioDevice>& current() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
    return device;
}
// The full path of a sound; a missing one is reported once, whichever device plays.
std::string resolve(const std::string& file) {
    std::string fault;
    std::string full = FileUtils::fullPathForFilename(file, fault);
    if (!full.empty())
        return full;
    static std::set<std::string> reported;
    // The insertion succeeds only the first time for a name, so a sound missing in every frame
    // logs one line.
    if (reported.insert(file).second)
        Log::error("audio", "sound " + fault + "; playing silence");
    // The unresolved name still goes to the device, so that a play gets its id as usual.
    return file;
}
}  // namespace

std::unique_ptr<AudioDevice> AudioEngine::setDevice(std::unique_ptr<AudioDevice> device) {
    if (!device)
        device = std::make_unique<SilentAudioDevice>();
    // After the swap the parameter holds the old device, whose ownership passes to the caller; its
    // plays are not stopped here.
    current().swap(device);
    return device;
}

AudioDevice& AudioEngine::getDevice() {
    return *current();
}

void AudioEngine::preload(const std::string& file) {
    getDevice().preload(resolve(file));
}

int AudioEngine::play2d(const std::string& file, bool loop, float volume) {
    return getDevice().play(resolve(file), loop, volume);
}

void AudioEngine::pause(int playId) {
    getDevice().pause(playId);
}

void AudioEngine::resume(int playId) {
    getDevice().resume(playId);
}

void AudioEngine::pauseAll() {
    getDevice().pauseAll();
}

void AudioEngine::stop(int playId) {
    getDevice().stop(playId);
}

void AudioEngine::stopPausedEffects() {
    getDevice().stopPausedEffects();
}

void AudioEngine::end() {
    // The device stays installed afterwards.
    getDevice().end();
}

}  // namespace mv
