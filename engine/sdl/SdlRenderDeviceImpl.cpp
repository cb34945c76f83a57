/*
 * Turns image files, raw pixels and text into SDL textures known by number, and draws triangles
 * with them between beginFrame and endFrame. Whatever the input, it becomes a surface first, then
 * passes through textureFromSurface and addTexture into `_textures`, next to a record of its
 * origin from which resetTextures can build it again. Drawing is handed on to the frame targets,
 * the painter and the clip compositor. On a device with a window, released textures wait in
 * `_retired` until no recording can use them. Pixels are read back through `_lastPixels`, which
 * holds good only while `_lastPixelsValid` is set.
 */
#include "sdl/SdlRenderDeviceImpl.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "sdl/FrameFormat.h"
#include "sdl/SdlError.h"
#include "sdl/SdlFileStream.h"
#include "system/FileUtils.h"
#include "system/ImageHeader.h"
#include "system/Log.h"

namespace mv {
namespace {

const char* const kTag = kRenderDeviceTag;
constexpr int kImageFormats = IMG_INIT_PNG | IMG_INIT_JPG;

// Alpha sits in the top byte, followed by red, green and blue: 0x80ff4020 gives red 255, green 64,
// blue 32 and alpha 128. Each cast drops the bits above its byte.
Color4B unpackArgb(uint32_t p) {
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
            static_cast<uint8_t>(p >> 24)};
}

/// SDL's software renderer maps texture coordinates 0..1 onto texels 0..w-1
/// instead of 0..w. With one extra column and row (copies of the last ones)
/// the texels of the original image land exactly where they belong.
SurfaceHandle paddedCopy(SDL_Surface* source) {
    SurfaceHandle argb(SDL_ConvertSurfaceFormat(source, kFrameFormat, 0));
    if (argb == nullptr) {
        return nullptr;
    }
    int w = argb->w, h = argb->h;
    // One texel larger each way, so a 4x2 image gives a 5x3 surface.
    SurfaceHandle out(SDL_CreateRGBSurfaceWithFormat(0, w + 1, h + 1, 32, kFrameFormat));
    if (out != nullptr) {
        auto row = [](SDL_Surface* s, int y) {
            // The pitch of a 32-bit surface is a whole number of pixels.
            return static_cast<uint32_t*>(s->pixels) + y * (s->pitch / 4);
        };
        for (int y = 0; y <= h; ++y) {
            // The extra round, y == h, reads row h - 1 again: for h = 2 the source rows are 0, 1,
            // 1.
            const uint32_t* from = row(argb.get(), std::min(y, h - 1));
            uint32_t* to = row(out.get(), y);
            std::copy(from, from + w, to);
            to[w] = from[w - 1];
        }
    }
    return out;
}

// A failed query counts as not software, so the device then takes the paths of an accelerated
// renderer.
bool isSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

// Both ends count as inside, so a coordinate clamped to exactly 0 or 1 passes.
bool uvInRange(const std::vector<Vertex>& vertices) {
    return std::all_of(vertices.begin(), vertices.end(), [](const Vertex& v) {
        return v.uv.x >= 0.0f && v.uv.x <= 1.0f && v.uv.y >= 0.0f && v.uv.y <= 1.0f;
    });
}

}  // namespace

// Members are made in the order the class declares them, not the order of this list. `_output` has
// to hold the renderer before `_software` asks about it and before the parts borrow it.
SdlRenderDevice::Impl::Impl(DeviceOutput output, const FrameModes& modes)
    : _output(std::move(output)),
      _software(isSoftwareRenderer(renderer())),
      _modes(modes),
      _painter(renderer(), _software, modes.softwareCopies, modes.unblendOpaque, _output.warn),
      _clips(renderer(), _software, _output.warn),
      _frames(renderer(), _output.warn) {
    // IMG_Init returns the formats that are ready, so both bits must be present. A missing decoder
    // is only logged: textures made from pixels or text do without it.
    if ((IMG_Init(kImageFormats) & kImageFormats) != kImageFormats) {
        Log::warn(kTag, std::string("PNG or JPEG decoding is missing: ") + IMG_GetError());
    }
    // Geometry without a texture takes its blend mode from the renderer; textured geometry takes
    // it from the texture, see setUpTexture.
    SDL_SetRenderDrawBlendMode(renderer(), SDL_BLENDMODE_BLEND);
    startBands();
}

