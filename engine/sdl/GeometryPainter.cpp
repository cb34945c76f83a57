#include "sdl/GeometryPainter.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "sdl/OpaqueRuns.h"
#include "sdl/QuadCopy.h"
#include "sdl/SdlError.h"
#include "sdl/WarnOnce.h"

namespace mv {
namespace {

// The core's vertices go to SDL without copying them.
static_assert(sizeof(Vec2) == 2 * sizeof(float));
static_assert(sizeof(Color4B) == sizeof(SDL_Color));
static_assert(std::is_standard_layout_v<Vertex>);

constexpr float kSoftwareQuadNudge = 1.0f / 512.0f;
// Larger triangles crash the software rasteriser of the SDL we build on.
constexpr float kMaxSoftwareTriangle = 256.0f;

// The sum is taken as int, so it cannot overflow, and the added 1 rounds halves up: 0 and 255 give
// 128. Swapping a and b gives the same vertex, so split triangles sharing an edge meet at one
// point.
Vertex midpoint(const Vertex& a, const Vertex& b) {
    auto mix = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
    return {(a.position + b.position) * 0.5f,
            {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
             mix(a.color.a, b.color.a)},
            (a.uv + b.uv) * 0.5f};
}

// Cuts a triangle at its edge midpoints into four of half the size until its bounding box fits the
// limit on both axes. One 600 pixels wide and high goes to 300, then 150, giving 16 triangles. The
// pieces keep the corner order of a, b, c. Coordinates must be finite for the recursion to end.
void splitInto(std::vector<Vertex>& out, const Vertex& a, const Vertex& b, const Vertex& c) {
    float minX = std::min({a.position.x, b.position.x, c.position.x});
    float maxX = std::max({a.position.x, b.position.x, c.position.x});
    float minY = std::min({a.position.y, b.position.y, c.position.y});
    float maxY = std::max({a.position.y, b.position.y, c.position.y});
    if (maxX - minX <= kMaxSoftwareTriangle && maxY - minY <= kMaxSoftwareTriangle) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
    splitInto(out, a, ab, ca);
    splitInto(out, ab, b, bc);
    splitInto(out, ca, bc, c);
    splitInto(out, ab, bc, ca);
}
}  // namespace

// What the software renderer draws safely and the right way round: triangles
// no larger than it can rasterise, three vertices each, shifted by a fraction
// of a pixel. The renderer turns axis-aligned quads into plain copies and then
// loses a quarter turn of the texture (a figure heading straight up or down
// came out mirrored); the shift keeps quads off that path without changing
// what is drawn.
std::vector<Vertex> GeometryPainter::softwareSafeTriangles(const std::vector<Vertex>& vertices,
                                                           const std::vector<int>& indices) {
    std::vector<Vertex> out;
    size_t count = indices.empty() ? vertices.size() : indices.size();
    out.reserve(count);
    auto at = [&](size_t i) -> const Vertex& {
        return indices.empty() ? vertices[i] : vertices[static_cast<size_t>(indices[i])];
    };
    // Corners left over after the last whole triangle are dropped.
    for (size_t i = 0; i + 2 < count; i += 3)
        splitInto(out, at(i), at(i + 1), at(i + 2));
    // Triangles start at multiples of three, so their corners move right by 0, 1/512 and 2/512 of
    // a pixel, and the two ends of a vertical edge then differ in x.
    for (size_t i = 0; i < out.size(); ++i)
        out[i].position.x += kSoftwareQuadNudge * static_cast<float>(i % 3);
    return out;
}

namespace {
// SDL scales and turns copies through temporary surfaces of the destination's
// size; quads larger than this many target areas keep the triangle path.
constexpr float kMaxCopyAreas = 4.0f;
// Turned copies may touch a pixel or two beyond their corners' rows.
constexpr float kRowMargin = 4.0f;
constexpr float kAllRows = 1e30f;
}  // namespace

GeometryPainter::GeometryPainter(SDL_Renderer* renderer, bool software, bool copies, bool unblend,
                                 WarnOnce& warn)
    : _renderer(renderer), _software(software), _copies(copies), _unblend(unblend), _warn(warn) {}

void GeometryPainter::setOpacity(SDL_Texture* texture, TextureOpacity opacity) {
    _opacity[texture] = std::move(opacity);
}

// The map is keyed by address: an entry that outlived its texture would be applied to a new
// texture created at the same address.
void GeometryPainter::forget(SDL_Texture* texture) {
    _opacity.erase(texture);
}

void GeometryPainter::setTargetSize(int width, int height) {
    _targetWidth = width;
    _targetHeight = height;
}

void GeometryPainter::setRows(int top, int rows, bool first, bool last) {
    _firstRow = first ? -kAllRows : static_cast<float>(top);
    _endRow = last ? kAllRows : static_cast<float>(top + rows);
}

void GeometryPainter::countCopy(const Vertex* const* c) {
    float top = std::min({c[0]->position.y, c[1]->position.y, c[2]->position.y, c[3]->position.y});
    if (top >= _firstRow && top < _endRow) {
        ++_counts.copiedQuads;
    }
}

bool GeometryPainter::outsideRows(const std::vector<Vertex>& vertices, const int* three) const {
    float low = 1e30f, high = -1e30f;
    for (int k = 0; k < 3; ++k) {
        auto index = static_cast<size_t>(three[k]);
        if (index >= vertices.size()) {
            return false;  // SDL refuses it, as it would without bands
        }
        low = std::min(low, vertices[index].position.y);
        high = std::max(high, vertices[index].position.y);
    }
    return high < _firstRow - kRowMargin || low >= _endRow + kRowMargin;
}

void GeometryPainter::draw(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                           const std::vector<int>& indices) {
    if (_software) {
        drawSoftware(texture, vertices, indices);
    } else if (_unblend) {
        drawRuns(texture, vertices, indices);
    } else {
        renderGeometry(texture, vertices, indices);
    }
}

void GeometryPainter::drawRuns(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                               const std::vector<int>& indices) {
    const TextureOpacity* opacity = nullptr;
    if (texture != nullptr) {
        auto it = _opacity.find(texture);
        if (it == _opacity.end()) {
            renderGeometry(texture, vertices, indices);
            return;
        }
        opacity = &it->second;
    }
    for (const OpaqueRuns::Run& run : OpaqueRuns::hoisted(vertices, indices, opacity)) {
        SDL_BlendMode mode = run.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        if (texture != nullptr) {
            SDL_SetTextureBlendMode(texture, mode);
        } else {
            SDL_SetRenderDrawBlendMode(_renderer, mode);
        }
        renderGeometry(texture, vertices, run.indices);
        if (run.opaque) {
            _counts.unblendedTriangles += static_cast<int>(run.indices.size() / 3);
        }
    }
    if (texture != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    } else {
        SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    }
}

bool GeometryPainter::texelsOf(SDL_Texture* texture, Vec2& texels) {
    int w = 0, h = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0) {
        return false;
    }
    // The textures carry one padding column and row (see paddedCopy).
    texels = {static_cast<float>(w - 1), static_cast<float>(h - 1)};
    return true;
}

