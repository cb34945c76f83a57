#pragma once
// Pictures packed into atlases when the assets are built, so that what a
// frame draws comes from few textures and its batches stop breaking. An
// atlas is a picture "atlases/NAME.png" with an index "atlases/NAME.atlas"
// of lines "picture x y width height" (pixels of the atlas). A picture is
// drawn from its atlas only when the files the search paths give for it and
// for the atlas picture lie beside the index, i.e. in the same asset folder:
// a picture put in front (a designer's --assets folder) is drawn from its
// own file. tools/assets/pack_atlases.py makes the atlases.

#include <string>
#include <unordered_map>

#include "core/base/Geometry.h"

namespace mv {

/// The name-to-rectangle mapping of every atlas the assets hold.
class TextureAtlas {
  public:
    /// The atlases of the game's assets.
    static constexpr const char* kAtlases[] = {"atlases/level"};

    static TextureAtlas& shared();
    /// Where `picture` lies: the atlas picture's name and the rectangle
    /// (pixels from the top left); false when no atlas holds this picture.
    bool find(const std::string& picture, std::string& atlasPicture, Rect& rect);
    /// Forgets what was read (the indexes are read again when needed).
    void reset();

  private:
    struct Place {
        std::string atlas;
        Rect rect;
    };
    // Reads the index of `atlas` if the search paths now give another file for it.
    void refresh(const std::string& atlas);
    void read(const std::string& atlas, const std::string& indexPath);

    std::unordered_map<std::string, Place> _places;
    std::unordered_map<std::string, std::string> _indexPaths;  // atlas -> index file read
    std::unordered_map<std::string, std::string> _folders;     // atlas -> its asset folder
};

}  // namespace mv
