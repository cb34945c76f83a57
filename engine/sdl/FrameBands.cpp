#include "sdl/FrameBands.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <utility>

#include "sdl/FrameFormat.h"
#include "sdl/FrameRecord.h"
#include "sdl/SdlError.h"
#include "sdl/SdlHandles.h"
#include "sdl/WarnOnce.h"

namespace mv {
namespace {

const char* const kTag = "SdlRenderDevice";
static_assert(TurnedPictures::kMaxSide <= FrameBands::kSheetWidth, "every picture fits a shelf");

/// A band's copy of a device's texture made from `pixels`. Of the frame's
/// format it is a streaming texture (the same texels to SDL), whose texels
/// the frame's thread reads to make the shared turned pictures.
TextureHandle bandCopy(SDL_Renderer* renderer, SDL_Surface* pixels) {
    if (pixels->format->format != kFrameFormat || SDL_MUSTLOCK(pixels)) {
        return TextureHandle(SDL_CreateTextureFromSurface(renderer, pixels));
    }
    TextureHandle copy(SDL_CreateTexture(renderer, kFrameFormat, SDL_TEXTUREACCESS_STREAMING,
                                         pixels->w, pixels->h));
    if (copy != nullptr &&
        SDL_UpdateTexture(copy.get(), nullptr, pixels->pixels, pixels->pitch) != 0) {
        copy.reset();
    }
    return copy;
}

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
          painter(renderer.get(), true, copies, false, warn) {
        painter.setTurnedDraw([this](SDL_Texture* texture, const QuadCopy& copy) {
            return drawTurned(texture, copy);
        });
    }
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    /// Draws the rows top .. top + rows - 1 of the frame into `out` (the
    /// output's first row of them).
    void draw(const FrameRecord& record, const TurnedPictures& shared, int width, int height,
              uint8_t* out, int pitch) {
        pictures = &shared;
        drew = rows <= 0;
        counts = {};
        turned = {};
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

    /// Draws the frame's shared picture of `copy` of this band's `texture`
    /// from this band's sheet; false: none, SDL's turned copy draws it.
    bool drawTurned(SDL_Texture* texture, const QuadCopy& copy) {
        auto own = originals.find(texture);
        const TurnedPictures::Picture* picture =
            own != originals.end() ? pictures->find(own->second, copy) : nullptr;
        // SDL places the turned picture at the destination's whole pixel.
        SDL_Rect to{0, 0, 0, 0};
        if (picture != nullptr) {
            to = {static_cast<int>(copy.destination.x) + picture->left,
                  static_cast<int>(copy.destination.y) + picture->top, picture->width,
                  picture->height};
        }
        SDL_Rect from;
        if (picture == nullptr || (touches(to) && !inSheet(*picture, from))) {
            ++turned.bySdl;
            return false;
        }
        ++turned.shared;
        if (touches(to)) {
            SDL_SetTextureColorMod(sheet.get(), copy.color.r, copy.color.g, copy.color.b);
            SDL_SetTextureAlphaMod(sheet.get(), copy.color.a);
            if (SDL_RenderCopy(renderer.get(), sheet.get(), &from, &to) != 0) {
                warn("turned copy", sdlError("cannot copy a turned picture"));
            }
        }
        const Color4B& c = copy.color;
        if (targetFormat == SDL_PIXELFORMAT_RGB888 && (c.r & c.g & c.b & c.a) != 255) {
            clearPadding(*picture, copy, to);
        }
        return true;
    }

    /// True when `r` has rows in this band.
    bool touches(const SDL_Rect& r) const { return r.h > 0 && r.y < top + rows && r.y + r.h > top; }

    /// SDL blends a tinted or faded turned copy into an output without
    /// alpha with a blender that also zeroes the unused byte of the pixels
    /// under clear texels, over the turn's whole box. The picture keeps only
    /// its texels that show (at `shown`); a white fill multiplied onto the
    /// rest of the box does the same: colours stay, that byte becomes 0.
    void clearPadding(const TurnedPictures::Picture& picture, const QuadCopy& copy,
                      const SDL_Rect& shown) {
        const SDL_Rect box{static_cast<int>(copy.destination.x) + picture.boxLeft,
                           static_cast<int>(copy.destination.y) + picture.boxTop, picture.boxWidth,
                           picture.boxHeight};
        if (!touches(box)) {
            return;
        }
        SDL_Rect parts[4];
        int n = 0;
        auto add = [&](int x, int y, int w, int h) {
            if (w > 0 && h > 0) {
                parts[n++] = {x, y, w, h};
            }
        };
        if (shown.w <= 0 || shown.h <= 0) {
            add(box.x, box.y, box.w, box.h);
        } else {
            const int right = shown.x + shown.w, bottom = shown.y + shown.h;
            add(box.x, box.y, box.w, shown.y - box.y);
            add(box.x, bottom, box.w, box.y + box.h - bottom);
            add(box.x, shown.y, shown.x - box.x, shown.h);
            add(right, shown.y, box.x + box.w - right, shown.h);
        }
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_MOD);
        SDL_SetRenderDrawColor(renderer.get(), 255, 255, 255, 255);
        if (n > 0 && SDL_RenderFillRects(renderer.get(), parts, n) != 0) {
            warn("turned copy", sdlError("cannot fill around a turned picture"));
        }
        SDL_SetRenderDrawBlendMode(renderer.get(), SDL_BLENDMODE_BLEND);
    }

