#pragma once
// Renders UTF-8 text into white, alpha-blended SDL surfaces with SDL_ttf,
// keeping every opened font for reuse.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "core/render/RenderDevice.h"

namespace mv {

/// Font cache and line-by-line text rasteriser.
class TextRenderer {
  public:
    /// Owns a surface made by `render`.
    using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

    /// A rendered text block: the pixels and the size the text takes.
    struct Result {
        SurfacePtr surface{nullptr, &SDL_FreeSurface};
        /// Width and height of the text; the width is 0 for empty text, while
        /// the surface is then one transparent pixel wide.
        Size size;
    };

    TextRenderer();
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    /// Renders `utf8` (lines split at '\n', each aligned within the widest) in
    /// white; an empty surface pointer when the font cannot be opened, logged
    /// once per font file and size.
    Result render(const std::string& fontPath, float pointSize, const std::string& utf8,
                  TextAlign align);

  private:
    TTF_Font* font(const std::string& path, int pointSize);

    bool _ready = false;
    std::map<std::pair<std::string, int>, TTF_Font*> _fonts;
    std::set<std::pair<std::string, int>> _failed;
};

}  // namespace mv
