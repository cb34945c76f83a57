#include "sdl/TurnedPictures.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>

#include "sdl/FrameFormat.h"

namespace mv {
namespace {

// An index texel holds 1 + x + kIndexRow * y in its colour bits (0: none).
constexpr uint32_t kIndexRow = 4096;
constexpr uint32_t kColourBits = 0x00ffffffu;
constexpr uint32_t kOpaque = 0xff000000u;
// Room around the turn's reach on the index target (pixels).
constexpr int kReachMargin = 3;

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

TurnedPictures::TurnedPictures()
    : _base(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, kFrameFormat)),
      _renderer(_base != nullptr ? SDL_CreateSoftwareRenderer(_base.get()) : nullptr) {}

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
    Key key = keyOf(texture, copy);
    auto it = _pictures.find(key);
    if (it != _pictures.end()) {
        it->second.frame = _frame;
        return Need::Kept;
    }
    auto [seen, added] = _seen.try_emplace(key, _frame);
    if (added || seen->second == _frame) {
        return Need::Later;  // new, or a second use of a new copy in this frame
    }
    bool due = seen->second + 1 == _frame && _texels < kMaxTexels;
    seen->second = _frame;
    return due ? Need::Make : Need::Later;
}

void TurnedPictures::add(SDL_Texture* texture, const QuadCopy& copy, const uint32_t* texels,
                         int pitch) {
    Picture picture;
    if (_renderer == nullptr || texels == nullptr || !make(copy, texels, pitch, picture) ||
        _texels + picture.pixels.size() > kMaxTexels) {
        return;
    }
    _texels += picture.pixels.size();
    picture.frame = _frame;
    Key key = keyOf(texture, copy);
    _seen.erase(key);
    auto [it, added] = _pictures.try_emplace(key);
    if (!added) {
        _texels -= it->second.pixels.size();
    }
    it->second = std::move(picture);
}

void TurnedPictures::endFrame() {
    for (auto it = _seen.begin(); it != _seen.end();) {
        it = it->second != _frame ? _seen.erase(it) : std::next(it);
    }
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
    for (auto it = _seen.begin(); it != _seen.end();) {
        it = it->first.texture == texture ? _seen.erase(it) : std::next(it);
    }
}

TurnedPictures::Pictures::iterator TurnedPictures::drop(Pictures::iterator it) {
    _texels -= it->second.pixels.size();
    return _pictures.erase(it);
}

bool TurnedPictures::fitIndex(int width, int height) {
    if (_index != nullptr && _indexWidth >= width && _indexHeight >= height) {
        return true;
    }
    width = std::max(width, _indexWidth);
    height = std::max(height, _indexHeight);
    _index.reset();  // the old one goes before the new one is made
    _index.reset(
        SDL_CreateTexture(_renderer.get(), kFrameFormat, SDL_TEXTUREACCESS_STATIC, width, height));
    if (_index == nullptr) {
        _indexWidth = _indexHeight = 0;
        return false;
    }
    std::vector<uint32_t> texels(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            texels[static_cast<size_t>(y * width + x)] =
                kOpaque | (1u + static_cast<uint32_t>(x) + kIndexRow * static_cast<uint32_t>(y));
        }
    }
    SDL_UpdateTexture(_index.get(), nullptr, texels.data(), width * 4);
    // Added onto an empty target, an opaque texel lands as it is.
    SDL_SetTextureBlendMode(_index.get(), SDL_BLENDMODE_ADD);
    SDL_SetTextureScaleMode(_index.get(), SDL_ScaleModeNearest);
    _indexWidth = width;
    _indexHeight = height;
    return true;
}

bool TurnedPictures::fitTarget(int side) {
    if (_target != nullptr && _targetSide >= side) {
        return true;
    }
    _target.reset();
    _target.reset(
        SDL_CreateTexture(_renderer.get(), kFrameFormat, SDL_TEXTUREACCESS_TARGET, side, side));
    _targetSide = _target != nullptr ? side : 0;
    return _target != nullptr;
}

