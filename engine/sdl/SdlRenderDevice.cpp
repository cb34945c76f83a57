#include "sdl/SdlRenderDevice.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstddef>
#include <utility>

#include "sdl/FrameFormat.h"
#include "sdl/SdlError.h"
#include "sdl/SdlFileStream.h"
#include "sdl/WindowRenderer.h"
#include "system/FileUtils.h"
#include "system/ImageHeader.h"
#include "system/Log.h"

namespace mv {
namespace {

const char* const kTag = "SdlRenderDevice";
constexpr int kImageFormats = IMG_INIT_PNG | IMG_INIT_JPG;

Color4B unpackArgb(uint32_t p) {
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
            static_cast<uint8_t>(p >> 24)};
}

/// SDL's software renderer maps texture coordinates 0..1 onto texels 0..w-1
/// instead of 0..w. With one extra column and row (copies of the last ones)
/// the texels of the original image land exactly where they belong.
SDL_Surface* paddedCopy(SDL_Surface* source) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(source, kFrameFormat, 0);
    if (argb == nullptr) {
        return nullptr;
    }
    int w = argb->w, h = argb->h;
    SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w + 1, h + 1, 32, kFrameFormat);
    if (out != nullptr) {
        auto row = [](SDL_Surface* s, int y) {
            // The pitch of a 32-bit surface is a whole number of pixels.
            return static_cast<uint32_t*>(s->pixels) + y * (s->pitch / 4);
        };
        for (int y = 0; y <= h; ++y) {
            const uint32_t* from = row(argb, std::min(y, h - 1));
            uint32_t* to = row(out, y);
            std::copy(from, from + w, to);
            to[w] = from[w - 1];
        }
    }
    SDL_FreeSurface(argb);
    return out;
}

bool isSoftwareRenderer(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

bool uvInRange(const std::vector<Vertex>& vertices) {
    return std::all_of(vertices.begin(), vertices.end(), [](const Vertex& v) {
        return v.uv.x >= 0.0f && v.uv.x <= 1.0f && v.uv.y >= 0.0f && v.uv.y <= 1.0f;
    });
}

/// Asks SDL for the application's GL context; it takes effect when the window and
/// its renderer's context are made, so this must come first.
void applyContextAttributes(const ContextAttributes& context) {
    const std::pair<SDL_GLattr, int> attributes[] = {
        {SDL_GL_RED_SIZE, context.red},
        {SDL_GL_GREEN_SIZE, context.green},
        {SDL_GL_BLUE_SIZE, context.blue},
        {SDL_GL_ALPHA_SIZE, context.alpha},
        {SDL_GL_DEPTH_SIZE, context.depth},
        {SDL_GL_STENCIL_SIZE, context.stencil},
        {SDL_GL_MULTISAMPLEBUFFERS, context.multisamplingCount > 0 ? 1 : 0},
        {SDL_GL_MULTISAMPLESAMPLES, context.multisamplingCount},
    };
    for (const auto& [attribute, value] : attributes) {
        if (SDL_GL_SetAttribute(attribute, value) != 0) {
            Log::warn(kTag, sdlError("GL context attribute not taken"));
        }
    }
}

}  // namespace

