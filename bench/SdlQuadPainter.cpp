/*
 * Replays a recorded frame item by item with plain SDL calls, keeping its own texture for each
 * recorded texture id. upload must come first, because a textured quad whose id it has not seen is
 * skipped. draw and drawDirect share drawItems and differ in the render target they bind before
 * it; both end with the window bound. readBack returns what draw last left in the off-screen
 * target, which drawDirect does not touch.
 */
#include "SdlQuadPainter.h"

#include <cmath>

namespace mv::bench {

namespace {
bool axisAligned(const RecordedFrame::Quad& q) {
    return std::fmod(std::fabs(q.angle), 90.0f) < 0.01f;
}
}  // namespace

SdlQuadPainter::SdlQuadPainter(SDL_Renderer* renderer, int width, int height, bool software)
    : _renderer(renderer), _width(width), _height(height), _software(software) {
    _target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width,
                                height);
    // The copy to the window then replaces pixels instead of blending with them. If the target
    // could not be created, upload reports it by returning false.
    SDL_SetTextureBlendMode(_target, SDL_BLENDMODE_NONE);
}

SdlQuadPainter::~SdlQuadPainter() {
    // SDL_DestroyRenderer frees a renderer's textures itself, so the painter must be destroyed
    // while its renderer still exists.
    for (auto& [id, entry] : _textures)
        SDL_DestroyTexture(entry.texture);
    if (_target != nullptr)
        SDL_DestroyTexture(_target);
}

bool SdlQuadPainter::upload(const RecordedFrame& frame, MirroredDevice& source) {
    // Ids already held are passed over, so uploading a second frame makes only the textures it
    // adds.
    auto done = [&](TextureId id) { return _textures.count(id) != 0; };
    bool made = source.eachNewSurface(frame.textures(), done, [&](TextureId id, SDL_Surface& rgba) {
        // On the software renderer in the target's pixel format, as the
        // device's textures there.
        SDL_Surface* argb =
            _software ? SDL_ConvertSurfaceFormat(&rgba, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (_software && argb == nullptr)
            return false;
        SDL_Surface* surface = argb != nullptr ? argb : &rgba;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
        // Takes the size before the converted copy is freed. Without a conversion argb is null,
        // which SDL_FreeSurface ignores; rgba belongs to eachNewSurface.
        Entry entry{texture, surface->w, surface->h};
        SDL_FreeSurface(argb);
        if (texture == nullptr)
            return false;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        // The device samples nearest on the software renderer (its triangles
        // can do nothing else); linear there would be extra work (b) pays alone.
        bool nearest = _software || source.isNearest(id);
        SDL_SetTextureScaleMode(texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        // Stored only after success, so a failed id does not count as done in a later upload.
        _textures[id] = entry;
        return true;
    });
    return made && _target != nullptr;
}

void SdlQuadPainter::drawItems(const RecordedFrame& frame) {
    // Plain fills and untextured geometry use the renderer's blend mode, while textured draws use
    // that of their texture.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    for (const RecordedFrame::Item& item : frame.items()) {
        if (item.isQuad)
            drawQuad(frame.quads()[item.index]);
        else
            drawTriangles(frame.triangles()[item.index]);
    }
}

void SdlQuadPainter::drawDirect(const RecordedFrame& frame) {
    SDL_SetRenderTarget(_renderer, nullptr);
    drawItems(frame);
    SDL_RenderPresent(_renderer);
}

void SdlQuadPainter::draw(const RecordedFrame& frame) {
    SDL_SetRenderTarget(_renderer, _target);
    drawItems(frame);
    // A texture cannot be read while it is the render target, so the window is bound again before
    // the copy.
    SDL_SetRenderTarget(_renderer, nullptr);
    SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
    SDL_RenderClear(_renderer);
    SDL_RenderCopy(_renderer, _target, nullptr, nullptr);
    SDL_RenderPresent(_renderer);
}

void SdlQuadPainter::drawQuad(const RecordedFrame::Quad& q) {
    // SDL wants the top left corner: centre (100, 50) with size 40 × 20 gives (80, 40).
    SDL_FRect dst{q.centre.x - q.width / 2, q.centre.y - q.height / 2, q.width, q.height};
    if (q.texture == 0) {
        // A rectangle fill cannot be turned, so a plain quad at 30 degrees, say, is drawn from its
        // corners as two triangles sharing the diagonal 0-2.
        if (!axisAligned(q)) {
            RecordedFrame::Triangles t{0, {q.corners, q.corners + 4}, {0, 1, 2, 0, 2, 3}};
            drawTriangles(t);
            return;
        }
        // An opaque fill shows nothing below it: drawn without blending, the
        // same pixels for less work.
        const bool opaque = q.color.a == 255;
        if (opaque)
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(_renderer, q.color.r, q.color.g, q.color.b, q.color.a);
        SDL_RenderFillRectF(_renderer, &dst);
        // Restores the mode set by drawItems, which later translucent fills and plain shapes rely
        // on.
        if (opaque)
            SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
        return;
    }
    auto it = _textures.find(q.texture);
    if (it == _textures.end())
        return;
    const Entry& e = it->second;
    SDL_Rect src{static_cast<int>(std::lround(q.uvMin.x * static_cast<float>(e.width))),
                 static_cast<int>(std::lround(q.uvMin.y * static_cast<float>(e.height))), 0, 0};
    // Rounds both edges rather than the width, so neighbouring source rectangles meet. On a
    // texture 10 wide, uv 0.25 to 0.5 runs from 3 to 5, a width of 2, and the next rectangle
    // starts at 5.
    src.w = static_cast<int>(std::lround(q.uvMax.x * static_cast<float>(e.width))) - src.x;
    src.h = static_cast<int>(std::lround(q.uvMax.y * static_cast<float>(e.height))) - src.y;
    // Colour and alpha modulation stay on the texture, so they are set again for each quad that
    // uses it.
    SDL_SetTextureColorMod(e.texture, q.color.r, q.color.g, q.color.b);
    SDL_SetTextureAlphaMod(e.texture, q.color.a);
    // The null centre turns the quad about the middle of dst, which is q.centre.
    SDL_RenderCopyExF(_renderer, e.texture, &src, &dst, q.angle, nullptr,
                      q.mirrored ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE);
}

void SdlQuadPainter::drawTriangles(const RecordedFrame::Triangles& t) {
    ++_geometryCalls;
    // Stays null for an id without a texture, such as 0; the triangles then show their vertex
    // colours alone.
    SDL_Texture* texture = nullptr;
    if (auto it = _textures.find(t.texture); it != _textures.end())
        texture = it->second.texture;
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(t.vertices.size());
    for (const Vertex& v : t.vertices)
        vertices.push_back({{v.position.x, v.position.y},
                            {v.color.r, v.color.g, v.color.b, v.color.a},
                            {v.uv.x, v.uv.y}});
    SDL_RenderGeometry(_renderer, texture, vertices.data(), static_cast<int>(vertices.size()),
                       t.indices.data(), static_cast<int>(t.indices.size()));
}

std::vector<uint32_t> SdlQuadPainter::readBack() {
    std::vector<uint32_t> pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height));
    SDL_SetRenderTarget(_renderer, _target);
    // The last argument is the row length in bytes: four per pixel, so 7680 at a width of 1920.
    SDL_RenderReadPixels(_renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), _width * 4);
    SDL_SetRenderTarget(_renderer, nullptr);
    return pixels;
}

}  // namespace mv::bench
