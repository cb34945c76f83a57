#include "sdl/SdlRenderDevice.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>
#include <type_traits>
#include <utility>

#include "sdl/ClipMask.h"
#include "sdl/QuadCopy.h"
#include "sdl/WindowRenderer.h"
#include "system/FileUtils.h"
#include "system/ImageHeader.h"
#include "system/Log.h"

namespace mv {
namespace {

const char* const kTag = "SdlRenderDevice";
constexpr Uint32 kFrameFormat = SDL_PIXELFORMAT_ARGB8888;
constexpr int kImageFormats = IMG_INIT_PNG | IMG_INIT_JPG;

// drawTriangles hands the core's vertices to SDL without copying them.
static_assert(sizeof(Vec2) == 2 * sizeof(float));
static_assert(sizeof(Color4B) == sizeof(SDL_Color));
static_assert(std::is_standard_layout_v<Vertex>);

std::string sdlError(const std::string& what) {
    return what + ": " + SDL_GetError();
}

Color4B unpackArgb(uint32_t p) {
    return {static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
            static_cast<uint8_t>(p >> 24)};
}

/// Pixel rectangle covering every point, clamped to the target.
SDL_Rect boundsOf(const std::vector<Vec2>& points, int width, int height) {
    if (points.empty()) {
        return {0, 0, 0, 0};
    }
    float minX = points[0].x, maxX = points[0].x, minY = points[0].y, maxY = points[0].y;
    for (const Vec2& p : points) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int x0 = std::clamp(static_cast<int>(std::floor(minX)), 0, width);
    int y0 = std::clamp(static_cast<int>(std::floor(minY)), 0, height);
    int x1 = std::clamp(static_cast<int>(std::ceil(maxX)), 0, width);
    int y1 = std::clamp(static_cast<int>(std::ceil(maxY)), 0, height);
    return {x0, y0, x1 - x0, y1 - y0};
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
            return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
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
    SDL_Renderer* renderer = WindowRenderer::create(window, options.renderer);
    if (renderer == nullptr) {
        Log::error(kTag, sdlError("cannot make a renderer for the window"));
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(window, renderer, nullptr));
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::createHeadless(int width, int height) {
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
    return std::unique_ptr<SdlRenderDevice>(new SdlRenderDevice(nullptr, renderer, surface));
}

SdlRenderDevice::SdlRenderDevice(SDL_Window* window, SDL_Renderer* renderer, SDL_Surface* surface)
    : window_(window), renderer_(renderer), surface_(surface) {
    if ((IMG_Init(kImageFormats) & kImageFormats) != kImageFormats) {
        Log::warn(kTag, std::string("PNG or JPEG decoding is missing: ") + IMG_GetError());
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    software_ =
        SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderDevice::~SdlRenderDevice() {
    for (auto& [id, entry] : textures_) {
        SDL_DestroyTexture(entry.texture);
    }
    releaseTargets();
    destroyRetired(true);
    SDL_DestroyRenderer(renderer_);
    if (surface_ != nullptr) {
        SDL_FreeSurface(surface_);
    }
    if (window_ != nullptr) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

std::string SdlRenderDevice::rendererName() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
}

// ---- textures ----

TextureId SdlRenderDevice::addTexture(SDL_Texture* texture, Size size) {
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // The software renderer's triangles always sample the nearest texel; its
    // copies then must too, or the two paths would not look alike.
    SDL_SetTextureScaleMode(texture, software_ ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    TextureId id = nextTexture_++;
    textures_[id] = {texture, size};
    return id;
}

SDL_Texture* SdlRenderDevice::textureFromSurface(SDL_Surface* surface) {
    if (!software_) {
        return SDL_CreateTextureFromSurface(renderer_, surface);
    }
    SDL_Surface* wide = paddedCopy(surface);
    if (wide == nullptr) {
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, wide);
    SDL_FreeSurface(wide);
    return texture;
}

TextureId SdlRenderDevice::addSurface(SDL_Surface* surface, Size size) {
    SDL_Texture* texture = textureFromSurface(surface);
    if (texture == nullptr) {
        warnOnce("texture", sdlError("cannot make a texture"));
        return 0;
    }
    return addTexture(texture, size);
}

SDL_Texture* SdlRenderDevice::findTexture(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second.texture;
}

TextureId SdlRenderDevice::loadTexture(const std::string& fullPath) {
    // The declared size is checked before anything is decoded: a header may
    // ask for gigabytes.
    std::string fault;
    const std::optional<std::string> bytes = FileUtils::readFile(fullPath, &fault);
    if (!bytes || !ImageHeader::check(*bytes, fullPath, fault)) {
        warnOnce("image:" + fullPath, "cannot load image " + fault);
        return 0;
    }
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    SDL_Surface* surface = source == nullptr ? nullptr : IMG_Load_RW(source, 1);
    if (surface == nullptr) {
        warnOnce("image:" + fullPath,
                 "cannot load image " + fullPath + ": " + std::string(IMG_GetError()));
        return 0;
    }
    TextureId id =
        addSurface(surface, Size(static_cast<float>(surface->w), static_cast<float>(surface->h)));
    SDL_FreeSurface(surface);
    return id;
}

TextureId SdlRenderDevice::createTexture(int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || rgba == nullptr) {
        warnOnce("pixels", "cannot make a texture of " + std::to_string(width) + "x" +
                               std::to_string(height) + " pixels: no pixels given");
        return 0;
    }
    // SDL only reads the pixels here; the surface never writes through the pointer.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) {
        warnOnce("pixels", sdlError("cannot wrap texture pixels"));
        return 0;
    }
    TextureId id = addSurface(surface, Size(static_cast<float>(width), static_cast<float>(height)));
    SDL_FreeSurface(surface);
    return id;
}

TextureId SdlRenderDevice::renderText(const std::string& fontPath, float pointSize,
                                      const std::string& utf8, TextAlign align) {
    TextRenderer::Result text = text_.render(fontPath, pointSize, utf8, align);
    if (!text.surface) {
        return 0;
    }
    return addSurface(text.surface.get(), text.size);
}

void SdlRenderDevice::releaseTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) {
        return;
    }
    if (window_ != nullptr) {
        // A recording of this or the last frame may still draw it.
        retired_.push_back({it->second.texture, frameCount_});
    } else {
        SDL_DestroyTexture(it->second.texture);
    }
    textures_.erase(it);
}

void SdlRenderDevice::destroyRetired(bool all) {
    // Textures released before the frame that just ended began are in no recording.
    auto unused = [&](const RetiredTexture& r) { return all || r.frame < frameCount_; };
    for (const RetiredTexture& r : retired_) {
        if (unused(r)) {
            SDL_DestroyTexture(r.texture);
        }
    }
    retired_.erase(std::remove_if(retired_.begin(), retired_.end(), unused), retired_.end());
}

Size SdlRenderDevice::textureSize(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? Size() : it->second.size;
}

void SdlRenderDevice::setNearestFilter(TextureId id, bool nearest) {
    if (software_) {
        return;  // always nearest, see addTexture
    }
    if (SDL_Texture* texture = findTexture(id)) {
        SDL_SetTextureScaleMode(texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    }
}

// ---- frame targets ----

Size SdlRenderDevice::outputSize() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlRenderDevice::setFullscreen(bool on) {
    if (window_ == nullptr) {
        return false;
    }
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::warn(kTag, sdlError(on ? "cannot go full screen" : "cannot leave full screen"));
        return false;
    }
    return true;
}

void SdlRenderDevice::resizeWindow(int width, int height) {
    if (window_ != nullptr && width > 0 && height > 0) {
        SDL_SetWindowSize(window_, width, height);
    }
}

bool SdlRenderDevice::isFullscreen() const {
    return window_ != nullptr && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

Size SdlRenderDevice::windowSize() const {
    if (window_ == nullptr) {
        return outputSize();
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

SDL_Texture* SdlRenderDevice::makeTargetTexture(int width, int height) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer_, kFrameFormat, SDL_TEXTUREACCESS_TARGET, width, height);
    if (texture == nullptr) {
        warnOnce("target", sdlError("cannot make a render target"));
        return nullptr;
    }
    // Targets are only ever copied pixel for pixel.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
    return texture;
}

void SdlRenderDevice::releaseTargets() {
    for (SDL_Texture*& frame : frames_) {
        if (frame != nullptr) {
            SDL_DestroyTexture(frame);
        }
        frame = nullptr;
    }
    for (SDL_Texture* layer : layerPool_) {
        if (layer != nullptr) {
            SDL_DestroyTexture(layer);
        }
    }
    layerPool_.clear();
    lastFinished_ = -1;
    lastNeedsReplay_ = false;
    lastPixelsValid_ = false;
}

void SdlRenderDevice::ensureTargets() {
    SDL_SetRenderTarget(renderer_, nullptr);
    Size size = outputSize();
    int w = std::max(1, static_cast<int>(size.width));
    int h = std::max(1, static_cast<int>(size.height));
    if (frames_[0] != nullptr && frames_[1] != nullptr && w == targetWidth_ && h == targetHeight_) {
        return;
    }
    releaseTargets();
    targetWidth_ = w;
    targetHeight_ = h;
    frames_[0] = makeTargetTexture(w, h);
    frames_[1] = makeTargetTexture(w, h);
}

SDL_Texture* SdlRenderDevice::currentTarget() const {
    return clips_.empty() ? frames_[drawing_] : clips_.back().texture;
}

// ---- drawing ----

namespace {
constexpr float kSoftwareQuadNudge = 1.0f / 512.0f;
// Larger triangles crash the software rasteriser of the SDL we build on.
constexpr float kMaxSoftwareTriangle = 256.0f;

Vertex midpoint(const Vertex& a, const Vertex& b) {
    auto mix = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
    return {(a.position + b.position) * 0.5f,
            {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
             mix(a.color.a, b.color.a)},
            (a.uv + b.uv) * 0.5f};
}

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
std::vector<Vertex> SdlRenderDevice::softwareSafeTriangles(const std::vector<Vertex>& vertices,
                                                           const std::vector<int>& indices) {
    std::vector<Vertex> out;
    size_t count = indices.empty() ? vertices.size() : indices.size();
    out.reserve(count);
    auto at = [&](size_t i) -> const Vertex& {
        return indices.empty() ? vertices[i] : vertices[static_cast<size_t>(indices[i])];
    };
    for (size_t i = 0; i + 2 < count; i += 3)
        splitInto(out, at(i), at(i + 1), at(i + 2));
    for (size_t i = 0; i < out.size(); ++i)
        out[i].position.x += kSoftwareQuadNudge * static_cast<float>(i % 3);
    return out;
}

namespace {
// SDL scales and turns copies through temporary surfaces of the destination's
// size; quads larger than this many target areas keep the triangle path.
constexpr float kMaxCopyAreas = 4.0f;
}  // namespace

bool SdlRenderDevice::mayDrawDirect() const {
    // On the software renderer too: its window surface has no alpha, but
    // every blend writes the same colour into it as into a frame texture.
    return window_ != nullptr && !keepFrames_;
}

void SdlRenderDevice::beginFrame(Color4B clear) {
    clips_.clear();
    drawing_ = -1;
    direct_ = false;
    copiedQuads_ = 0;
    ++frameCount_;
    ensureTargets();
    int next = lastFinished_ == 0 ? 1 : 0;
    if (frames_[next] == nullptr) {
        return;
    }
    drawing_ = next;
    direct_ = mayDrawDirect();
    if (direct_) {
        recording_.clear = clear;
        recording_.calls.clear();
        recording_.vertices.clear();
        recording_.indices.clear();
    }
    SDL_SetRenderTarget(renderer_, direct_ ? nullptr : frames_[drawing_]);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderDevice::drawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                                    const std::vector<int>& indices) {
    if (drawing_ < 0 || vertices.empty()) {
        return;
    }
    SDL_Texture* sdlTexture = nullptr;
    if (texture != 0) {
        sdlTexture = findTexture(texture);
        if (sdlTexture == nullptr) {
            warnOnce("unknown texture", "cannot draw texture " + std::to_string(texture) +
                                            ": no such texture, drawing skipped");
            return;
        }
    }
    if (sdlTexture != nullptr && !uvInRange(vertices)) {
        // SDL refuses the whole call for one coordinate outside 0..1.
        warnOnce("uv", "texture coordinates outside 0..1 were clamped");
        std::vector<Vertex> clamped = vertices;
        for (Vertex& v : clamped) {
            v.uv = {std::clamp(v.uv.x, 0.0f, 1.0f), std::clamp(v.uv.y, 0.0f, 1.0f)};
        }
        drawTriangles(texture, clamped, indices);
        return;
    }
    if (direct_) {
        record(sdlTexture, vertices, indices);
    }
    drawResolved(sdlTexture, vertices, indices);
}

void SdlRenderDevice::drawResolved(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                                   const std::vector<int>& indices) {
    if (software_) {
        drawSoftware(texture, vertices, indices);
    } else {
        renderGeometry(texture, vertices, indices);
    }
}

void SdlRenderDevice::record(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                             const std::vector<int>& indices) {
    recording_.calls.push_back({texture, recording_.vertices.size(), vertices.size(),
                                recording_.indices.size(), indices.size()});
    recording_.vertices.insert(recording_.vertices.end(), vertices.begin(), vertices.end());
    recording_.indices.insert(recording_.indices.end(), indices.begin(), indices.end());
}

void SdlRenderDevice::replay(const Recording& recording) {
    int copied = copiedQuads_;  // the calls were counted when first drawn
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, recording.clear.r, recording.clear.g, recording.clear.b,
                           recording.clear.a);
    SDL_RenderClear(renderer_);
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    for (const DrawCall& call : recording.calls) {
        auto v = recording.vertices.begin() + static_cast<std::ptrdiff_t>(call.firstVertex);
        auto i = recording.indices.begin() + static_cast<std::ptrdiff_t>(call.firstIndex);
        vertices.assign(v, v + static_cast<std::ptrdiff_t>(call.vertexCount));
        indices.assign(i, i + static_cast<std::ptrdiff_t>(call.indexCount));
        drawResolved(call.texture, vertices, indices);
    }
    copiedQuads_ = copied;
}

void SdlRenderDevice::leaveDirect() {
    // What is drawn so far is drawn again into the frame texture, the same
    // calls on the same renderer, so it comes out as if drawn there from the
    // start; the rest of the frame follows it there.
    SDL_SetRenderTarget(renderer_, frames_[drawing_]);
    replay(recording_);
    direct_ = false;
}

void SdlRenderDevice::restoreLastFrame() {
    if (!lastNeedsReplay_) {
        return;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frames_[lastFinished_]);
    replay(lastRecording_);
    SDL_SetRenderTarget(renderer_, previous);
    lastNeedsReplay_ = false;
}

// Walks the indices six at a time: each single-colour textured rectangle
// becomes a copy, everything else collects, in order, for the triangle path.
void SdlRenderDevice::drawSoftware(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                                   const std::vector<int>& indices) {
    int texelsW = 0, texelsH = 0;
    bool copies = softwareCopies_ && !indices.empty() &&
                  (texture == nullptr ||
                   SDL_QueryTexture(texture, nullptr, nullptr, &texelsW, &texelsH) == 0);
    if (!copies) {
        renderGeometry(texture, softwareSafeTriangles(vertices, indices), {});
        return;
    }
    // The textures carry one padding column and row (see paddedCopy).
    --texelsW;
    --texelsH;
    std::vector<int> rest;
    auto flushRest = [&] {
        if (!rest.empty()) {
            renderGeometry(texture, softwareSafeTriangles(vertices, rest), {});
            rest.clear();
        }
    };
    size_t i = 0;
    for (; i + 5 < indices.size(); i += 3) {
        if (copyQuad(texture, texelsW, texelsH, vertices, &indices[i], flushRest)) {
            i += 3;
        } else {
            rest.insert(rest.end(), &indices[i], &indices[i] + 3);
        }
    }
    rest.insert(rest.end(), indices.begin() + static_cast<std::ptrdiff_t>(i), indices.end());
    flushRest();
}

bool SdlRenderDevice::copyQuad(SDL_Texture* texture, int texelsW, int texelsH,
                               const std::vector<Vertex>& vertices, const int* six,
                               const std::function<void()>& before) {
    const Vertex* c[4];
    if (!QuadCopy::corners(vertices, six, c)) {
        return false;
    }
    if (texture == nullptr) {
        return fillQuad(c, before);
    }
    QuadCopy copy;
    Vec2 texels(static_cast<float>(texelsW), static_cast<float>(texelsH));
    float maxArea =
        kMaxCopyAreas * static_cast<float>(targetWidth_) * static_cast<float>(targetHeight_);
    if (!QuadCopy::fromRectangle(c, texels, copy) ||
        copy.destination.w * copy.destination.h > maxArea) {
        return false;
    }
    before();
    Color4B m = copy.color;
    SDL_SetTextureColorMod(texture, m.r, m.g, m.b);
    SDL_SetTextureAlphaMod(texture, m.a);
    int result = copy.angle == 0.0 && copy.flip == SDL_FLIP_NONE
                     ? SDL_RenderCopyF(renderer_, texture, &copy.source, &copy.destination)
                     : SDL_RenderCopyExF(renderer_, texture, &copy.source, &copy.destination,
                                         copy.angle, &copy.centre, copy.flip);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    if (result != 0) {
        warnOnce("copy", sdlError("cannot copy a textured quad"));
    }
    ++copiedQuads_;
    return true;
}

bool SdlRenderDevice::fillQuad(const Vertex* const* c, const std::function<void()>& before) {
    SDL_Rect rect;
    if (!QuadCopy::fillRect(c, rect)) {
        return false;
    }
    before();
    Color4B m = c[0]->color;
    SDL_SetRenderDrawColor(renderer_, m.r, m.g, m.b, m.a);
    if (SDL_RenderFillRect(renderer_, &rect) != 0) {
        warnOnce("fill", sdlError("cannot fill a rectangle"));
    }
    ++copiedQuads_;
    return true;
}

void SdlRenderDevice::renderGeometry(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                                     const std::vector<int>& indices) {
    const auto* base = reinterpret_cast<const uint8_t*>(vertices.data());
    const auto* xy = reinterpret_cast<const float*>(base + offsetof(Vertex, position));
    const auto* color = reinterpret_cast<const SDL_Color*>(base + offsetof(Vertex, color));
    const auto* uv = reinterpret_cast<const float*>(base + offsetof(Vertex, uv));
    constexpr int stride = sizeof(Vertex);
    // Without indices SDL takes the vertices three by three.
    int result = SDL_RenderGeometryRaw(renderer_, texture, xy, stride, color, stride, uv, stride,
                                       static_cast<int>(vertices.size()),
                                       indices.empty() ? nullptr : indices.data(),
                                       static_cast<int>(indices.size()), sizeof(int));
    if (result != 0) {
        warnOnce("geometry", sdlError("cannot draw triangles"));
    }
}

void SdlRenderDevice::pushClip(const std::vector<Vec2>& triangles) {
    if (drawing_ < 0) {
        return;
    }
    if (direct_) {
        leaveDirect();  // clips work on the frame texture
    }
    size_t depth = clips_.size();
    if (layerPool_.size() <= depth) {
        layerPool_.resize(depth + 1, nullptr);
    }
    if (layerPool_[depth] == nullptr) {
        layerPool_[depth] = makeTargetTexture(targetWidth_, targetHeight_);
        if (layerPool_[depth] == nullptr) {
            return;
        }
    }
    // The layer starts as a copy of what lies below, so that drawing into it
    // blends exactly as it would on the real target; popClip then copies back
    // only the pixels inside the clip triangles.
    SDL_Texture* below = currentTarget();
    SDL_Texture* layer = layerPool_[depth];
    SDL_SetRenderTarget(renderer_, layer);
    SDL_Rect bounds = boundsOf(triangles, targetWidth_, targetHeight_);
    if (bounds.w > 0 && bounds.h > 0) {
        SDL_RenderCopy(renderer_, below, &bounds, &bounds);
    }
    clips_.push_back({layer, triangles});
}

void SdlRenderDevice::popClip() {
    if (clips_.empty()) {
        warnOnce("pop", "popClip without a matching pushClip, ignored");
        return;
    }
    ClipLayer layer = std::move(clips_.back());
    clips_.pop_back();
    SDL_Texture* below = currentTarget();
    SDL_SetRenderTarget(renderer_, below);
    if (software_) {
        compositeMasked(layer, below);
    } else {
        compositeLayer(layer);
    }
}

void SdlRenderDevice::compositeMasked(const ClipLayer& layer, SDL_Texture* below) {
    // The software renderer's texture sampling can be a texel off, so the
    // covered pixels are picked on the CPU instead.
    SDL_Rect b = boundsOf(layer.triangles, targetWidth_, targetHeight_);
    if (b.w <= 0 || b.h <= 0) {
        return;
    }
    ClipMask mask(layer.triangles, b.x, b.y, b.w, b.h);
    std::vector<uint32_t> inside(static_cast<size_t>(b.w) * static_cast<size_t>(b.h));
    std::vector<uint32_t> merged(inside.size());
    SDL_SetRenderTarget(renderer_, layer.texture);
    bool read = SDL_RenderReadPixels(renderer_, &b, kFrameFormat, inside.data(), b.w * 4) == 0;
    SDL_SetRenderTarget(renderer_, below);
    read = read && SDL_RenderReadPixels(renderer_, &b, kFrameFormat, merged.data(), b.w * 4) == 0;
    if (!read) {
        warnOnce("clip", sdlError("cannot read a clipped layer"));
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
        warnOnce("clip", sdlError("cannot write a clipped layer"));
    }
}

void SdlRenderDevice::compositeLayer(const ClipLayer& layer) {
    float w = static_cast<float>(targetWidth_);
    float h = static_cast<float>(targetHeight_);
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
    if (SDL_RenderGeometry(renderer_, layer.texture, vertices.data(),
                           static_cast<int>(vertices.size()), nullptr, 0) != 0) {
        warnOnce("clip", sdlError("cannot draw a clipped layer"));
    }
}

void SdlRenderDevice::endFrame() {
    if (drawing_ < 0) {
        return;
    }
    if (!clips_.empty()) {
        warnOnce("unbalanced", "frame ended with open clips; closing them");
        while (!clips_.empty()) {
            popClip();
        }
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    lastPixelsValid_ = false;
    if (direct_) {
        lastPixelsValid_ = readBeforePresent_ && readBackBuffer();
        std::swap(recording_, lastRecording_);
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, frames_[drawing_], nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
    lastFinished_ = drawing_;
    lastFrameWasDirect_ = direct_;
    lastNeedsReplay_ = direct_;
    drawing_ = -1;
    direct_ = false;
    destroyRetired(false);
}

bool SdlRenderDevice::readBackBuffer() {
    lastPixels_.resize(static_cast<size_t>(targetWidth_) * static_cast<size_t>(targetHeight_));
    SDL_Rect all{0, 0, targetWidth_, targetHeight_};
    if (SDL_RenderReadPixels(renderer_, &all, kFrameFormat, lastPixels_.data(), targetWidth_ * 4) !=
        0) {
        warnOnce("read", sdlError("cannot read the back buffer"));
        return false;
    }
    return true;
}

// ---- reading frames back ----

bool SdlRenderDevice::readFrame(std::vector<uint32_t>& pixels) {
    if (lastFinished_ < 0 || frames_[lastFinished_] == nullptr) {
        return false;
    }
    restoreLastFrame();
    pixels.resize(static_cast<size_t>(targetWidth_) * static_cast<size_t>(targetHeight_));
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frames_[lastFinished_]);
    int result =
        SDL_RenderReadPixels(renderer_, nullptr, kFrameFormat, pixels.data(), targetWidth_ * 4);
    SDL_SetRenderTarget(renderer_, previous);
    if (result != 0) {
        warnOnce("read", sdlError("cannot read the frame back"));
        return false;
    }
    return true;
}

bool SdlRenderDevice::readPixel(int x, int y, Color4B& out) {
    if (!lastPixelsValid_) {
        lastPixelsValid_ = readFrame(lastPixels_);
    }
    if (!lastPixelsValid_ || x < 0 || y < 0 || x >= targetWidth_ || y >= targetHeight_) {
        return false;
    }
    out = unpackArgb(lastPixels_[static_cast<size_t>(y) * targetWidth_ + x]);
    return true;
}

bool SdlRenderDevice::saveFrame(const std::string& pngPath) {
    if (!lastPixelsValid_) {
        lastPixelsValid_ = readFrame(lastPixels_);
    }
    if (!lastPixelsValid_) {
        Log::warn(kTag, "cannot save frame to " + pngPath + ": no finished frame");
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        lastPixels_.data(), targetWidth_, targetHeight_, 32, targetWidth_ * 4, kFrameFormat);
    if (surface == nullptr) {
        Log::warn(kTag, "cannot save frame to " + pngPath + ": " + SDL_GetError());
        return false;
    }
    bool saved = IMG_SavePNG(surface, pngPath.c_str()) == 0;
    if (!saved) {
        Log::warn(kTag, "cannot save frame to " + pngPath + ": " + IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return saved;
}

void SdlRenderDevice::warnOnce(const std::string& key, const std::string& message) {
    if (warned_.insert(key).second) {
        Log::warn(kTag, message);
    }
}

}  // namespace mv
