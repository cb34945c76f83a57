#pragma once
// Files read through SDL's own file access. On Android SDL_RWFromFile reads a
// relative name from the APK's assets, so the game reads its assets without
// unpacking them; elsewhere it reads the file system.

#include "system/FileSource.h"

namespace mv {

/// The file source of a phone: SDL_RWFromFile and bounded reads.
class SdlFileSource : public FileSource {
  public:
    SdlFileSource();
    ~SdlFileSource() override;
    SdlFileSource(const SdlFileSource&) = delete;
    SdlFileSource& operator=(const SdlFileSource&) = delete;

    /// A file SDL can open is a File; SDL cannot tell a missing file from a folder.
    Entry examine(const std::string& path, std::string& fault) override;
    std::optional<std::string> read(const std::string& path, std::size_t limit,
                                    std::string& fault) override;

    /// True while one is alive: SDL's streams (sounds, fonts) then open through SDL too.
    static bool active();
};

}  // namespace mv