// Walks the indices six at a time: each single-colour textured rectangle
// becomes a copy, everything else collects, in order, for the triangle path.
void GeometryPainter::drawSoftware(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                                   const std::vector<int>& indices) {
    Vec2 texels;
    bool copies = _copies && !indices.empty() && (texture == nullptr || texelsOf(texture, texels));
    if (!copies) {
        renderGeometry(texture, softwareSafeTriangles(vertices, indices), {});
        return;
    }
    std::vector<int> rest;
    auto flushRest = [&] {
        if (!rest.empty()) {
            renderGeometry(texture, softwareSafeTriangles(vertices, rest), {});
            rest.clear();
        }
    };
    size_t i = 0;
    for (; i + 5 < indices.size(); i += 3) {
        // A pair is skipped only whole: half a quad drawn as a triangle
        // would not give the copy's pixels.
        if (outsideRows(vertices, &indices[i]) && outsideRows(vertices, &indices[i + 3])) {
            i += 3;
            continue;
        }
        if (copyQuad(texture, texels, vertices, &indices[i], flushRest)) {
            i += 3;
        } else {
            rest.insert(rest.end(), &indices[i], &indices[i] + 3);
        }
    }
    rest.insert(rest.end(), indices.begin() + static_cast<std::ptrdiff_t>(i), indices.end());
    flushRest();
}

