#pragma once
// The turned and mirrored copies of a frame drawn in bands, made once for
// all bands. SDL's software renderer turns a copy by picking texels (it
// samples nearest): it crops and scales the source into a picture of the
// destination's size, turns that into another picture and blends the result
// at a whole pixel, through temporary surfaces made for every copy in every
// band (and each surface takes SDL's global pixel-format lock). Here one
// renderer of our own turns an "index" texture whose texels hold their own
// coordinates, the very same way; the real texels are then gathered through
// that map into a picture kept while the frame keeps drawing the same copy.
// A band draws it with a plain copy at the same whole pixel, with the same
// colour and alpha modulation and blending: the very pixels SDL's turned
// copy gives.

#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "sdl/QuadCopy.h"
#include "sdl/SdlHandles.h"

namespace mv {

class TurnedPictures {
  public:
    /// One turned copy's picture: its texels after the turn (0 where the
    /// turn leaves none), placed at the copy's destination's whole pixel
    /// (SDL drops the fraction) plus (`left`, `top`). Only the box of the
    /// texels that are not wholly clear is kept: blending a clear texel,
    /// tinted or not, leaves its pixel as it was.
    struct Picture {
        std::vector<uint32_t> pixels;  // ARGB8888, `width` per row
        int width = 0;
        int height = 0;
        int left = 0;
        int top = 0;
        uint64_t frame = 0;
    };

    /// Copies whose source or turned picture is larger than this on a side
    /// keep SDL's own turned copy.
    static constexpr int kMaxSide = 256;
    /// The pictures kept hold at most this many texels (4 MB); copies past
    /// it keep SDL's own turned copy.
    static constexpr size_t kMaxTexels = size_t{1} << 20;

    TurnedPictures();
    TurnedPictures(const TurnedPictures&) = delete;
    TurnedPictures& operator=(const TurnedPictures&) = delete;

    /// True for the copies SDL draws turned or mirrored.
    static bool turns(const QuadCopy& copy) {
        return copy.angle != 0.0 || copy.flip != SDL_FLIP_NONE;
    }

    /// Starts a frame: pictures not added again before endFrame are dropped.
    void startFrame();
    /// What a frame's copy needs: its picture was kept from the last frame;
    /// the copy was drawn the same way last frame too, so its picture is
    /// worth making now (add); or it is new (a figure on the move): SDL's
    /// turned copy draws it this frame, as turning it here first would only
    /// add to the frame's one-thread part.
    enum class Need { Kept, Make, Later };
    Need need(SDL_Texture* texture, const QuadCopy& copy);
    /// Makes the picture of `copy` of `texture`, whose texels are ARGB8888
    /// rows `pitch` bytes apart; copies it cannot make stay SDL's.
    void add(SDL_Texture* texture, const QuadCopy& copy, const uint32_t* texels, int pitch);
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

    bool make(const QuadCopy& copy, const uint32_t* texels, int pitch, Picture& out);
    bool gather(const QuadCopy& copy, const uint32_t* texels, int pitch, int side, SDL_Rect& box);
    bool turnIndex(const QuadCopy& copy, int side, int left, int top);
    bool fitIndex(int width, int height);
    bool fitTarget(int side);

    // The members end in reverse order: the textures, then the renderer,
    // then its surface.
    SurfaceHandle _base;
    RendererHandle _renderer;
    TextureHandle _index;  // texel (x, y) holds 1 + x + 4096 y
    int _indexWidth = 0, _indexHeight = 0;
    TextureHandle _target;
    int _targetSide = 0;
    std::vector<uint32_t> _read;
    using Pictures = std::unordered_map<Key, Picture, KeyHash>;
    Pictures::iterator drop(Pictures::iterator it);

    Pictures _pictures;
    std::unordered_map<Key, uint64_t, KeyHash> _seen;  // copies without a picture: last frame
    uint64_t _frame = 0;
    size_t _texels = 0;  // of the pictures kept
};

}  // namespace mv
