#include "sdl/ClipCompositor.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

#include "sdl/ClipMask.h"
#include "sdl/FrameFormat.h"
#include "sdl/SdlError.h"
#include "sdl/TargetTexture.h"
#include "sdl/WarnOnce.h"

namespace mv {
namespace {

/// Pixel rectangle covering every point, clamped to the target.
SDL_Rect boundsOf(const std::vector<Vec2>& points, int width, int height) {
    if (points.empty()) {
        return {0, 0, 0, 0};
    }
    const Extent e = Extent::of(points.data(), points.size());
    int x0 = std::clamp(static_cast<int>(std::floor(e.min.x)), 0, width);
    int y0 = std::clamp(static_cast<int>(std::floor(e.min.y)), 0, height);
    int x1 = std::clamp(static_cast<int>(std::ceil(e.max.x)), 0, width);
    int y1 = std::clamp(static_cast<int>(std::ceil(e.max.y)), 0, height);
    return {x0, y0, x1 - x0, y1 - y0};
}

/// Keeps the part of a convex polygon on the inner side of one edge.
std::vector<Vec2> clipAgainst(const std::vector<Vec2>& poly, int axis, float limit,
                              bool keepBelow) {
    auto coord = [axis](Vec2 p) { return axis == 0 ? p.x : p.y; };
    auto inside = [&](Vec2 p) { return keepBelow ? coord(p) <= limit : coord(p) >= limit; };
    std::vector<Vec2> out;
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        if (inside(a)) {
            out.push_back(a);
        }
        if (inside(a) != inside(b)) {
            float t = (limit - coord(a)) / (coord(b) - coord(a));
            out.push_back(a + (b - a) * t);
        }
    }
    return out;
}

/// The parts of a triangle list inside [0, w] x [0, h], as a triangle list.
std::vector<Vec2> clipToRect(const std::vector<Vec2>& triangles, float w, float h) {
    std::vector<Vec2> out;
    for (size_t i = 0; i + 2 < triangles.size(); i += 3) {
        std::vector<Vec2> poly{triangles[i], triangles[i + 1], triangles[i + 2]};
        poly = clipAgainst(poly, 0, 0.0f, false);
        poly = clipAgainst(poly, 0, w, true);
        poly = clipAgainst(poly, 1, 0.0f, false);
        poly = clipAgainst(poly, 1, h, true);
        for (size_t k = 1; k + 1 < poly.size(); ++k) {
            for (Vec2 p : {poly[0], poly[k], poly[k + 1]}) {
                // Rounding in the intersections must not leave the texture.
                out.push_back({std::clamp(p.x, 0.0f, w), std::clamp(p.y, 0.0f, h)});
            }
        }
    }
    return out;
}

}  // namespace

ClipCompositor::ClipCompositor(SDL_Renderer* renderer, bool software, WarnOnce& warn)
    : _renderer(renderer), _software(software), _warn(warn) {}

void ClipCompositor::resetLayers(int width, int height) {
    _pool.clear();
    _width = width;
    _height = height;
}

SDL_Texture* ClipCompositor::target(SDL_Texture* frame) const {
    return _clips.empty() ? frame : _clips.back().texture;
}

void ClipCompositor::push(const std::vector<Vec2>& triangles, SDL_Texture* frame) {
    size_t depth = _clips.size();
    if (_pool.size() <= depth) {
        _pool.resize(depth + 1);
    }
    if (_pool[depth] == nullptr) {
        _pool[depth] = makeTarget(_renderer, _width, _height, _warn);
        if (_pool[depth] == nullptr) {
            return;
        }
    }
    // The layer starts as a copy of what lies below, so that drawing into it
    // blends exactly as it would on the real target; pop then copies back
    // only the pixels inside the clip triangles.
    SDL_Texture* below = target(frame);
    SDL_Texture* layer = _pool[depth].get();
    SDL_SetRenderTarget(_renderer, layer);
    SDL_Rect bounds = boundsOf(triangles, _width, _height);
    if (bounds.w > 0 && bounds.h > 0) {
        SDL_RenderCopy(_renderer, below, &bounds, &bounds);
    }
    _clips.push_back({layer, triangles});
}

void ClipCompositor::pop(SDL_Texture* frame) {
    if (_clips.empty()) {
        _warn("pop", "popClip without a matching pushClip, ignored");
        return;
    }
    Layer layer = std::move(_clips.back());
    _clips.pop_back();
    SDL_Texture* below = target(frame);
    SDL_SetRenderTarget(_renderer, below);
    if (_software) {
        compositeMasked(layer, below);
    } else {
        compositeLayer(layer);
    }
}

void ClipCompositor::compositeMasked(const Layer& layer, SDL_Texture* below) {
    // The software renderer's texture sampling can be a texel off, so the
    // covered pixels are picked on the CPU instead.
    SDL_Rect b = boundsOf(layer.triangles, _width, _height);
    if (b.w <= 0 || b.h <= 0) {
        return;
    }
    ClipMask mask(layer.triangles, b.x, b.y, b.w, b.h);
    std::vector<uint32_t> inside(static_cast<size_t>(b.w) * static_cast<size_t>(b.h));
    std::vector<uint32_t> merged(inside.size());
    SDL_SetRenderTarget(_renderer, layer.texture);
    bool read = SDL_RenderReadPixels(_renderer, &b, kFrameFormat, inside.data(), b.w * 4) == 0;
    SDL_SetRenderTarget(_renderer, below);
    read = read && SDL_RenderReadPixels(_renderer, &b, kFrameFormat, merged.data(), b.w * 4) == 0;
    if (!read) {
        _warn("clip", sdlError("cannot read a clipped layer"));
        return;
    }
    for (int y = 0; y < b.h; ++y) {
        for (int x = 0; x < b.w; ++x) {
            if (mask.covered(b.x + x, b.y + y)) {
                size_t i = static_cast<size_t>(y * b.w + x);
                merged[i] = inside[i];
            }
        }
    }
    if (SDL_UpdateTexture(below, &b, merged.data(), b.w * 4) != 0) {
        _warn("clip", sdlError("cannot write a clipped layer"));
    }
}

void ClipCompositor::compositeLayer(const Layer& layer) {
    float w = static_cast<float>(_width);
    float h = static_cast<float>(_height);
    std::vector<Vec2> inside = clipToRect(layer.triangles, w, h);
    if (inside.empty()) {
        return;
    }
    // The clip triangles themselves are drawn with the layer as texture, each
    // pixel sampling its own texel, so exactly the covered pixels are copied.
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(inside.size());
    for (Vec2 p : inside) {
        vertices.push_back({{p.x, p.y}, {255, 255, 255, 255}, {p.x / w, p.y / h}});
    }
    if (SDL_RenderGeometry(_renderer, layer.texture, vertices.data(),
                           static_cast<int>(vertices.size()), nullptr, 0) != 0) {
        _warn("clip", sdlError("cannot draw a clipped layer"));
    }
}

}  // namespace mv