bool GeometryPainter::hasLargeTurnedOrScaledCopy(SDL_Texture* texture,
                                                 const std::vector<Vertex>& vertices,
                                                 const std::vector<int>& indices) const {
    bool large = false;
    forEachCopy(texture, vertices, indices, [&large](const QuadCopy& copy) {
        bool plain = copy.angle == 0.0 && copy.flip == SDL_FLIP_NONE &&
                     copy.destination.w == static_cast<float>(copy.source.w) &&
                     copy.destination.h == static_cast<float>(copy.source.h);
        large = large || (!plain && copy.destination.w * copy.destination.h > kMaxBandedTemporary);
    });
    return large;
}

void GeometryPainter::forEachCopy(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                                  const std::vector<int>& indices,
                                  const std::function<void(const QuadCopy&)>& each) const {
    Vec2 texels;
    if (!_software || !_copies || texture == nullptr || !texelsOf(texture, texels)) {
        return;
    }
    // the same walk as drawSoftware's
    for (size_t i = 0; i + 5 < indices.size(); i += 3) {
        const Vertex* c[4];
        QuadCopy copy;
        if (copyOf(vertices, &indices[i], texels, c, copy)) {
            i += 3;
            each(copy);
        }
    }
}

bool GeometryPainter::copyOf(const std::vector<Vertex>& vertices, const int* six, Vec2 texels,
                             const Vertex* c[4], QuadCopy& copy) const {
    float maxArea =
        kMaxCopyAreas * static_cast<float>(_targetWidth) * static_cast<float>(_targetHeight);
    return QuadCopy::corners(vertices, six, c) && QuadCopy::fromRectangle(c, texels, copy) &&
           copy.destination.w * copy.destination.h <= maxArea;
}

bool GeometryPainter::copyQuad(SDL_Texture* texture, Vec2 texels,
                               const std::vector<Vertex>& vertices, const int* six,
                               const std::function<void()>& before) {
    const Vertex* c[4];
    if (texture == nullptr) {
        return QuadCopy::corners(vertices, six, c) && fillQuad(c, before);
    }
    QuadCopy copy;
    if (!copyOf(vertices, six, texels, c, copy)) {
        return false;
    }
    before();
    if (_turnedDraw && (copy.angle != 0.0 || copy.flip != SDL_FLIP_NONE) &&
        _turnedDraw(texture, copy)) {
        countCopy(c);
        return true;
    }
    Color4B m = copy.color;
    SDL_SetTextureColorMod(texture, m.r, m.g, m.b);
    SDL_SetTextureAlphaMod(texture, m.a);
    int result = copy.angle == 0.0 && copy.flip == SDL_FLIP_NONE
                     ? SDL_RenderCopyF(_renderer, texture, &copy.source, &copy.destination)
                     : SDL_RenderCopyExF(_renderer, texture, &copy.source, &copy.destination,
                                         copy.angle, &copy.centre, copy.flip);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    if (result != 0) {
        _warn("copy", sdlError("cannot copy a textured quad"));
    }
    countCopy(c);
    return true;
}

bool GeometryPainter::fillQuad(const Vertex* const* c, const std::function<void()>& before) {
    SDL_Rect rect;
    if (!QuadCopy::fillRect(c, rect)) {
        return false;
    }
    before();
    Color4B m = c[0]->color;
    // Only opaque fills come here (fillRect): blending them would give the
    // same pixels, texel by texel, for several times the work.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(_renderer, m.r, m.g, m.b, m.a);
    if (SDL_RenderFillRect(_renderer, &rect) != 0) {
        _warn("fill", sdlError("cannot fill a rectangle"));
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    countCopy(c);
    return true;
}

void GeometryPainter::renderGeometry(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                                     const std::vector<int>& indices) {
    if (vertices.empty()) {
        return;  // SDL draws nothing of fewer than three vertices
    }
    // SDL walks each field from the first vertex on, `stride` bytes at a time.
    const Vertex& first = vertices.front();
    const float* xy = &first.position.x;
    const auto* color = reinterpret_cast<const SDL_Color*>(&first.color);
    const float* uv = &first.uv.x;
    constexpr int stride = sizeof(Vertex);
    // Without indices SDL takes the vertices three by three.
    int result = SDL_RenderGeometryRaw(_renderer, texture, xy, stride, color, stride, uv, stride,
                                       static_cast<int>(vertices.size()),
                                       indices.empty() ? nullptr : indices.data(),
                                       static_cast<int>(indices.size()), sizeof(int));
    if (result != 0) {
        _warn("geometry", sdlError("cannot draw triangles"));
    }
}
}  // namespace mv
