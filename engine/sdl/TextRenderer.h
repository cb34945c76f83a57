#pragma once
// Renders UTF-8 text into white, alpha-blended SDL surfaces with SDL_ttf,
// keeping every opened font for reuse.

#include <map>
#include <set>
#include <string>
#include <utility>

#include "core/render/RenderDevice.h"
#include "sdl/SdlHandles.h"

namespace mv {

/// Font cache and line-by-line text rasteriser.
class TextRenderer {
  public:
    /// A rendered text block: the pixels and the size the text takes.
    struct Result {
        SurfaceHandle surface;
        /// Width and height of the text; the width is 0 for empty text, while
        /// the surface is then one transparent pixel wide.
        Size size;
    };

    TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// Renders `utf8` (lines split at '\n', each aligned within the widest) in
    /// white; an empty surface pointer when the font cannot be opened, logged
    /// once per font file and size.
    Result render(const std::string& fontPath, float pointSize, const std::string& utf8,
                  TextAlign align);

  private:
    FontHandle::pointer font(const std::string& path, int pointSize);

    TtfLibrary _ttf;  // declared first: it ends after the fonts
    std::map<std::pair<std::string, int>, FontHandle> _fonts;
    std::set<std::pair<std::string, int>> _failed;
};

}  // namespace mv
