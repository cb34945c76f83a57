/*
 * Reads whole files through SDL streams and counts the living sources, so that active() can tell
 * other code whether to open through SDL too. Failures come back as a missing result with the
 * reason in fault.
 */
#include "sdl/SdlFileSource.h"

#include <SDL.h>

#include <atomic>

#include "sdl/SdlHandles.h"

namespace mv {
namespace {

// A count and not a flag: when one of two sources ends, active() stays true for the other.
std::atomic<int> alive{0};

}  // namespace

SdlFileSource::SdlFileSource() {
    ++alive;
}

SdlFileSource::~SdlFileSource() {
    --alive;
}

bool SdlFileSource::active() {
    return alive.load() > 0;
}

FileSource::Entry SdlFileSource::examine(const std::string& path, std::string& fault) {
    StreamHandle stream(SDL_RWFromFile(path.c_str(), "rb"));
    if (stream == nullptr) {
        fault = path + ": does not exist";
        return Entry::Missing;
    }
    return Entry::File;
}

std::optional<std::string> SdlFileSource::read(const std::string& path, std::size_t limit,
                                               std::string& fault) {
    StreamHandle stream(SDL_RWFromFile(path.c_str(), "rb"));
    if (stream == nullptr) {
        fault = path + ": cannot be opened (" + SDL_GetError() + ")";
        return std::nullopt;
    }
    const Sint64 size = SDL_RWsize(stream.get());
    // The negative size is tested first, since the cast would turn it into a huge number. A file
    // of exactly limit bytes passes, and nothing is allocated before this check.
    if (size < 0 || static_cast<std::size_t>(size) > limit) {
        fault = size < 0
                    ? path + ": its size cannot be read"
                    : path + ": is larger than the limit of " + std::to_string(limit) + " bytes";
        return std::nullopt;
    }
    std::string content(static_cast<std::size_t>(size), '\0');
    // An empty file skips the read and comes back as an empty string, not as a failure.
    const size_t got =
        content.empty() ? 0 : SDL_RWread(stream.get(), content.data(), 1, content.size());
    stream.reset();
    if (got != content.size()) {
        fault = path + ": cannot be read to its end";
        return std::nullopt;
    }
    return content;
}

}  // namespace mv
