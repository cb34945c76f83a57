/*
 * Plays sounds on mixer channels and lets callers steer them by play id. A play loads its file
 * through the chunk cache, takes an idle channel and records the pair in two tables, id to channel
 * and channel to id; pause, resume, stop and the queries go back through channelOf, which checks
 * one table against the other. Channels are reused, so an id stays good only until a newer play
 * takes its channel. Where no device opened, chunk returns null for every path and play hands out
 * ids that never sound.
 */
#include "sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "sdl/SdlFileStream.h"
#include "system/Log.h"

namespace mv {
namespace {

const char* const kTag = "SdlAudioDevice";
constexpr int kFrequency = 44100;
constexpr int kOutputChannels = 2;
constexpr int kBufferSamples = 1024;
constexpr int kMixChannels = 32;
constexpr int kMaxMixChannels = 256;

}  // namespace

SdlAudioDevice::SdlAudioDevice() : _audio(SDL_INIT_AUDIO) {
    if (!_audio.started()) {
        Log::warn(kTag, std::string("no audio device, sound is off: ") + SDL_GetError());
        return;
    }
    // Without MP3 support the device is still opened, so sounds in other formats can play.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        Log::warn(kTag, std::string("MP3 decoding is missing: ") + Mix_GetError());
    }
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kOutputChannels, kBufferSamples) != 0) {
        Log::warn(kTag, std::string("no audio device, sound is off: ") + Mix_GetError());
        return;
    }
    _open = true;
    Mix_AllocateChannels(kMixChannels);
    _channelPlay.assign(kMixChannels, 0);
    _channelLoops.assign(kMixChannels, false);
}

SdlAudioDevice::~SdlAudioDevice() {
    // Halts the channels and frees the chunks while the mixer is still open, before
    // Mix_CloseAudio.
    end();
    if (_open) {
        Mix_CloseAudio();
    }
    if (_audio.started()) {
        Mix_Quit();  // and then, as _audio ends, SDL audio
    }
}

Mix_Chunk* SdlAudioDevice::chunk(const std::string& fullPath) {
    if (auto it = _chunks.find(fullPath); it != _chunks.end()) {
        return it->second.get();
    }
    // Without a device nothing is decoded: the one "no audio device" line says it all.
    if (!_open || _failed.count(fullPath) != 0) {
        return nullptr;
    }
    std::string fault;
    SDL_RWops* source = SdlFileStream::open(fullPath, RegularFile::Access::Read, fault);
    // The 1 hands the stream over to the mixer, which closes it whether or not decoding succeeds.
    Mix_Chunk* sound = source == nullptr ? nullptr : Mix_LoadWAV_RW(source, 1);
    if (sound == nullptr) {
        // Remembered so that later plays of this path neither read the file again nor repeat the
        // warning; end() leaves this set as it is.
        _failed.insert(fullPath);
        Log::warn(kTag, "cannot load sound " +
                            (source == nullptr ? fault : fullPath + ": " + Mix_GetError()));
        return nullptr;
    }
    _chunks.emplace(fullPath, ChunkHandle(sound));
    return sound;
}

bool SdlAudioDevice::preload(const std::string& fullPath) {
    return chunk(fullPath) != nullptr;
}

// Takes the lowest idle channel. When all are busy it doubles their number, from 32 to 64, 128 and
// at last 256, and returns the first new one, whose index is the old count. With 256 busy it
// returns -1 and the new play stays silent.
int SdlAudioDevice::freeChannel() {
    // Paused channels count as playing, so a paused play keeps its channel.
    for (size_t ch = 0; ch < _channelPlay.size(); ++ch) {
        if (Mix_Playing(static_cast<int>(ch)) == 0) {
            return static_cast<int>(ch);
        }
    }
    int count = static_cast<int>(_channelPlay.size());
    if (count >= kMaxMixChannels) {
        return -1;
    }
    int grown = std::min(count * 2, kMaxMixChannels);
    Mix_AllocateChannels(grown);
    _channelPlay.resize(static_cast<size_t>(grown), 0);
    _channelLoops.resize(static_cast<size_t>(grown), false);
    return count;
}

int SdlAudioDevice::play(const std::string& fullPath, bool loop, float volume) {
    // The id is used up even when nothing starts; channelOf then answers -1 for it, so pausing or
    // stopping it does nothing.
    int id = _nextPlay++;
    Mix_Chunk* sound = chunk(fullPath);
    if (sound == nullptr) {
        return id;
    }
    int ch = freeChannel();
    if (ch < 0) {
        return id;
    }
    // The volume is set before the start so that no sample plays too loud.
    float level = std::clamp(volume, 0.0f, 1.0f);
    Mix_Volume(ch, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(ch, sound, loop ? -1 : 0) < 0) {
        return id;
    }
    // The channel's previous play is over, so its id is dropped and the map does not grow with
    // each sound. An unused or stopped channel holds 0, which matches no play because ids start at
    // 1.
    _playChannel.erase(_channelPlay[static_cast<size_t>(ch)]);
    _channelPlay[static_cast<size_t>(ch)] = id;
    _channelLoops[static_cast<size_t>(ch)] = loop;
    _playChannel[id] = ch;
    return id;
}

int SdlAudioDevice::channelOf(int playId) const {
    auto it = _playChannel.find(playId);
    if (it == _playChannel.end() || _channelPlay[static_cast<size_t>(it->second)] != playId) {
        return -1;
    }
    return it->second;
}

void SdlAudioDevice::pause(int playId) {
    if (int ch = channelOf(playId); ch >= 0) {
        Mix_Pause(ch);
    }
}

void SdlAudioDevice::resume(int playId) {
    if (int ch = channelOf(playId); ch >= 0) {
        Mix_Resume(ch);
    }
}

void SdlAudioDevice::pauseAll() {
    if (_open) {
        Mix_Pause(-1);
    }
}

void SdlAudioDevice::stop(int playId) {
    if (int ch = channelOf(playId); ch >= 0) {
        Mix_HaltChannel(ch);
        _playChannel.erase(playId);
        _channelPlay[static_cast<size_t>(ch)] = 0;
    }
}

void SdlAudioDevice::stopPausedEffects() {
    for (size_t ch = 0; ch < _channelPlay.size(); ++ch) {
        const int channel = static_cast<int>(ch);
        // Loops are left paused so that they can be resumed later.
        if (_channelPlay[ch] != 0 && !_channelLoops[ch] && Mix_Paused(channel) != 0 &&
            Mix_Playing(channel) != 0) {
            stop(_channelPlay[ch]);
        }
    }
}

void SdlAudioDevice::end() {
    if (_open) {
        Mix_HaltChannel(-1);
    }
    _chunks.clear();  // after the halt: a playing chunk must not be freed
    _playChannel.clear();
    // The tables keep their size, in step with the mixer's channels, so play works again after
    // end().
    std::fill(_channelPlay.begin(), _channelPlay.end(), 0);
}

bool SdlAudioDevice::isActive(int playId) const {
    int ch = channelOf(playId);
    // A play that ran out keeps its table entries until its channel is reused, so the mixer has to
    // be asked as well.
    return ch >= 0 && Mix_Playing(ch) != 0;
}

bool SdlAudioDevice::isPaused(int playId) const {
    int ch = channelOf(playId);
    return ch >= 0 && Mix_Paused(ch) != 0;
}

}  // namespace mv
