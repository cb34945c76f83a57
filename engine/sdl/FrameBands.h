#pragma once
// A frame of SDL's software renderer drawn by several threads at once. The
// output is cut into bands of rows; each band has a software renderer of its
// own, with its own copy of every texture but the biggest (SDL keeps blit
// state in a source surface, which threads must not share), draws the whole
// recorded frame clipped to its rows into a band-sized target, and copies
// those rows into the output. The bands write disjoint rows and each draws
// every call the way one renderer would, offset by a whole number of rows, so
// the picture is the one renderer's, but for one rounding: SDL draws a scaled
// copy that leaves its target (here: crosses a band edge) through a temporary
// surface, whose blend rounds translucent texels up to two levels apart.

#include <SDL.h>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "sdl/GeometryPainter.h"
#include "sdl/TurnedPictures.h"
#include "system/WorkerTeam.h"

namespace mv {

class FrameRecord;

class FrameBands {
  public:
    /// At most this many bands: each band walks every call and holds its own
    /// copy of every texture it draws (about 6 MB on level 14), and the copy
    /// out of the bands does not shrink; past five the frame gains little
    /// and the window's memory outgrows its budget (bench/README.md).
    static constexpr int kMaxBands = 5;
    /// The bands for a process that may run on `cores` cores: one per core,
    /// at most kMaxBands; 1 means drawing on one thread.
    static int bandsFor(int cores);
    /// Textures of more texels than this (a full-screen backdrop) are not
    /// copied into the bands: each band's copy costs the texture's size
    /// again, eight bands of a 1920 x 1080 picture 66 MB, and such pictures
    /// are drawn on screens with little else on them, mostly scaled (see
    /// GeometryPainter::kMaxBandedTemporary). A frame that draws one is drawn
    /// on one thread (see drawsAll). The level's atlas (TextureAtlas), with
    /// its padding 989 x 533 texels, and the result screen's 960 x 320 titles
    /// are copied.
    static constexpr int kMaxMirroredTexels = 1024 * 544;
    /// A band's sheet of the frame's turned pictures has at most this many
    /// rows; further pictures are left to SDL's turned copy.
    static constexpr int kMaxSheetRows = 8192;
    /// Pictures lie side by side on the sheet's shelves of this width.
    static constexpr int kSheetWidth = 512;

    /// `bands` (at least 2) renderers; `copies` as the device's own painter.
    FrameBands(int bands, bool copies);
    ~FrameBands();
    FrameBands(const FrameBands&) = delete;
    FrameBands& operator=(const FrameBands&) = delete;

    /// False when a band's renderer could not be made (draw then refuses).
    bool ready() const { return _ready; }
    int count() const { return static_cast<int>(_bands.size()); }

    /// Gives every band a copy of `texture`, a texture of the device's
    /// software renderer made from `pixels`, unless it has more than
    /// kMaxMirroredTexels texels; frames that draw a texture the bands have
    /// no copy of are refused by draw.
    void mirror(SDL_Texture* texture, SDL_Surface* pixels);
    /// Drops the copies of `texture` (before it is destroyed).
    void forget(SDL_Texture* texture);

    /// True when every texture `record` draws has its copies in the bands.
    bool drawsAll(const FrameRecord& record) const;
    /// Draws `record` into `output` (any size, the output's own pixel
    /// format), the bands at once; false, with the output unchanged or
    /// partly drawn, when it cannot: a texture the bands lack, no target.
    bool draw(const FrameRecord& record, SDL_Surface* output);
    /// What the last frame drew as copies: the whole frame's, each copy
    /// counted by one band.
    GeometryPainter::Counts lastCounts() const { return _lastCounts; }
    /// The last frame's turned and mirrored copies: the pictures its bands
    /// shared (see TurnedPictures), the copies drawn from them and those
    /// left to SDL's turned copy (each counted by every band that drew it).
    struct TurnedCounts {
        int pictures = 0;
        int shared = 0;
        int bySdl = 0;
    };
    TurnedCounts lastTurned() const { return _lastTurned; }

  private:
    struct Band;

    // Makes each band's target for its rows of a `width` x `height` output.
    bool prepare(int width, int height, Uint32 format);
    bool knows(SDL_Texture* texture) const;
    // Makes the frame's turned pictures for all bands, and their sheets.
    void shareTurned(const FrameRecord& record);
    void shareTurned(SDL_Texture* texture, const QuadCopy& copy);

    std::vector<std::unique_ptr<Band>> _bands;
    TurnedPictures _turned;
    /// This frame's turned copies with a picture, and the textures locked
    /// while their pictures are made.
    std::vector<std::pair<SDL_Texture*, QuadCopy>> _turnedCopies;
    struct Locked {
        void* texels = nullptr;
        int pitch = 0, width = 0, height = 0;
    };
    std::vector<std::pair<SDL_Texture*, Locked>> _locked;
    WorkerTeam _team;
    bool _ready = false;
    GeometryPainter::Counts _lastCounts;
    TurnedCounts _lastTurned;
};

}  // namespace mv
