#pragma once
// SDL's file streams over the engine's one way of opening files, so that the
// SDL libraries never open a pipe or a device themselves (and hang on it).

#include <SDL.h>

#include <string>

#include "system/RegularFile.h"

namespace mv {

/// Opens SDL streams on regular files only.
class SdlFileStream {
  public:
    /// A stream on `path` (closed with SDL_RWclose, or by the SDL call given
    /// it to free); null with `fault` set when the path is no regular file or
    /// cannot be opened.
    static SDL_RWops* open(const std::string& path, RegularFile::Access access, std::string& fault);
};

}  // namespace mv
