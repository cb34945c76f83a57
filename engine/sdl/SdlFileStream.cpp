#include "sdl/SdlFileStream.h"

#include "sdl/SdlFileSource.h"

#include <unistd.h>

#include <cstdio>

namespace mv {

SDL_RWops* SdlFileStream::open(const std::string& path, RegularFile::Access access,
                               std::string& fault) {
    // On a phone the assets are no files: SDL reads them from the APK.
    if (access == RegularFile::Access::Read && SdlFileSource::active()) {
        SDL_RWops* asset = SDL_RWFromFile(path.c_str(), "rb");
        if (asset == nullptr) {
            fault = path + ": cannot be opened (" + SDL_GetError() + ")";
        }
        return asset;
    }
    RegularFile file = RegularFile::open(path, access, fault);
    if (!file) {
        return nullptr;
    }
    const bool reading = access == RegularFile::Access::Read;
    FILE* stream = ::fdopen(file.fd(), reading ? "rb" : "wb");
    if (stream == nullptr) {
        fault = path + ": cannot be opened as a stream";
        return nullptr;
    }
    file.release();  // the stream owns the descriptor now
    SDL_RWops* ops = SDL_RWFromFP(stream, SDL_TRUE);
    if (ops == nullptr) {
        std::fclose(stream);
        fault = path + ": " + SDL_GetError();
    }
    return ops;
}

}  // namespace mv
