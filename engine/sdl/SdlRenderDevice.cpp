/*
 * Builds the render device in one of two ways and forwards its calls to the Impl. Both factories
 * fill a DeviceOutput step by step, each step needing the one before, and move it into the Impl
 * once complete. A failed step logs and returns null, and the handles filled so far end what was
 * opened. After that the device itself keeps no state but the Impl pointer, so behaviour changes
 * belong in the Impl.
 */
#include "sdl/SdlRenderDevice.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "sdl/FrameFormat.h"
#include "sdl/SdlError.h"
#include "sdl/SdlRenderDeviceImpl.h"
#include "sdl/WindowRenderer.h"
#include "system/Log.h"

namespace mv {
namespace {

const char* const kTag = kRenderDeviceTag;

/// Asks SDL for the application's GL context; it takes effect when the window and
/// its renderer's context are made, so this must come first.
void applyContextAttributes(const ContextAttributes& context) {
    // Multisampling takes two attributes: a count of 4 sets the buffers to 1 and the samples to 4,
    // while 0 sets both to 0.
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
            // A refused attribute is only a warning: the remaining ones are still set and the
            // window is still tried.
            Log::warn(kTag, sdlError("GL context attribute not taken"));
        }
    }
}

// Returns an owning raw pointer, null on failure, which the caller must put in a handle at once.
// Sizes below 1 are raised to 1. The high-DPI flag lets the output have more pixels than the
// window has screen units.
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
    DeviceOutput output;
    // The temporary's start is moved into `output`, leaving its flags 0, so its destructor does
    // not stop video again right away.
    output.video = SdlSubsystem(SDL_INIT_VIDEO);
    if (!output.video.started()) {
        Log::error(kTag, sdlError("cannot start SDL video"));
        return nullptr;
    }
    // Has to stay between starting video and opening the window, as SDL reads these attributes
    // when it creates the window and the context.
    applyContextAttributes(options.context);
    output.window.reset(openWindow(options));
    if (output.window == nullptr) {
        Log::error(kTag, sdlError("cannot open a window"));
        return nullptr;
    }
    // The renderer gets a borrowed window pointer; `output` goes on owning the window, which must
    // outlive the renderer.
    output.renderer = WindowRenderer::create(output.window.get(), options.renderer, options.probe);
    if (output.renderer == nullptr) {
        Log::error(kTag, sdlError("cannot make a renderer for the window"));
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it and the object is made with
    // `new` here, inside a member.
    return std::unique_ptr<SdlRenderDevice>(
        new SdlRenderDevice(std::make_unique<Impl>(std::move(output), options.modes)));
}

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::createHeadless(int width, int height,
                                                                 const FrameModes& modes) {
    // Unlike openWindow(), which raises small sizes to 1, a size that is not positive is refused
    // here, before anything is made.
    if (width <= 0 || height <= 0) {
        Log::error(kTag, "cannot render off-screen at " + std::to_string(width) + "x" +
                             std::to_string(height) + ": the size must be positive");
        return nullptr;
    }
    DeviceOutput output;
    output.surface.reset(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, kFrameFormat));
    if (output.surface == nullptr) {
        Log::error(kTag, sdlError("cannot make the off-screen surface"));
        return nullptr;
    }
    // The software renderer draws straight into the surface's memory without owning it, so the
    // surface has to end after it. The video and window holders stay empty on this path, which is
    // why it needs no display.
    output.renderer.reset(SDL_CreateSoftwareRenderer(output.surface.get()));
    if (output.renderer == nullptr) {
        Log::error(kTag, sdlError("cannot make the software renderer"));
        return nullptr;
    }
    return std::unique_ptr<SdlRenderDevice>(
        new SdlRenderDevice(std::make_unique<Impl>(std::move(output), modes)));
}

// ---- the device's face: each call is the Impl's ----

SdlRenderDevice::SdlRenderDevice(std::unique_ptr<Impl> impl) : _impl(std::move(impl)) {}

// Defined here because destroying the unique_ptr needs the complete Impl, which the public header
// only declares.
SdlRenderDevice::~SdlRenderDevice() = default;

TextureId SdlRenderDevice::loadTexture(const std::string& fullPath) {
    return _impl->loadTexture(fullPath);
}

TextureId SdlRenderDevice::createTexture(int width, int height, const uint8_t* rgba) {
    return _impl->createTexture(width, height, rgba);
}

TextureId SdlRenderDevice::renderText(const std::string& fontPath, float pointSize,
                                      const std::string& utf8, TextAlign align) {
    return _impl->renderText(fontPath, pointSize, utf8, align);
}

void SdlRenderDevice::releaseTexture(TextureId id) {
    _impl->releaseTexture(id);
}

Size SdlRenderDevice::textureSize(TextureId id) const {
    return _impl->textureSize(id);
}

void SdlRenderDevice::setNearestFilter(TextureId id, bool nearest) {
    _impl->setNearestFilter(id, nearest);
}

Size SdlRenderDevice::outputSize() const {
    return _impl->outputSize();
}

void SdlRenderDevice::beginFrame(Color4B clear) {
    _impl->beginFrame(clear);
}

void SdlRenderDevice::drawTriangles(TextureId texture, const std::vector<Vertex>& vertices,
                                    const std::vector<int>& indices) {
    _impl->drawTriangles(texture, vertices, indices);
}

void SdlRenderDevice::pushClip(const std::vector<Vec2>& triangles) {
    _impl->pushClip(triangles);
}

void SdlRenderDevice::popClip() {
    _impl->popClip();
}

void SdlRenderDevice::endFrame() {
    _impl->endFrame();
}

bool SdlRenderDevice::saveFrame(const std::string& pngPath) {
    return _impl->saveFrame(pngPath);
}

bool SdlRenderDevice::readPixel(int x, int y, Color4B& out) {
    return _impl->readPixel(x, y, out);
}

// Can be smaller than outputSize() on a high-DPI screen, for instance 1280 units across for 2560
// pixels, so the two are not interchangeable.
Size SdlRenderDevice::windowSize() const {
    return _impl->windowSize();
}

// Lends the pointer: the window still belongs to the device, so callers must not destroy it or use
// it after the device ends.
SDL_Window* SdlRenderDevice::window() const {
    return _impl->window();
}

bool SdlRenderDevice::setFullscreen(bool on) {
    return _impl->setFullscreen(on);
}

void SdlRenderDevice::resizeWindow(int width, int height) {
    _impl->resizeWindow(width, height);
}

bool SdlRenderDevice::isFullscreen() const {
    return _impl->isFullscreen();
}

bool SdlRenderDevice::isSoftware() const {
    return _impl->isSoftware();
}

// Returned by value, so the name stays usable after the device is gone.
std::string SdlRenderDevice::rendererName() const {
    return _impl->rendererName();
}

void SdlRenderDevice::setBanded(bool banded) {
    _impl->setBanded(banded);
}

void SdlRenderDevice::resetTextures() {
    _impl->resetTextures();
}

FrameReport SdlRenderDevice::frameReport() const {
    return _impl->frameReport();
}

}  // namespace mv