// Bands need a window and the software renderer, and a setting of 1 turns them off. A setting
// above 1 is taken as the number of bands; otherwise the number follows from the usable cores.
void SdlRenderDevice::Impl::startBands() {
    if (_output.window == nullptr || !_software || _modes.softwareBands == 1) {
        return;
    }
    int bands = _modes.softwareBands > 1 ? _modes.softwareBands
                                         : FrameBands::bandsFor(RendererChoice::usableCores());
    if (bands < 2) {
        return;
    }
    _bands = std::make_unique<FrameBands>(bands, _modes.softwareCopies);
    if (!_bands->ready()) {
        Log::warn(kTag, sdlError("cannot make the renderers of the frame's bands"));
        // Dropped again, because the other methods take a non-null `_bands` to mean bands that
        // work.
        _bands.reset();
        return;
    }
    // The frame targets get a plain pointer. `_bands` is declared before `_frames` and so outlives
    // it.
    _frames.useBands(_bands.get());
}

std::string SdlRenderDevice::Impl::rendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer(), &info) == 0 ? info.name : "";
}

// ---- textures ----

void SdlRenderDevice::Impl::setUpTexture(SDL_Texture* texture, bool nearest) {
    // Blend mode and filter belong to the SDL texture, not to the entry, so this has to run again
    // for each texture that resetTextures makes.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The software renderer's triangles always sample the nearest texel; its
    // copies then must too, or the two paths would not look alike.
    const bool nearestTexels = _software || nearest;
    SDL_SetTextureScaleMode(texture, nearestTexels ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

// Numbers start at 1 and go up, which leaves 0 free to mean "no texture" or failure. `size` is the
// size of the image, not of the texture: on the software renderer a 64x32 image has a 65x33
// texture but still reports 64x32. The source is left empty for the caller to fill in.
TextureId SdlRenderDevice::Impl::addTexture(TextureHandle texture, Size size) {
    setUpTexture(texture.get(), false);
    TextureId id = _nextTexture++;
    _textures[id] = {std::move(texture), size, {}};
    return id;
}

void SdlRenderDevice::Impl::destroyTexture(TextureHandle& texture) {
    // The painter and the bands are told while the pointer still names this texture. After the
    // reset SDL may give the same address to a new texture, which would then inherit what they
    // kept.
    _painter.forget(texture.get());
    if (_bands) {
        _bands->forget(texture.get());
    }
    texture.reset();
}

void SdlRenderDevice::Impl::learnOpacity(SDL_Texture* texture, SDL_Surface* surface) {
    // Converted first, because the opacity scan expects alpha in the top byte of 32-bit pixels,
    // whatever format the surface came in.
    SurfaceHandle argb(SDL_ConvertSurfaceFormat(surface, kFrameFormat, 0));
    if (argb == nullptr) {
        return;  // it is drawn blended, as any texture of unknown opacity
    }
    _painter.setOpacity(
        texture, TextureOpacity::fromArgb(static_cast<const uint32_t*>(argb->pixels), argb->w,
                                          argb->h, argb->pitch));
}

// An accelerated renderer takes the surface as it is, and its opacity is learned only if the
// painter may skip blending. The software renderer gets the padded copy, and the bands mirror
// those same padded pixels, so that texture coordinates mean the same in both.
TextureHandle SdlRenderDevice::Impl::textureFromSurface(SDL_Surface* surface) {
    if (!_software) {
        TextureHandle texture(SDL_CreateTextureFromSurface(renderer(), surface));
        if (texture != nullptr && _modes.unblendOpaque) {
            learnOpacity(texture.get(), surface);
        }
        return texture;
    }
    SurfaceHandle wide = paddedCopy(surface);
    if (wide == nullptr) {
        return nullptr;
    }
    TextureHandle texture(SDL_CreateTextureFromSurface(renderer(), wide.get()));
    if (texture != nullptr && _bands) {
        _bands->mirror(texture.get(), wide.get());
    }
    return texture;
}

TextureId SdlRenderDevice::Impl::addSurface(SDL_Surface* surface, Size size) {
    TextureHandle texture = textureFromSurface(surface);
    if (texture == nullptr) {
        _output.warn("texture", sdlError("cannot make a texture"));
        return 0;
    }
    return addTexture(std::move(texture), size);
}

SDL_Texture* SdlRenderDevice::Impl::findTexture(TextureId id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? nullptr : it->second.texture.get();
}

SurfaceHandle SdlRenderDevice::Impl::loadSurface(const std::string& fullPath) {
    // The declared size is checked before anything is decoded: a header may
    // ask for gigabytes.
    std::string fault;
    const std::optional<std::string> bytes = FileUtils::readFile(fullPath, &fault);
    // Whichever step fails leaves its reason in `fault`. The warning's key holds the path, so each
    // image has a warning of its own.
    if (!bytes || !ImageHeader::check(*bytes, fullPath, fault)) {
        _output.warn("image:" + fullPath, "cannot load image " + fault);
        return nullptr;
    }
    // The stream reads straight from `bytes` without copying, so `bytes` has to live until
    // decoding is done.
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    // The 1 makes SDL_image close the stream, whether decoding works or not.
    SurfaceHandle surface(source == nullptr ? nullptr : IMG_Load_RW(source, 1));
    if (surface == nullptr) {
        _output.warn("image:" + fullPath,
                     "cannot load image " + fullPath + ": " + std::string(IMG_GetError()));
    }
    return surface;
}

// For pixels the surface only borrows `source.pixels`, so the source must outlive the use of the
// surface. Files are read again and text is rendered again, which is how a reset gets its pixels
// back.
SurfaceHandle SdlRenderDevice::Impl::surfaceOf(const TextureSource& source) {
    switch (source.kind) {
        case TextureSource::Kind::File:
            return loadSurface(source.path);
        case TextureSource::Kind::Pixels:
            // SDL only reads the pixels; the surface never writes through the pointer.
            return SurfaceHandle(SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<uint8_t*>(source.pixels.data()), source.width, source.height, 32,
                source.width * 4, SDL_PIXELFORMAT_RGBA32));
        case TextureSource::Kind::Text:
            return std::move(
                _text.render(source.path, source.pointSize, source.text, source.align).surface);
    }
    return nullptr;
}

TextureId SdlRenderDevice::Impl::loadTexture(const std::string& fullPath) {
    SurfaceHandle surface = loadSurface(fullPath);
    if (surface == nullptr) {
        return 0;
    }
    TextureId id = addSurface(surface.get(),
                              Size(static_cast<float>(surface->w), static_cast<float>(surface->h)));
    if (id != 0) {
        // The kind is left alone, since a new source is already of kind File.
        _textures[id].source.path = fullPath;
    }
    return id;
}

TextureId SdlRenderDevice::Impl::createTexture(int width, int height, const uint8_t* rgba) {
    // Checked before the copy below, which trusts the sizes and the pointer.
    if (width <= 0 || height <= 0 || rgba == nullptr) {
        _output.warn("pixels", "cannot make a texture of " + std::to_string(width) + "x" +
                                   std::to_string(height) + " pixels: no pixels given");
        return 0;
    }
    TextureSource source;
    source.kind = TextureSource::Kind::Pixels;
    // The pixels are copied because a reset needs them long after the caller's buffer may be gone.
    // The product is formed in size_t, so it does not overflow int; 2x3 pixels take 24 bytes.
    source.pixels.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    source.width = width;
    source.height = height;
    SurfaceHandle surface = surfaceOf(source);
    if (surface == nullptr) {
        _output.warn("pixels", sdlError("cannot wrap texture pixels"));
        return 0;
    }
    TextureId id =
        addSurface(surface.get(), Size(static_cast<float>(width), static_cast<float>(height)));
    if (id != 0) {
        // Moved only now that the texture is made: `surface` still points into these pixels, but
        // nothing reads it any more.
        _textures[id].source = std::move(source);
    }
    return id;
}

TextureId SdlRenderDevice::Impl::renderText(const std::string& fontPath, float pointSize,
                                            const std::string& utf8, TextAlign align) {
    TextRenderer::Result text = _text.render(fontPath, pointSize, utf8, align);
    if (!text.surface) {
        return 0;
    }
    // Takes the size of the text rather than of the surface, so empty text reports a width of 0.
    TextureId id = addSurface(text.surface.get(), text.size);
    if (id != 0) {
        // Keeps every argument of the rendering, so that surfaceOf can repeat it exactly.
        TextureSource& source = _textures[id].source;
        source.kind = TextureSource::Kind::Text;
        source.path = fontPath;
        source.pointSize = pointSize;
        source.text = utf8;
        source.align = align;
    }
    return id;
}

// Makes every texture again under its old number, so numbers held by callers stay good. An entry
// that cannot be made again stays with a null texture; drawing with it then warns and is skipped.
void SdlRenderDevice::Impl::resetTextures() {
    SDL_SetRenderTarget(renderer(), nullptr);
    // Retired textures have no number any more, so they are ended and not made again.
    destroyRetired(true);
    for (auto& [id, entry] : _textures) {
        // The old texture goes first, and the parts forget it before its successor is registered
        // with them.
        destroyTexture(entry.texture);
        SurfaceHandle surface = surfaceOf(entry.source);
        if (surface != nullptr) {
            entry.texture = textureFromSurface(surface.get());
        }
        if (entry.texture == nullptr) {
            _output.warn("reset", sdlError("cannot make a texture again after the reset"));
            continue;
        }
        setUpTexture(entry.texture.get(), entry.source.nearest);
    }
    // Made again at the next frame's size.
    _frames.release();
    // The layers have no size until ensureTargets has made the frame targets again.
    _clips.resetLayers(0, 0);
    _lastPixelsValid = false;
}

void SdlRenderDevice::Impl::releaseTexture(TextureId id) {
    auto it = _textures.find(id);
    if (it == _textures.end()) {
        return;
    }
    if (_output.window != nullptr) {
        // A recording of this or the last frame may still draw it.
        _retired.push_back({std::move(it->second.texture), _frameCount});
    } else {
        destroyTexture(it->second.texture);
    }
    // The number stops working at once, even when the texture itself lives on in `_retired`.
    _textures.erase(it);
}

void SdlRenderDevice::Impl::destroyRetired(bool all) {
    // Textures released before the frame that just ended began are in no recording.
    auto unused = [&](const RetiredTexture& r) { return all || r.frame < _frameCount; };
    // A texture released during frame 5 carries the number 5. At the end of frame 5 the test 5 < 5
    // keeps it; at the end of frame 6 the test 5 < 6 lets it go.
    for (RetiredTexture& r : _retired) {
        if (unused(r)) {
            destroyTexture(r.texture);
        }
    }
    // The same test picks the same entries, as neither `all` nor `_frameCount` has changed since
    // the loop.
    _retired.erase(std::remove_if(_retired.begin(), _retired.end(), unused), _retired.end());
}

Size SdlRenderDevice::Impl::textureSize(TextureId id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? Size() : it->second.size;
}

void SdlRenderDevice::Impl::setNearestFilter(TextureId id, bool nearest) {
    if (_software) {
        return;  // always nearest, see addTexture
    }
    auto it = _textures.find(id);
    if (it != _textures.end() && it->second.texture != nullptr) {
        // Remembered so that resetTextures can give the new texture the same filter.
        it->second.source.nearest = nearest;
        SDL_SetTextureScaleMode(it->second.texture.get(),
                                nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
}

// ---- frame targets ----

Size SdlRenderDevice::Impl::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlRenderDevice::Impl::setFullscreen(bool on) {
    if (window() == nullptr) {
        return false;
    }
    // The desktop kind of full screen keeps the desktop's video mode; 0 goes back to a window.
    if (SDL_SetWindowFullscreen(window(), on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warn(kTag, sdlError(on ? "cannot go full screen" : "cannot leave full screen"));
        return false;
    }
    return true;
}

void SdlRenderDevice::Impl::resizeWindow(int width, int height) {
    if (window() != nullptr && width > 0 && height > 0) {
        SDL_SetWindowSize(window(), width, height);
    }
}

bool SdlRenderDevice::Impl::isFullscreen() const {
    // SDL's flag for desktop full screen contains this bit, so the test holds for both kinds.
    return window() != nullptr && (SDL_GetWindowFlags(window()) & SDL_WINDOW_FULLSCREEN) != 0;
}

// In the window system's units, which on a high-DPI display can differ from the pixels of
// outputSize. Without a window the two are the same.
Size SdlRenderDevice::Impl::windowSize() const {
    if (window() == nullptr) {
        return outputSize();
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderDevice::Impl::ensureTargets() {
    // While a target is bound, SDL reports the size of that texture as the output size, so it is
    // unbound before asking.
    SDL_SetRenderTarget(renderer(), nullptr);
    Size size = outputSize();
    // At least 1x1, because SDL cannot make a texture without width or height; outputSize gives 0
    // when its query fails.
    int w = std::max(1, static_cast<int>(size.width));
    int h = std::max(1, static_cast<int>(size.height));
    // The clip layers and the painter must follow the new size. The cached pixels must go too, as
    // readPixel indexes them by the current width.
    if (_frames.ensure(w, h)) {
        _clips.resetLayers(w, h);
        _painter.setTargetSize(w, h);
        _lastPixelsValid = false;
    }
}

// ---- drawing ----

bool SdlRenderDevice::Impl::mayDrawDirect() const {
    // On the software renderer too: its window surface has no alpha, but
    // every blend writes the same colour into it as into a frame texture.
    return window() != nullptr && !_modes.keepFrames;
}

void SdlRenderDevice::Impl::beginFrame(Color4B clear) {
    _clips.clear();
    _painter.setCounts({});
    // Counted before anything is drawn, so a texture released during this frame carries this
    // frame's number.
    ++_frameCount;
    ensureTargets();
    _frames.begin(clear, mayDrawDirect());
}

void SdlRenderDevice::Impl::drawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                                          const std::vector<int>& indices) {
    if (!_frames.drawing() || vertices.empty()) {
        return;
    }
    SDL_Texture* sdlTexture = nullptr;
    // Texture 0 draws plain vertex colours. A number that is not 0 but unknown skips the whole
    // call instead.
    if (texture != 0) {
        sdlTexture = findTexture(texture);
        if (sdlTexture == nullptr) {
            _output.warn("unknown texture", "cannot draw texture " + std::to_string(texture) +
                                                ": no such texture, drawing skipped");
            return;
        }
    }
    if (sdlTexture != nullptr && !uvInRange(vertices)) {
        // SDL refuses the whole call for one coordinate outside 0..1.
        _output.warn("uv", "texture coordinates outside 0..1 were clamped");
        // The caller's vertices are const, so a copy is clamped: 1.02 becomes 1 and -0.1 becomes
        // 0. Order and count stay the same, so the indices still fit.
        std::vector<Vertex> clamped = vertices;
        for (Vertex& v : clamped) {
            v.uv = {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)};
        }
        drawTriangles(texture, clamped, indices);
        return;
    }
    // In a deferred frame the recording is all that holds these triangles; otherwise they are also
    // drawn right away.
    _frames.record(_painter, sdlTexture, vertices, indices);
    if (!_frames.deferred()) {
        _painter.draw(sdlTexture, vertices, indices);
    }
}

void SdlRenderDevice::Impl::pushClip(const std::vector<Vec2>& triangles) {
    if (!_frames.drawing()) {
        return;
    }
    _frames.leaveDirect(_painter);  // clips work on the frame texture
    _clips.push(triangles, _frames.frame());
}

void SdlRenderDevice::Impl::popClip() {
    _clips.pop(_frames.frame());
}

void SdlRenderDevice::Impl::endFrame() {
    if (!_frames.drawing()) {
        return;
    }
    // Clips are closed before presenting, while the frame can still be drawn into.
    if (!_clips.empty()) {
        _output.warn("unbalanced", "frame ended with open clips; closing them");
        while (!_clips.empty()) {
            popClip();
        }
    }
    // The result tells whether `_lastPixels` now holds this frame. If not, the first read fetches
    // it.
    _lastPixelsValid = _frames.present(_painter, _modes.readBeforePresent, _lastPixels);
    // After present, which may still play a recording that uses these textures.
    destroyRetired(false);
}

// ---- reading frames back ----

bool SdlRenderDevice::Impl::readPixel(int x, int y, Color4B& out) {
    // Only the first read of a frame fetches its pixels; later ones use the cached copy.
    if (!_lastPixelsValid) {
        _lastPixelsValid = _frames.readLast(_painter, _lastPixels);
    }
    if (!_lastPixelsValid || x < 0 || y < 0 || x >= _frames.width() || y >= _frames.height()) {
        return false;
    }
    // Rows follow each other without gaps: in a frame 640 wide, pixel (3, 2) is at 2 * 640 + 3 =
    // 1283.
    out = unpackArgb(_lastPixels[static_cast<size_t>(y) * _frames.width() + x]);
    return true;
}

bool SdlRenderDevice::Impl::saveFrame(const std::string& pngPath) {
    if (!_lastPixelsValid) {
        _lastPixelsValid = _frames.readLast(_painter, _lastPixels);
    }
    if (!_lastPixelsValid) {
        Log::warn(kTag, "cannot save frame to " + pngPath + ": no finished frame");
        return false;
    }
    // The surface borrows `_lastPixels`, which must not change until the file is written.
    SurfaceHandle surface(SDL_CreateRGBSurfaceWithFormatFrom(_lastPixels.data(), _frames.width(),
                                                             _frames.height(), 32,
                                                             _frames.width() * 4, kFrameFormat));
    if (surface == nullptr) {
        Log::warn(kTag, "cannot save frame to " + pngPath + ": " + SDL_GetError());
        return false;
    }
    std::string fault;
    SDL_RWops* target = SdlFileStream::open(pngPath, RegularFile::Access::Write, fault);
    // The 1 makes SDL_image close the stream, also when writing fails.
    const bool saved = target != nullptr && IMG_SavePNG_RW(surface.get(), target, 1) == 0;
    if (!saved) {
        Log::warn(kTag, "cannot save frame: " +
                            (target == nullptr ? fault : pngPath + ": " + IMG_GetError()));
    }
    return saved;
}

FrameReport SdlRenderDevice::Impl::frameReport() const {
    // beginFrame resets these counts, so they cover one frame and not the device's whole life.
    GeometryPainter::Counts counts = _painter.counts();
    return {_frames.lastWasDirect(), counts.copiedQuads, counts.unblendedTriangles,
            _frames.lastBands()};
}

}  // namespace mv
