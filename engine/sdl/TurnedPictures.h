#pragma once
// The turned and mirrored copies of a frame drawn in bands, made once for
// all bands. SDL's software renderer turns a copy by picking texels (it
// samples nearest): it crops and scales the source into a picture of the
// destination's size, turns that into another picture and blends the result
// at a whole pixel, through temporary surfaces made for every copy in every
// band (and each surface takes SDL's global pixel-format lock). Here the
// same texels are worked out with SDL's own arithmetic (TurnMap) into a
// picture for every turned copy of the frame before the bands draw: the
// frame's thread lists the copies without a picture, the bands' threads make
// them, a share each. A picture is kept while the frame keeps drawing the
// same copy.
// A band draws it with a plain copy at the same whole pixel, with the same
// colour and alpha modulation and blending: the very pixels SDL's turned
// copy gives.

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "sdl/QuadCopy.h"
#include "sdl/TurnMap.h"

namespace mv {

class TurnedPictures {
  public:
    /// One turned copy's picture: its texels after the turn (0 where the
    /// turn leaves none), placed at the copy's destination's whole pixel
    /// (SDL drops the fraction) plus (`left`, `top`). Only the box of the
    /// texels that are not wholly clear is kept: blending a clear texel,
    /// tinted or not, leaves its pixel's colour as it was (SDL's blender for
    /// tinted or faded copies into an output without alpha also zeroes the
    /// unused fourth byte of the pixels under the clear texels of the turn's
    /// whole box: the bands do that apart, see FrameBands).
    struct Picture {
        std::vector<uint32_t> pixels;  // ARGB8888, `width` per row
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        /// The turn's whole box, from the same whole pixel.
        int boxLeft = 0, boxTop = 0, boxWidth = 0, boxHeight = 0;
        uint64_t frame = 0;
    };

    /// Copies whose source or turned picture is larger than this on a side
    /// keep SDL's own turned copy.
    static constexpr int kMaxSide = 256;
    /// The pictures kept hold at most this many texels (4 MB); copies past
    /// it keep SDL's own turned copy.
    static constexpr size_t kMaxTexels = size_t{1} << 20;

    TurnedPictures() = default;
    TurnedPictures(const TurnedPictures&) = delete;
    TurnedPictures& operator=(const TurnedPictures&) = delete;

    /// True for the copies SDL draws turned or mirrored.
    static bool turns(const QuadCopy& copy) {
        return copy.angle != 0.0 || copy.flip != SDL_FLIP_NONE;
    }

    /// Starts a frame: pictures not asked for again before endFrame are dropped.
    void startFrame();
    /// What a frame's copy needs: its picture is kept from the last frame (or
    /// an earlier copy of this frame); it is to be made (queue); or there is
    /// no room left for it: SDL's turned copy draws it.
    enum class Need { Kept, Make, Later };
    Need need(SDL_Texture* texture, const QuadCopy& copy);
    /// Lists the picture of `copy` of `texture`, a `width` x `height` texture
    /// whose texels are ARGB8888 rows `pitch` bytes apart (they must stay
    /// there until settle), to be made by makeQueued.
    void queue(SDL_Texture* texture, const QuadCopy& copy, const uint32_t* texels, int pitch,
               int width, int height);
    /// Readies makeQueued for `shares` shares (before they run, on the
    /// thread that starts them).
    void prepareShares(int shares);
    /// True when pictures wait to be made.
    bool anyQueued() const { return !_queued.empty(); }
    /// Share `share` of `shares` makes listed pictures until none is left
    /// untaken; the shares may run at once, each on its own thread.
    void makeQueued(int share, int shares);
    /// Keeps the listed pictures that were made and fit the bound; the others
    /// are left to SDL's turned copy.
    void settle();
    /// What one thread makes pictures with.
    struct Maker {
        TurnMap map;
        std::vector<uint32_t> box;  // the turn's whole box
    };
    /// Makes the picture of `copy` from the `width` x `height` texels at
    /// `texels` into `out`; false when it is SDL's turned copy's to draw.
    static bool make(Maker& maker, const QuadCopy& copy, const uint32_t* texels, int pitch,
                     int width, int height, Picture& out);
    /// The same, where every texel of the copy's source outside `notZero`
    /// (from the source's corner) is 0: only the pixels that take the others
    /// are walked.
    static bool make(Maker& maker, const QuadCopy& copy, const uint32_t* texels, int pitch,
                     int width, int height, const TurnMap::Texels& notZero, Picture& out);
    /// The box of the texels of `source` that are not 0 (all 32 bits), from
    /// its corner; empty when all are. `source` lies in the texels.
    static TurnMap::Texels notZeroBox(const uint32_t* texels, int pitch, const SDL_Rect& source);
    /// Drops the pictures this frame does not draw.
    void endFrame();
    /// How many pictures this frame draws.
    int count() const { return static_cast<int>(_pictures.size()); }
    /// The frame's picture for `copy` of `texture`, or null: SDL's turned
    /// copy then. Safe from several threads between endFrame and startFrame;
    /// a picture stays where it is until the frame that no longer draws it.
    const Picture* find(SDL_Texture* texture, const QuadCopy& copy) const;
    /// Drops the pictures of `texture` (before it is destroyed).
    void forget(SDL_Texture* texture);

  private:
    /// What makes a turned picture: a texture, its source texels, the
    /// destination's size, the turn (not where the copy lands).
    struct Key {
        SDL_Texture* texture;
        SDL_Rect source;
        float width, height;
        double angle;
        SDL_FPoint centre;
        SDL_RendererFlip flip;
        bool operator==(const Key& o) const;
    };
    struct KeyHash {
        size_t operator()(const Key& k) const;
    };
    static Key keyOf(SDL_Texture* texture, const QuadCopy& copy);

    /// A picture to be made: its place in the map and what it is made of.
    struct Queued {
        Key key;
        Picture* picture;
        QuadCopy copy;
        const uint32_t* texels;
        int pitch, width, height;
        TurnMap::Texels notZero;
        bool made;
    };
    /// A source rectangle of a texture, whose texels stay as they are while
    /// the texture lives.
    struct Source {
        SDL_Texture* texture;
        SDL_Rect rect;
        bool operator==(const Source& o) const;
    };
    struct SourceHash {
        size_t operator()(const Source& s) const;
    };
    /// The not-zero boxes of the sources turned so far.
    std::unordered_map<Source, TurnMap::Texels, SourceHash> _notZero;
    std::vector<Queued> _queued;
    std::vector<Maker> _makers;          // one per share
    std::atomic<size_t> _nextQueued{0};  // the next picture a share takes
    using Pictures = std::unordered_map<Key, Picture, KeyHash>;
    Pictures::iterator drop(Pictures::iterator it);

    Pictures _pictures;
    uint64_t _frame = 0;
    size_t _texels = 0;  // of the pictures kept
};

}  // namespace mv