    /// Where `picture` lies in the sheet, copied there the first time it
    /// is drawn in the frame; false when it has no place.
    bool inSheet(const TurnedPictures::Picture& picture, SDL_Rect& from) {
        auto at = placed.find(&picture);
        if (sheet == nullptr || at == placed.end()) {
            return false;
        }
        from = {at->second.x, at->second.y, picture.width, picture.height};
        at->second.uploaded = at->second.uploaded || upload(picture, from);
        return at->second.uploaded;
    }

    bool upload(const TurnedPictures::Picture& picture, const SDL_Rect& at) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(sheet.get(), &at, &pixels, &pitch) != 0) {
            return false;
        }
        const size_t row = static_cast<size_t>(picture.width) * 4;
        for (int y = 0; y < picture.height; ++y) {
            std::memcpy(
                static_cast<uint8_t*>(pixels) + static_cast<ptrdiff_t>(y) * pitch,
                picture.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(picture.width),
                row);
        }
        SDL_UnlockTexture(sheet.get());
        return true;
    }

    /// Gives `picture`, drawn in rows y .. y + its height - 1 of the frame,
    /// a place in the sheet if it touches the band's rows: side by side on
    /// shelves kSheetWidth wide, one shelf below the other.
    void place(const TurnedPictures::Picture* picture, int y) {
        if (rows <= 0 || picture->width <= 0 || y >= top + rows || y + picture->height <= top ||
            placed.count(picture) != 0) {
            return;
        }
        if (shelfX + picture->width > kSheetWidth) {
            shelfY += shelfRows;
            shelfX = shelfRows = 0;
        }
        if (shelfY + picture->height > kMaxSheetRows || picture->width > kSheetWidth) {
            return;
        }
        placed[picture] = {shelfX, shelfY, false};
        shelfX += picture->width;
        shelfRows = std::max(shelfRows, picture->height);
        placedWidth = std::max(placedWidth, shelfX);
        placedRows = std::max(placedRows, shelfY + shelfRows);
    }

    /// Starts placing a frame's pictures.
    void clearPlaces() {
        placed.clear();
        placedWidth = placedRows = shelfX = shelfY = shelfRows = 0;
    }

    /// Makes the sheet at least `wide` x `tall` (on the frame's thread).
    void fitSheet(int wide, int tall) {
        if (wide <= 0 || tall <= 0 ||
            (sheet != nullptr && sheetWidth >= wide && sheetRows >= tall)) {
            return;
        }
        sheet.reset();  // the old one goes before the new one is made
        wide = std::max(wide, sheetWidth);
        tall = std::max(tall, sheetRows);
        sheet.reset(SDL_CreateTexture(renderer.get(), kFrameFormat, SDL_TEXTUREACCESS_STREAMING,
                                      wide, tall));
        sheetWidth = sheet != nullptr ? wide : 0;
        sheetRows = sheet != nullptr ? tall : 0;
        if (sheet != nullptr) {
            SDL_SetTextureBlendMode(sheet.get(), SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(sheet.get(), SDL_ScaleModeNearest);
        }
    }

    SurfaceHandle base;
    RendererHandle renderer;
    WarnOnce warn;
    GeometryPainter painter;
    std::unordered_map<SDL_Texture*, TextureHandle> textures;  // device's -> this band's
    std::unordered_map<SDL_Texture*, SDL_Texture*> originals;  // this band's -> device's
    const TurnedPictures* pictures = nullptr;                  // the frame's, while it is drawn
    TextureHandle sheet;  // this band's copies of the frame's pictures
    int sheetWidth = 0;
    int sheetRows = 0;
    /// Where this frame's pictures of this band's rows lie in its sheet.
    struct Placed {
        int x = 0, y = 0;
        bool uploaded = false;
    };
    std::unordered_map<const TurnedPictures::Picture*, Placed> placed;
    int placedWidth = 0;  // of the sheet these places need
    int placedRows = 0;
    int shelfX = 0, shelfY = 0, shelfRows = 0;  // the shelf being filled
    TextureHandle target;
    int targetWidth = 0;
    int targetRows = 0;
    Uint32 targetFormat = 0;
    int top = 0;   // first output row of the band
    int rows = 0;  // rows of the band in the current output
    GeometryPainter::Counts counts;
    TurnedCounts turned;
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
        TextureHandle copy = bandCopy(band->renderer.get(), pixels);
        if (copy == nullptr) {
            band->warn("band texture", sdlError("cannot copy a texture for a band"));
            band->warn.flush();
            for (size_t i = 0; i < made; ++i) {
                _bands[i]->originals.erase(_bands[i]->textures.at(texture).get());
                _bands[i]->textures.erase(texture);
            }
            return;
        }
        // As the device's own: blended, always sampled nearest.
        SDL_SetTextureBlendMode(copy.get(), SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(copy.get(), SDL_ScaleModeNearest);
        band->originals[copy.get()] = texture;
        band->textures[texture] = std::move(copy);
        ++made;
    }
}

