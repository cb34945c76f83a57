/*
 * Turns copies into ready pictures that later draws look up, so each distinct turn is worked out
 * once and kept across frames. A frame goes through startFrame, then need and queue per copy,
 * prepareShares, makeQueued on one or more threads, settle, endFrame, and then find. The map of
 * pictures owns the pixels, while the queue holds pointers to its entries between queue and
 * settle. A frame stamp on each picture decides what find returns and what endFrame drops, and a
 * running texel count bounds the memory.
 */
#include "sdl/TurnedPictures.h"

#include <algorithm>
#include <cassert>
#include <functional>

namespace mv {
namespace {

template <typename T>
void mix(size_t& seed, const T& value) {
    // The shifted seed goes into each step, so the order of the fields counts: the same four
    // numbers in another order generally hash differently.
    seed ^= std::hash<T>()(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

/// True when `source` lies within a `width` x `height` texture (SDL would
/// first crop one that leaves it: such copies keep SDL's turned copy).
bool insideTexture(const SDL_Rect& source, int width, int height) {
    // Subtracting x from the width cannot overflow once x is known not to be negative, as x + w
    // could. In a texture 64 wide, x 10 with w 54 passes (54 <= 54) and w 55 does not. A zero size
    // passes here and is turned down by TurnMap::make.
    return source.x >= 0 && source.y >= 0 && source.w <= width - source.x &&
           source.h <= height - source.y;
}

/// The box of the texels whose alpha is not 0 (empty: none).
SDL_Rect shownBox(const uint32_t* pixels, int width, int height) {
    int x0 = width, y0 = height, x1 = -1, y1 = -1;
    for (int y = 0; y < height; ++y, pixels += width) {
        int first = 0;
        while (first < width && (pixels[first] >> 24) == 0) {
            ++first;
        }
        if (first == width) {
            continue;
        }
        int last = width - 1;
        // Needs no bound: the scan from the left has already found a texel in this row that stops
        // it.
        while ((pixels[last] >> 24) == 0) {
            --last;
        }
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    return x1 < 0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

}  // namespace

// Floats are compared exactly, so angles 30 and 30.001 are two pictures. Whatever KeyHash mixes
// has to be compared here too, or equal keys could hash apart.
bool TurnedPictures::Key::operator==(const Key& o) const {
    return texture == o.texture && source.x == o.source.x && source.y == o.source.y &&
           source.w == o.source.w && source.h == o.source.h && width == o.width &&
           height == o.height && angle == o.angle && centre.x == o.centre.x &&
           centre.y == o.centre.y && flip == o.flip;
}

bool TurnedPictures::Source::operator==(const Source& o) const {
    return texture == o.texture && rect.x == o.rect.x && rect.y == o.rect.y && rect.w == o.rect.w &&
           rect.h == o.rect.h;
}

size_t TurnedPictures::SourceHash::operator()(const Source& s) const {
    size_t seed = std::hash<const void*>()(s.texture);
    for (int v : {s.rect.x, s.rect.y, s.rect.w, s.rect.h}) {
        mix(seed, v);
    }
    return seed;
}

size_t TurnedPictures::KeyHash::operator()(const Key& k) const {
    size_t seed = std::hash<const void*>()(k.texture);
    for (int v : {k.source.x, k.source.y, k.source.w, k.source.h, static_cast<int>(k.flip)}) {
        mix(seed, v);
    }
    for (float v : {k.width, k.height, k.centre.x, k.centre.y}) {
        mix(seed, v);
    }
    mix(seed, k.angle);
    return seed;
}

// The corner's fractions are no part of it: SDL drops them before it turns, so a
// figure that only moves keeps its picture.
TurnedPictures::Key TurnedPictures::keyOf(SDL_Texture* texture, const QuadCopy& copy) {
    const SDL_FRect& d = copy.destination;
    return {texture, copy.source, d.w, d.h, copy.angle, copy.centre, copy.flip};
}

// Makes the stamps of the kept pictures stale at once: find gives null for a picture until need
// stamps it with the new number.
void TurnedPictures::startFrame() {
    ++_frame;
}

void TurnedPictures::prepareShares(int shares) {
    // Only grows, so the makers keep their buffers from frame to frame. It must not run while
    // shares do, since resizing moves the makers they work with.
    if (static_cast<int>(_makers.size()) < shares) {
        _makers.resize(static_cast<size_t>(shares));
    }
    _nextQueued.store(0, std::memory_order_relaxed);
}

TurnedPictures::Need TurnedPictures::need(SDL_Texture* texture, const QuadCopy& copy) {
    auto it = _pictures.find(keyOf(texture, copy));
    if (it != _pictures.end()) {
        // Without the new stamp endFrame would drop the picture, although this frame draws it.
        it->second.frame = _frame;
        return Need::Kept;
    }
    // Counts settled pictures only, not those queued this frame, so Make is provisional: at
    // 1048575 texels it still answers Make, and settle then refuses a picture of more than one
    // texel.
    return _texels < kMaxTexels ? Need::Make : Need::Later;
}

void TurnedPictures::queue(SDL_Texture* texture, const QuadCopy& copy, const uint32_t* texels,
                           int pitch, int width, int height) {
    Key key = keyOf(texture, copy);
    auto [it, added] = _pictures.try_emplace(key);
    if (!added || texels == nullptr) {
        return;
    }
    it->second.frame = _frame;
    const SDL_Rect& s = copy.source;
    TurnMap::Texels notZero{0, 0, s.w, s.h};
    // A source that leaves the texture is not made (see make).
    if (insideTexture(s, width, height)) {
        // Remembered per source rectangle, not per turn, so a figure drawn at a new angle every
        // frame has its source scanned once. These boxes outlive endFrame; forget removes them.
        auto [box, firstSeen] = _notZero.try_emplace(Source{texture, s});
        if (firstSeen) {
            box->second = notZeroBox(texels, pitch, s);
        }
        notZero = box->second;
    }
    // An unordered_map keeps its elements in place when it grows, so this pointer holds while
    // further pictures are queued.
    _queued.push_back({key, &it->second, copy, texels, pitch, width, height, notZero, false});
}

void TurnedPictures::makeQueued(int share, [[maybe_unused]] int shares) {
    assert(share < shares && static_cast<int>(_makers.size()) >= shares &&
           "prepareShares before makeQueued");
    Maker& maker = _makers[static_cast<size_t>(share)];
    // Each share takes the next picture not yet taken: pictures differ in
    // size, and a share whose thread starts late takes fewer.
    for (size_t i = _nextQueued.fetch_add(1, std::memory_order_relaxed); i < _queued.size();
         i = _nextQueued.fetch_add(1, std::memory_order_relaxed)) {
        Queued& q = _queued[i];
        q.made = make(maker, q.copy, q.texels, q.pitch, q.width, q.height, q.notZero, *q.picture);
    }
}

void TurnedPictures::settle() {
    for (Queued& q : _queued) {
        // Room goes in queue order, and a smaller picture may still fit after a larger one was
        // refused. With 1048000 texels kept, one of 24 x 24 (576) just fits and one of 25 x 24
        // does not.
        if (q.made && _texels + q.picture->pixels.size() <= kMaxTexels) {
            _texels += q.picture->pixels.size();
        } else {
            // Erased directly and not through drop, because its texels were never added to the
            // count.
            _pictures.erase(q.key);
        }
    }
    _queued.clear();
}

// Runs after settle, since drop subtracts sizes that settle has to have added; the unsigned count
// would wrap otherwise.
void TurnedPictures::endFrame() {
    for (auto it = _pictures.begin(); it != _pictures.end();) {
        it = it->second.frame != _frame ? drop(it) : std::next(it);
    }
}

// Changes nothing, not even the stamp, which is what lets several threads look up at once.
const TurnedPictures::Picture* TurnedPictures::find(SDL_Texture* texture,
                                                    const QuadCopy& copy) const {
    auto it = _pictures.find(keyOf(texture, copy));
    return it == _pictures.end() || it->second.frame != _frame ? nullptr : &it->second;
}

// Queue entries point into the pictures erased here, so this must not come between queue and
// settle.
void TurnedPictures::forget(SDL_Texture* texture) {
    for (auto it = _pictures.begin(); it != _pictures.end();) {
        it = it->first.texture == texture ? drop(it) : std::next(it);
    }
    for (auto it = _notZero.begin(); it != _notZero.end();) {
        it = it->first.texture == texture ? _notZero.erase(it) : std::next(it);
    }
}

TurnedPictures::Pictures::iterator TurnedPictures::drop(Pictures::iterator it) {
    _texels -= it->second.pixels.size();
    return _pictures.erase(it);
}

TurnMap::Texels TurnedPictures::notZeroBox(const uint32_t* texels, int pitch,
                                           const SDL_Rect& source) {
    const auto stride = static_cast<ptrdiff_t>(pitch / 4);
    int x0 = source.w, y0 = source.h, x1 = -1, y1 = -1;
    for (int y = 0; y < source.h; ++y) {
        const uint32_t* row = texels + (source.y + y) * stride + source.x;
        int first = 0;
        // Compares the whole texel, unlike shownBox: 0x00FF0000 is clear but not 0, and TurnMap is
        // promised that everything outside the box is 0. A lone row 2 holding 0, 5, 0, 7 gives
        // left 1, top 2, width 3, height 1.
        while (first < source.w && row[first] == 0) {
            ++first;
        }
        if (first == source.w) {
            continue;
        }
        int last = source.w - 1;
        while (row[last] == 0) {
            --last;
        }
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    return x1 < 0 ? TurnMap::Texels{} : TurnMap::Texels{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

bool TurnedPictures::make(Maker& maker, const QuadCopy& copy, const uint32_t* texels, int pitch,
                          int width, int height, Picture& out) {
    // Checked before the scan, which would otherwise read outside the texels.
    if (!insideTexture(copy.source, width, height)) {
        return false;
    }
    return make(maker, copy, texels, pitch, width, height, notZeroBox(texels, pitch, copy.source),
                out);
}

// Gathers the texels of the turn's reach and keeps the box of those not
// wholly clear.
bool TurnedPictures::make(Maker& maker, const QuadCopy& copy, const uint32_t* texels, int pitch,
                          int width, int height, const TurnMap::Texels& notZero, Picture& out) {
    const SDL_Rect& s = copy.source;
    if (!insideTexture(s, width, height)) {
        return false;
    }
    const TurnMap::Turn turn{s.w,
                             s.h,
                             copy.destination.w,
                             copy.destination.h,
                             copy.angle,
                             copy.centre.x,
                             copy.centre.y,
                             (copy.flip & SDL_FLIP_HORIZONTAL) != 0,
                             (copy.flip & SDL_FLIP_VERTICAL) != 0};
    TurnMap& map = maker.map;
    if (!map.make(turn, kMaxSide, notZero)) {
        return false;
    }
    const auto stride = static_cast<ptrdiff_t>(pitch / 4);
    const int w = map.reachWidth(), h = map.reachHeight();
    // An empty reach gives w and h of 0: the picture then has no pixels but still counts as made,
    // so it is kept and costs no texels.
    maker.box.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    map.gather(texels + s.y * stride + s.x, stride, maker.box.data());
    const SDL_Rect shown = shownBox(maker.box.data(), w, h);
    out.width = shown.w;
    out.height = shown.h;
    // Three offsets add up: a box at -5, a reach 2 further in and shown texels 4 further in put
    // the picture at 1.
    out.left = map.reachLeft() + shown.x;
    out.top = map.reachTop() + shown.y;
    out.boxLeft = map.left();
    out.boxTop = map.top();
    out.boxWidth = map.width();
    out.boxHeight = map.height();
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        // The rows of the box are w apart, those of the picture out.width: with w 10 and shown at
        // (2, 3), the first row starts at 32 and the next at 42.
        auto row = maker.box.begin() + static_cast<ptrdiff_t>(shown.y + y) * w + shown.x;
        std::copy(row, row + out.width, out.pixels.begin() + static_cast<ptrdiff_t>(y) * out.width);
    }
    return true;
}

}  // namespace mv
