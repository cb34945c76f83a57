/*
 * Passes each device call to the wrapped SDL device and, for calls that create a texture, also
 * records what is needed to make it again. The record is keyed by the id the inner device returned
 * and lives until that texture is released. Other renderers then ask for surfaces by id, which are
 * rebuilt from the record and not read back from the inner device.
 */
#include "MirroredDevice.h"

#include <SDL_image.h>

#include <utility>

namespace mv::bench {

namespace {
// Takes over `surface` and frees it even when the conversion fails, so the caller owns only the
// result, which may be null.
SDL_Surface* toRgba(SDL_Surface* surface) {
    if (surface == nullptr)
        return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    return rgba;
}
}  // namespace

MirroredDevice::MirroredDevice(std::unique_ptr<SdlRenderDevice> inner) : _inner(std::move(inner)) {}

MirroredDevice::~MirroredDevice() = default;

TextureId MirroredDevice::loadTexture(const std::string& fullPath) {
    TextureId id = _inner->loadTexture(fullPath);
    // An id of 0 means that no texture was made, so nothing is recorded for it.
    if (id != 0) {
        Source source;
        source.path = fullPath;
        _sources[id] = std::move(source);
    }
    return id;
}

TextureId MirroredDevice::createTexture(int width, int height, const uint8_t* rgba) {
    TextureId id = _inner->createTexture(width, height, rgba);
    if (id != 0) {
        Source source;
        source.kind = Source::Kind::Pixels;
        source.width = width;
        source.height = height;
        // The pixels are copied because the caller's buffer need not outlive this call. Rows are
        // packed at 4 bytes a pixel, so 64 x 32 takes 8192 bytes, and widening to size_t first
        // keeps the product from overflowing int.
        source.rgba.assign(rgba,
                           rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
        _sources[id] = std::move(source);
    }
    return id;
}

TextureId MirroredDevice::renderText(const std::string& fontPath, float pointSize,
                                     const std::string& utf8, TextAlign align) {
    TextureId id = _inner->renderText(fontPath, pointSize, utf8, align);
    if (id != 0) {
        Source source;
        source.kind = Source::Kind::Text;
        source.path = fontPath;
        source.pointSize = pointSize;
        source.text = utf8;
        source.align = align;
        _sources[id] = std::move(source);
    }
    return id;
}

void MirroredDevice::releaseTexture(TextureId id) {
    _inner->releaseTexture(id);
    _sources.erase(id);
}

Size MirroredDevice::textureSize(TextureId id) const {
    return _inner->textureSize(id);
}

void MirroredDevice::setNearestFilter(TextureId id, bool nearest) {
    _inner->setNearestFilter(id, nearest);
    // The filter is noted only for a recorded texture; an unknown id is still forwarded but adds
    // no entry.
    if (auto it = _sources.find(id); it != _sources.end())
        it->second.nearest = nearest;
}

Size MirroredDevice::outputSize() const {
    return _inner->outputSize();
}
void MirroredDevice::beginFrame(Color4B clear) {
    _inner->beginFrame(clear);
}
void MirroredDevice::drawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                                   const std::vector<int>& indices) {
    _inner->drawTriangles(texture, vertices, indices);
}
void MirroredDevice::pushClip(const std::vector<Vec2>& triangles) {
    _inner->pushClip(triangles);
}
void MirroredDevice::popClip() {
    _inner->popClip();
}
void MirroredDevice::endFrame() {
    _inner->endFrame();
}
bool MirroredDevice::saveFrame(const std::string& pngPath) {
    return _inner->saveFrame(pngPath);
}

// Each surface is freed right after `use` returns, so `use` must copy or upload what it needs.
// Textures handled before a failure stay handled, and a later call skips them if `done` reports
// them.
bool MirroredDevice::eachNewSurface(const std::vector<TextureId>& ids,
                                    const std::function<bool(TextureId)>& done,
                                    const std::function<bool(TextureId, SDL_Surface&)>& use) {
    for (TextureId id : ids) {
        if (done(id))
            continue;
        SDL_Surface* surface = makeSurface(id);
        if (surface == nullptr)
            return false;
        bool used = use(id, *surface);
        SDL_FreeSurface(surface);
        if (!used)
            return false;
    }
    return true;
}

bool MirroredDevice::isNearest(TextureId id) const {
    auto it = _sources.find(id);
    return it != _sources.end() && it->second.nearest;
}

// The caller must free the result. An image file is decoded again from its path on each call, so
// it must still be there.
SDL_Surface* MirroredDevice::makeSurface(TextureId id) {
    auto it = _sources.find(id);
    if (it == _sources.end())
        return nullptr;
    const Source& s = it->second;
    switch (s.kind) {
        case Source::Kind::File:
            return toRgba(IMG_Load(s.path.c_str()));
        case Source::Kind::Pixels: {
            SDL_Surface* out =
                SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_RGBA32);
            if (out == nullptr)
                return nullptr;
            for (int y = 0; y < s.height; ++y) {
                // Copied row by row because SDL may pad surface rows: `pitch` can exceed width *
                // 4, while the stored rows have no gaps.
                SDL_memcpy(static_cast<uint8_t*>(out->pixels) + y * out->pitch,
                           s.rgba.data() + static_cast<size_t>(y) * s.width * 4,
                           static_cast<size_t>(s.width) * 4);
            }
            return out;
        }
        case Source::Kind::Text: {
            TextRenderer::Result text = _text.render(s.path, s.pointSize, s.text, s.align);
            // release() gives up ownership, since toRgba frees the surface it is given.
            return toRgba(text.surface.release());
        }
    }
    return nullptr;
}

}  // namespace mv::bench
