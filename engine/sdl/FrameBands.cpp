#include "sdl/FrameBands.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <utility>

#include "sdl/FrameFormat.h"
#include "sdl/SdlError.h"
#include "sdl/SdlHandles.h"
#include "sdl/WarnOnce.h"

namespace mv {
namespace {

const char* const kTag = "SdlRenderDevice";

}  // namespace

/// One band: its renderer (made on a one-pixel surface, it only ever draws
/// into `target`), its painter and its copies of the device's textures. The
/// members end in reverse order: the textures, then the renderer, then its
/// surface.
struct FrameBands::Band {
    explicit Band(bool copies)
        : base(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, kFrameFormat)),
          renderer(base != nullptr ? SDL_CreateSoftwareRenderer(base.get()) : nullptr),
          warn(kTag, true),
          painter(renderer.get(), true, copies, false, warn) {}
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    /// Draws the rows top .. top + rows - 1 of the frame into `out` (the
    /// output's first row of them).
    void draw(const FrameRecord& record, int width, int height, uint8_t* out, int pitch) {
        drew = rows <= 0;
        counts = {};
        if (drew) {
            return;
        }
        SDL_SetRenderTarget(renderer.get(), target.get());
        SDL_Rect view{0, -top, width, height};
        SDL_RenderSetViewport(renderer.get(), &view);
        counts = record.replay(renderer.get(), painter,
                               [this](SDL_Texture* own) { return textures.at(own).get(); });
        SDL_RenderSetViewport(renderer.get(), nullptr);
        SDL_Rect all{0, 0, width, rows};
        drew = SDL_RenderReadPixels(renderer.get(), &all, targetFormat, out, pitch) == 0;
        if (!drew) {
            warn("band read", sdlError("cannot copy a band of the frame out"));
        }
    }

    SurfaceHandle base;
    RendererHandle renderer;
    WarnOnce warn;
    GeometryPainter painter;
    std::unordered_map<SDL_Texture*, TextureHandle> textures;  // device's -> this band's
    TextureHandle target;
    int targetWidth = 0;
    int targetRows = 0;
    Uint32 targetFormat = 0;
    int top = 0;   // first output row of the band
    int rows = 0;  // rows of the band in the current output
    GeometryPainter::Counts counts;
    bool drew = false;
};

int FrameBands::bandsFor(int cores) {
    return std::clamp(cores, 1, kMaxBands);
}

FrameBands::FrameBands(int bands, bool copies) : _team(std::max(bands, 2)) {
    assert(bands >= 2 && "one band is the device's own renderer");
    _ready = true;
    for (int i = 0; i < _team.shares(); ++i) {
        _bands.push_back(std::make_unique<Band>(copies));
        _ready = _ready && _bands.back()->renderer != nullptr;
    }
}

FrameBands::~FrameBands() = default;

void FrameBands::mirror(SDL_Texture* texture, SDL_Surface* pixels) {
    if (!_ready || static_cast<int64_t>(pixels->w) * pixels->h > kMaxMirroredTexels) {
        return;
    }
    size_t made = 0;
    for (auto& band : _bands) {
        TextureHandle copy(SDL_CreateTextureFromSurface(band->renderer.get(), pixels));
        if (copy == nullptr) {
            band->warn("band texture", sdlError("cannot copy a texture for a band"));
            band->warn.flush();
            for (size_t i = 0; i < made; ++i) {
                _bands[i]->textures.erase(texture);
            }
            return;
        }
        // As the device's own: blended, always sampled nearest.
        SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(copy.get(), SDL_ScaleModeNearest);
        band->textures[texture] = std::move(copy);
        ++made;
    }
}

void FrameBands::forget(SDL_Texture* texture) {
    for (auto& band : _bands) {
        auto it = band->textures.find(texture);
        if (it != band->textures.end()) {
            band->painter.forget(it->second.get());
            band->textures.erase(it);
        }
    }
}

bool FrameBands::knows(SDL_Texture* texture) const {
    // mirror gives a texture to every band or to none
    return _bands.front()->textures.count(texture) != 0;
}

bool FrameBands::drawsAll(const FrameRecord& record) const {
    return _ready && record.texturesAll([this](SDL_Texture* t) { return knows(t); });
}

bool FrameBands::prepare(int width, int height, Uint32 format) {
    const int n = count();
    for (int i = 0; i < n; ++i) {
        Band& band = *_bands[static_cast<size_t>(i)];
        band.top = height * i / n;
        band.rows = height * (i + 1) / n - band.top;
        band.painter.setTargetSize(width, height);
        band.painter.setRows(band.top, band.rows, i == 0, i == n - 1);
        if (band.rows <= 0 || (band.target != nullptr && band.targetWidth == width &&
                               band.targetRows == band.rows && band.targetFormat == format)) {
            continue;
        }
        band.target.reset();  // the old one goes before the new one is made
        band.target.reset(SDL_CreateTexture(band.renderer.get(), format, SDL_TEXTUREACCESS_TARGET,
                                            width, band.rows));
        band.targetWidth = width;
        band.targetRows = band.rows;
        band.targetFormat = format;
        if (band.target == nullptr) {
            band.warn("band target", sdlError("cannot make a band of the frame"));
            band.warn.flush();
            return false;
        }
    }
    return true;
}

bool FrameBands::draw(const FrameRecord& record, SDL_Surface* output) {
    if (!_ready || output == nullptr || !drawsAll(record) ||
        !prepare(output->w, output->h, output->format->format)) {
        return false;
    }
    if (SDL_MUSTLOCK(output) && SDL_LockSurface(output) != 0) {
        return false;
    }
    const int width = output->w, height = output->h, pitch = output->pitch;
    auto* pixels = static_cast<uint8_t*>(output->pixels);
    _team.run([&](int i) {
        Band& band = *_bands[static_cast<size_t>(i)];
        band.draw(record, width, height, pixels + static_cast<ptrdiff_t>(band.top) * pitch, pitch);
    });
    if (SDL_MUSTLOCK(output)) {
        SDL_UnlockSurface(output);
    }
    bool drawn = true;
    for (auto& band : _bands) {
        band->warn.flush();
        drawn = drawn && band->drew;
    }
    _lastCounts = {};
    for (auto& band : _bands) {
        _lastCounts.copiedQuads += band->counts.copiedQuads;
        _lastCounts.unblendedTriangles += band->counts.unblendedTriangles;
    }
    return drawn;
}

}  // namespace mv