void FrameBands::forget(SDL_Texture* texture) {
    _turned.forget(texture);
    for (auto& band : _bands) {
        auto it = band->textures.find(texture);
        if (it != band->textures.end()) {
            band->painter.forget(it->second.get());
            band->originals.erase(it->second.get());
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

// The frame's thread lists the turned copies and the pictures to make, the
// bands' threads make them (a share each), then the frame's thread places
// every picture in the sheets of the bands whose rows it touches.
void FrameBands::shareTurned(const FrameRecord& record) {
    Band& first = *_bands.front();
    _turned.startFrame();
    _turnedCopies.clear();
    record.forEachCall([&](SDL_Texture* texture, const std::vector<Vertex>& vertices,
                           const std::vector<int>& indices) {
        first.painter.forEachCopy(texture, vertices, indices, [&](const QuadCopy& copy) {
            if (TurnedPictures::turns(copy)) {
                shareTurned(texture, copy);
            }
        });
    });
    if (_turned.anyQueued()) {
        _turned.prepareShares(_team.shares());
        _team.run([this](int i) { _turned.makeQueued(i, _team.shares()); });
    }
    _turned.settle();
    for (auto& [own, locked] : _locked) {
        SDL_UnlockTexture(own);
    }
    _locked.clear();
    _turned.endFrame();
    for (auto& band : _bands) {
        band->clearPlaces();
    }
    for (const auto& [texture, copy] : _turnedCopies) {
        const TurnedPictures::Picture* picture = _turned.find(texture, copy);
        if (picture != nullptr) {
            int y = static_cast<int>(copy.destination.y) + picture->top;
            for (auto& band : _bands) {
                band->place(picture, y);
            }
        }
    }
    for (auto& band : _bands) {
        band->fitSheet(band->placedWidth, band->placedRows);
    }
}

void FrameBands::shareTurned(SDL_Texture* texture, const QuadCopy& copy) {
    TurnedPictures::Need need = _turned.need(texture, copy);
    if (need == TurnedPictures::Need::Later) {
        return;
    }
    _turnedCopies.emplace_back(texture, copy);
    if (need == TurnedPictures::Need::Make) {
        // The first band's copy holds the texels (see bandCopy); it stays
        // locked while the pictures are made.
        SDL_Texture* own = _bands.front()->textures.at(texture).get();
        auto at = std::find_if(_locked.begin(), _locked.end(),
                               [own](const auto& l) { return l.first == own; });
        if (at == _locked.end()) {
            Locked locked;
            if (SDL_QueryTexture(own, nullptr, nullptr, &locked.width, &locked.height) != 0 ||
                SDL_LockTexture(own, nullptr, &locked.texels, &locked.pitch) != 0) {
                return;
            }
            at = _locked.insert(_locked.end(), {own, locked});
        }
        const Locked& l = at->second;
        _turned.queue(texture, copy, static_cast<const uint32_t*>(l.texels), l.pitch, l.width,
                      l.height);
    }
}

bool FrameBands::draw(const FrameRecord& record, SDL_Surface* output) {
    if (!_ready || output == nullptr || !drawsAll(record) ||
        !prepare(output->w, output->h, output->format->format)) {
        return false;
    }
    if (SDL_MUSTLOCK(output) && SDL_LockSurface(output) != 0) {
        return false;
    }
    shareTurned(record);
    const int width = output->w, height = output->h, pitch = output->pitch;
    auto* pixels = static_cast<uint8_t*>(output->pixels);
    // Each band writes only its own renderer, target, sheet and rows of the
    // output; the record, the turned pictures and the device's textures are
    // only read while the bands run.
    _team.run([&](int i) {
        Band& band = *_bands[static_cast<size_t>(i)];
        band.draw(record, _turned, width, height, pixels + static_cast<ptrdiff_t>(band.top) * pitch,
                  pitch);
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
    _lastTurned = {_turned.count(), 0, 0};
    for (auto& band : _bands) {
        _lastTurned.shared += band->turned.shared;
        _lastTurned.bySdl += band->turned.bySdl;
    }
    return drawn;
}

}  // namespace mv
