#include "sdl/TurnedPictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "sdl/FrameFormat.h"

namespace mv {
namespace {

static_assert(TurnMap::kRow == 1 << 16, "a map texel is x in its low 16 bits, y above");

template <typename T>
void mix(size_t& seed, const T& value) {
    seed ^= std::hash<T>()(value) + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2);
}

}  // namespace

bool TurnedPictures::Key::operator==(const Key& o) const {
    return texture == o.texture && source.x == o.source.x && source.y == o.source.y &&
           source.w == o.source.w && source.h == o.source.h && width == o.width &&
           height == o.height && angle == o.angle && centre.x == o.centre.x &&
           centre.y == o.centre.y && flip == o.flip;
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

void TurnedPictures::startFrame() {
    ++_frame;
}

TurnedPictures::Need TurnedPictures::need(SDL_Texture* texture, const QuadCopy& copy) {
    auto it = _pictures.find(keyOf(texture, copy));
    if (it != _pictures.end()) {
        it->second.frame = _frame;
        return Need::Kept;
    }
    return _texels < kMaxTexels ? Need::Make : Need::Later;
}

void TurnedPictures::add(SDL_Texture* texture, const QuadCopy& copy, const uint32_t* texels,
                         int pitch, int width, int height) {
    Picture picture;
    if (texels == nullptr || !make(copy, texels, pitch, width, height, picture) ||
        _texels + picture.pixels.size() > kMaxTexels) {
        return;
    }
    _texels += picture.pixels.size();
    picture.frame = _frame;
    auto [it, added] = _pictures.try_emplace(keyOf(texture, copy));
    if (!added) {
        _texels -= it->second.pixels.size();
    }
    it->second = std::move(picture);
}

void TurnedPictures::endFrame() {
    for (auto it = _pictures.begin(); it != _pictures.end();) {
        it = it->second.frame != _frame ? drop(it) : std::next(it);
    }
}

const TurnedPictures::Picture* TurnedPictures::find(SDL_Texture* texture,
                                                    const QuadCopy& copy) const {
    auto it = _pictures.find(keyOf(texture, copy));
    return it == _pictures.end() || it->second.frame != _frame ? nullptr : &it->second;
}

void TurnedPictures::forget(SDL_Texture* texture) {
    for (auto it = _pictures.begin(); it != _pictures.end();) {
        it = it->first.texture == texture ? drop(it) : std::next(it);
    }
}

TurnedPictures::Pictures::iterator TurnedPictures::drop(Pictures::iterator it) {
    _texels -= it->second.pixels.size();
    return _pictures.erase(it);
}

// Gathers the texels of the copy's map: its whole box, as SDL blends it (a
// blender that also writes the pixels of clear texels, as the tinted ones
// do into a window's unused byte, must find them here too).
bool TurnedPictures::make(const QuadCopy& copy, const uint32_t* texels, int pitch, int width,
                          int height, Picture& out) {
    const SDL_Rect& s = copy.source;
    // SDL would first crop a source that leaves the texture.
    if (s.x < 0 || s.y < 0 || s.w > width - s.x || s.h > height - s.y) {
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
    if (!_map.make(turn, kMaxSide)) {
        return false;
    }
    const auto stride = static_cast<ptrdiff_t>(pitch / 4);
    const uint32_t* origin = texels + s.y * stride + s.x;
    out.width = _map.width();
    out.height = _map.height();
    out.left = _map.left();
    out.top = _map.top();
    out.pixels.resize(_map.texels().size());
    auto to = out.pixels.begin();
    for (int32_t at : _map.texels()) {
        *to++ = at == TurnMap::kNone ? 0u : origin[(at >> 16) * stride + (at & 0xffff)];
    }
    return true;
}

}  // namespace mv