// Turns the index texels of the copy's source size the way SDL turns the
// copy, with the destination's corner at (left, top) plus its fractions, on
// an empty side x side square of the index target, and reads the square.
bool TurnedPictures::turnIndex(const QuadCopy& copy, int side, int left, int top) {
    const SDL_FRect& d = copy.destination;
    SDL_SetRenderTarget(_renderer.get(), _target.get());
    SDL_SetRenderDrawBlendMode(_renderer.get(), SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer.get(), 0, 0, 0, 0);
    SDL_Rect square{0, 0, side, side};
    SDL_RenderFillRect(_renderer.get(), &square);
    // Sources never cover a whole texture (the padding row and column), so
    // SDL crops and scales first, the same for any texture of these texels.
    SDL_Rect source{0, 0, copy.source.w, copy.source.h};
    SDL_FRect at{static_cast<float>(left) + (d.x - std::floor(d.x)),
                 static_cast<float>(top) + (d.y - std::floor(d.y)), d.w, d.h};
    if (SDL_RenderCopyExF(_renderer.get(), _index.get(), &source, &at, copy.angle, &copy.centre,
                          copy.flip) != 0) {
        return false;
    }
    _read.resize(static_cast<size_t>(side) * static_cast<size_t>(side));
    return SDL_RenderReadPixels(_renderer.get(), &square, kFrameFormat, _read.data(), side * 4) ==
           0;
}

// Turns the read index square into the source's texels, in place, and
// gives the box of those not wholly clear (empty: none); false when an index
// is no texel of the source.
bool TurnedPictures::gather(const QuadCopy& copy, const uint32_t* texels, int pitch, int side,
                            SDL_Rect& box) {
    int x0 = side, y0 = side, x1 = -1, y1 = -1;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            uint32_t& pixel = _read[static_cast<size_t>(y * side + x)];
            uint32_t index = pixel & kColourBits;
            pixel = 0;
            if (index == 0) {
                continue;
            }
            auto tx = static_cast<int>((index - 1) % kIndexRow);
            auto ty = static_cast<int>((index - 1) / kIndexRow);
            if (tx >= copy.source.w || ty >= copy.source.h) {
                return false;  // leave it to SDL
            }
            pixel = texels[(copy.source.y + ty) * (pitch / 4) + copy.source.x + tx];
            if ((pixel & kOpaque) != 0) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
            }
        }
    }
    box = x1 < x0 ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    return true;
}

bool TurnedPictures::make(const QuadCopy& copy, const uint32_t* texels, int pitch, Picture& out) {
    const SDL_FRect& d = copy.destination;
    // Every texel of the turn lies within `reach` of its centre.
    float reach = 0.0f;
    for (float x : {0.0f, d.w}) {
        for (float y : {0.0f, d.h}) {
            reach = std::max(reach, std::hypot(x - copy.centre.x, y - copy.centre.y));
        }
    }
    const int half = static_cast<int>(std::ceil(reach)) + kReachMargin;
    const int side = 2 * half + 2;
    if (copy.source.w + 1 > kMaxSide || copy.source.h + 1 > kMaxSide || side > kMaxSide ||
        !fitIndex(copy.source.w + 1, copy.source.h + 1) || !fitTarget(side)) {
        return false;
    }
    // The turn's centre lands within a pixel of (half, half).
    const int left = half - static_cast<int>(std::floor(d.x - std::floor(d.x) + copy.centre.x));
    const int top = half - static_cast<int>(std::floor(d.y - std::floor(d.y) + copy.centre.y));
    if (left < 0 || top < 0 || !turnIndex(copy, side, left, top)) {
        return false;
    }
    SDL_Rect box;
    if (!gather(copy, texels, pitch, side, box)) {
        return false;
    }
    out.width = box.w;
    out.height = box.h;
    out.left = box.x - left;
    out.top = box.y - top;
    out.pixels.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
    for (int y = 0; y < out.height; ++y) {
        const uint32_t* row = _read.data() + static_cast<size_t>((box.y + y) * side + box.x);
        std::copy(row, row + out.width,
                  out.pixels.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    return true;
}

}  // namespace mv