namespace {

SDL_Window* openWindow(const WindowOptions& options) {
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    if (options.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            std::max(options.width, 1), std::max(options.height, 1), flags);
}

}  // namespace

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::createWindow(const WindowOptions& options) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error(kTag, sdlError("cannot start SDL video"));
        return nullptr;
    }
    applyContextAttributes(options.context);
    SDL_Window* window = openWindow(options);
    if (window == nullptr) {
        Log::error(kTag, sdlError("cannot open a window"));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* renderer = WindowRenderer::create(window, options.renderer, options.probe);
    if (renderer == nullptr) {
        Log::error(kTag, sdlError("cannot make a renderer for the window"));
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(
        new SdlRenderDevice(window, renderer, nullptr, options.modes));
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::createHeadless(int width, int height,
                                                                 const FrameModes& modes) {
    if (width <= 0 || height <= 0) {
        Log::error(kTag, "cannot render off-screen at " + std::to_string(width) + "x" +
                             std::to_string(height) + ": the size must be positive");
        return nullptr;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFrameFormat);
    if (surface == nullptr) {
        Log::error(kTag, sdlError("cannot make the off-screen surface"));
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        Log::error(kTag, sdlError("cannot make the software renderer"));
        SDL_FreeSurface(surface);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(nullptr, renderer, surface, modes));
}

SdlRenderDevice::SdlRenderDevice(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface,
                                 const FrameModes& modes)
    : _window(window),
      _renderer(renderer),
      _surface(surface),
      _software(isSoftwareRenderer(renderer)),
      _warn(kTag),
      _painter(renderer, _software, modes.softwareCopies, modes.unblendOpaque, _warn),
      _clips(renderer, _software, _warn),
      _frames(renderer, _painter, _warn),
      _modes(modes) {
    if ((IMG_Init(kImageFormats) & kImageFormats) != kImageFormats) {
        Log::warn(kTag, std::string("PNG or JPEG decoding is missing: ") + IMG_GetError());
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    startBands();
}

void SdlRenderDevice::startBands() {
    if (_window == nullptr || !_software || _modes.softwareBands == 1) {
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
        _bands.reset();
        return;
    }
    _frames.useBands(_bands.get());
}

SdlRenderDevice::~SdlRenderDevice() {
    for (auto& [id, entry] : _textures) {
        destroyTexture(entry.texture);
    }
    _frames.release();
    _clips.resetLayers(0, 0);
    destroyRetired(true);
    _bands.reset();
    SDL_DestroyRenderer(_renderer);
    if (_surface != nullptr) {
        SDL_FreeSurface(_surface);
    }
    if (_window != nullptr) {
        SDL_DestroyWindow(_window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

std::string SdlRenderDevice::rendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(_renderer, &info) == 0 ? info.name : "";
}

// ---- textures ----

void SdlRenderDevice::setUpTexture(SDL_Texture* texture, bool nearest) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The software renderer's triangles always sample the nearest texel; its
    // copies then must too, or the two paths would not look alike.
    const bool nearestTexels = _software || nearest;
    SDL_SetTextureScaleMode(texture, nearestTexels ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
}

TextureId SdlRenderDevice::addTexture(SDL_Texture* texture, Size size) {
    setUpTexture(texture, false);
    TextureId id = _nextTexture++;
    _textures[id] = {texture, size, {}};
    return id;
}

void SdlRenderDevice::destroyTexture(SDL_Texture* texture) {
    _painter.forget(texture);
    if (_bands) {
        _bands->forget(texture);
    }
    SDL_DestroyTexture(texture);
}

void SdlRenderDevice::learnOpacity(SDL_Texture* texture, SDL_Surface* surface) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, kFrameFormat, 0);
    if (argb == nullptr) {
        return;  // it is drawn blended, as any texture of unknown opacity
    }
    _painter.setOpacity(
        texture, TextureOpacity::fromArgb(static_cast<const uint32_t*>(argb->pixels), argb->w,
                                          argb->h, argb->pitch));
    SDL_FreeSurface(argb);
}

SDL_Texture* SdlRenderDevice::textureFromSurface(SDL_Surface* surface) {
    if (!_software) {
        SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, surface);
        if (texture != nullptr && _modes.unblendOpaque) {
            learnOpacity(texture, surface);
        }
        return texture;
    }
    SDL_Surface* wide = paddedCopy(surface);
    if (wide == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(_renderer, wide);
    if (texture != nullptr && _bands) {
        _bands->mirror(texture, wide);
    }
    SDL_FreeSurface(wide);
    return texture;
}

TextureId SdlRenderDevice::addSurface(SDL_Surface* surface, Size size) {
    SDL_Texture* texture = textureFromSurface(surface);
    if (texture == nullptr) {
        _warn("texture", sdlError("cannot make a texture"));
        return 0;
    }
    return addTexture(texture, size);
}

SDL_Texture* SdlRenderDevice::findTexture(TextureId id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? nullptr : it->second.texture;
}

SDL_Surface* SdlRenderDevice::loadSurface(const std::string& fullPath) {
    // The declared size is checked before anything is decoded: a header may
    // ask for gigabytes.
    std::string fault;
    const std::optional<std::string> bytes = FileUtils::readFile(fullPath, &fault);
    if (!bytes || !ImageHeader::check(*bytes, fullPath, fault)) {
        _warn("image:" + fullPath, "cannot load image " + fault);
        return nullptr;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* surface = source == nullptr ? nullptr : IMG_Load_RW(source, 1);
    if (surface == nullptr) {
        _warn("image:" + fullPath,
              "cannot load image " + fullPath + ": " + std::string(IMG_GetError()));
    }
    return surface;
}

SDL_Surface* SdlRenderDevice::surfaceOf(const TextureSource& source) {
    switch (source.kind) {
        case TextureSource::Kind::File:
            return loadSurface(source.path);
        case TextureSource::Kind::Pixels:
            // SDL only reads the pixels; the surface never writes through the pointer.
            return SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(source.pixels.data()),
                                                      source.width, source.height, 32,
                                                      source.width * 4, SDL_PIXELFORMAT_RGBA32);
        case TextureSource::Kind::Text:
            return _text.render(source.path, source.pointSize, source.text, source.align)
                .surface.release();
    }
    return nullptr;
}

TextureId SdlRenderDevice::loadTexture(const std::string& fullPath) {
    SDL_Surface* surface = loadSurface(fullPath);
    if (surface == nullptr) {
        return 0;
    }
    TextureId id =
        addSurface(surface, Size(static_cast<float>(surface->w), static_cast<float>(surface->h)));
    SDL_FreeSurface(surface);
    if (id != 0) {
        _textures[id].source.path = fullPath;
    }
    return id;
}

TextureId SdlRenderDevice::createTexture(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || rgba == nullptr) {
        _warn("pixels", "cannot make a texture of " + std::to_string(width) + "x" +
                            std::to_string(height) + " pixels: no pixels given");
        return 0;
    }
    TextureSource source;
    source.kind = TextureSource::Kind::Pixels;
    source.pixels.assign(rgba, rgba + static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    source.width = width;
    source.height = height;
    SDL_Surface* surface = surfaceOf(source);
    if (surface == nullptr) {
        _warn("pixels", sdlError("cannot wrap texture pixels"));
        return 0;
    }
    TextureId id = addSurface(surface, Size(static_cast<float>(width), static_cast<float>(height)));
    SDL_FreeSurface(surface);
    if (id != 0) {
        _textures[id].source = std::move(source);
    }
    return id;
}

TextureId SdlRenderDevice::renderText(const std::string& fontPath, float pointSize,
                                      const std::string& utf8, TextAlign align) {
    TextRenderer::Result text = _text.render(fontPath, pointSize, utf8, align);
    if (!text.surface) {
        return 0;
    }
    TextureId id = addSurface(text.surface.get(), text.size);
    if (id != 0) {
        TextureSource& source = _textures[id].source;
        source.kind = TextureSource::Kind::Text;
        source.path = fontPath;
        source.pointSize = pointSize;
        source.text = utf8;
        source.align = align;
    }
    return id;
}

void SdlRenderDevice::resetTextures() {
    SDL_SetRenderTarget(_renderer, nullptr);
    destroyRetired(true);
    for (auto& [id, entry] : _textures) {
        destroyTexture(entry.texture);
        SDL_Surface* surface = surfaceOf(entry.source);
        entry.texture = surface == nullptr ? nullptr : textureFromSurface(surface);
        if (surface != nullptr) {
            SDL_FreeSurface(surface);
        }
        if (entry.texture == nullptr) {
            _warn("reset", sdlError("cannot make a texture again after the reset"));
            continue;
        }
        setUpTexture(entry.texture, entry.source.nearest);
    }
    // Made again at the next frame's size.
    _frames.release();
    _clips.resetLayers(0, 0);
    _lastPixelsValid = false;
}

void SdlRenderDevice::releaseTexture(TextureId id) {
    auto it = _textures.find(id);
    if (it == _textures.end()) {
        return;
    }
    if (_window != nullptr) {
        // A recording of this or the last frame may still draw it.
        _retired.push_back({it->second.texture, _frameCount});
    } else {
        destroyTexture(it->second.texture);
    }
    _textures.erase(it);
}

void SdlRenderDevice::destroyRetired(bool all) {
    // Textures released before the frame that just ended began are in no recording.
    auto unused = [&](const RetiredTexture& r) { return all || r.frame < _frameCount; };
    for (const RetiredTexture& r : _retired) {
        if (unused(r)) {
            destroyTexture(r.texture);
        }
    }
    _retired.erase(std::remove_if(_retired.begin(), _retired.end(), unused), _retired.end());
}

Size SdlRenderDevice::textureSize(TextureId id) const {
    auto it = _textures.find(id);
    return it == _textures.end() ? Size() : it->second.size;
}

void SdlRenderDevice::setNearestFilter(TextureId id, bool nearest) {
    if (_software) {
        return;  // always nearest, see addTexture
    }
    auto it = _textures.find(id);
    if (it != _textures.end() && it->second.texture != nullptr) {
        it->second.source.nearest = nearest;
        SDL_SetTextureScaleMode(it->second.texture,
                                nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
}

// ---- frame targets ----

Size SdlRenderDevice::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(_renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlRenderDevice::setFullscreen(bool on) {
    if (_window == nullptr) {
        return false;
    }
    if (SDL_SetWindowFullscreen(_window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warn(kTag, sdlError(on ? "cannot go full screen" : "cannot leave full screen"));
        return false;
    }
    return true;
}

void SdlRenderDevice::resizeWindow(int width, int height) {
    if (_window != nullptr && width > 0 && height > 0) {
        SDL_SetWindowSize(_window, width, height);
    }
}

bool SdlRenderDevice::isFullscreen() const {
    return _window != nullptr && (SDL_GetWindowFlags(_window) & SDL_WINDOW_FULLSCREEN) != 0;
}

Size SdlRenderDevice::windowSize() const {
    if (_window == nullptr) {
        return outputSize();
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

void SdlRenderDevice::ensureTargets() {
    SDL_SetRenderTarget(_renderer, nullptr);
    Size size = outputSize();
    int w = std::max(1, static_cast<int>(size.width));
    int h = std::max(1, static_cast<int>(size.height));
    if (_frames.ensure(w, h)) {
        _clips.resetLayers(w, h);
        _painter.setTargetSize(w, h);
        _lastPixelsValid = false;
    }
}

// ---- drawing ----

bool SdlRenderDevice::mayDrawDirect() const {
    // On the software renderer too: its window surface has no alpha, but
    // every blend writes the same colour into it as into a frame texture.
    return _window != nullptr && !_modes.keepFrames;
}

void SdlRenderDevice::beginFrame(Color4B clear) {
    _clips.clear();
    _painter.setCounts({});
    ++_frameCount;
    ensureTargets();
    _frames.begin(clear, mayDrawDirect());
}

void SdlRenderDevice::drawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                                    const std::vector<int>& indices) {
    if (!_frames.drawing() || vertices.empty()) {
        return;
    }
    SDL_Texture* sdlTexture = nullptr;
    if (texture != 0) {
        sdlTexture = findTexture(texture);
        if (sdlTexture == nullptr) {
            _warn("unknown texture", "cannot draw texture " + std::to_string(texture) +
                                         ": no such texture, drawing skipped");
            return;
        }
    }
    if (sdlTexture != nullptr && !uvInRange(vertices)) {
        // SDL refuses the whole call for one coordinate outside 0..1.
        _warn("uv", "texture coordinates outside 0..1 were clamped");
        std::vector<Vertex> clamped = vertices;
        for (Vertex& v : clamped) {
            v.uv = {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)};
        }
        drawTriangles(texture, clamped, indices);
        return;
    }
    _frames.record(sdlTexture, vertices, indices);
    if (!_frames.deferred()) {
        _painter.draw(sdlTexture, vertices, indices);
    }
}

void SdlRenderDevice::pushClip(const std::vector<Vec2>& triangles) {
    if (!_frames.drawing()) {
        return;
    }
    _frames.leaveDirect();  // clips work on the frame texture
    _clips.push(triangles, _frames.frame());
}

void SdlRenderDevice::popClip() {
    _clips.pop(_frames.frame());
}

void SdlRenderDevice::endFrame() {
    if (!_frames.drawing()) {
        return;
    }
    if (!_clips.empty()) {
        _warn("unbalanced", "frame ended with open clips; closing them");
        while (!_clips.empty()) {
            popClip();
        }
    }
    _lastPixelsValid = _frames.present(_modes.readBeforePresent, _lastPixels);
    destroyRetired(false);
}

// ---- reading frames back ----

bool SdlRenderDevice::readPixel(int x, int y, Color4B& out) {
    if (!_lastPixelsValid) {
        _lastPixelsValid = _frames.readLast(_lastPixels);
    }
    if (!_lastPixelsValid || x < 0 || y < 0 || x >= _frames.width() || y >= _frames.height()) {
        return false;
    }
    out = unpackArgb(_lastPixels[static_cast<size_t>(y) * _frames.width() + x]);
    return true;
}

bool SdlRenderDevice::saveFrame(const std::string& pngPath) {
    if (!_lastPixelsValid) {
        _lastPixelsValid = _frames.readLast(_lastPixels);
    }
    if (!_lastPixelsValid) {
        Log::warn(kTag, "cannot save frame to " + pngPath + ": no finished frame");
        return false;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(_lastPixels.data(), _frames.width(), _frames.height(),
                                           32, _frames.width() * 4, kFrameFormat);
    if (surface == nullptr) {
        Log::warn(kTag, "cannot save frame to " + pngPath + ": " + SDL_GetError());
        return false;
    }
    std::string fault;
    SDL_RWops* target = SdlFileStream::open(pngPath, RegularFile::Access::Write, fault);
    const bool saved = target != nullptr && IMG_SavePNG_RW(surface, target, 1) == 0;
    if (!saved) {
        Log::warn(kTag, "cannot save frame: " +
                            (target == nullptr ? fault : pngPath + ": " + IMG_GetError()));
    }
    SDL_FreeSurface(surface);
    return saved;
}

}  // namespace mv
