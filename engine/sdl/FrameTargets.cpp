/*
 * Carries each frame from begin through record to present, switching between two textures. A
 * direct frame is recorded; with bands set it is also deferred, so nothing is drawn until present,
 * unless leaveDirect moves it into its texture first. After a direct frame the texture is stale,
 * and readLast replays the recording into it on demand. The flags _direct and _deferred steer each
 * step and are cleared when the frame ends.
 */
#include "sdl/FrameTargets.h"

#include <cstddef>
#include <utility>

#include "sdl/FrameBands.h"
#include "sdl/FrameFormat.h"
#include "sdl/GeometryPainter.h"
#include "sdl/SdlError.h"
#include "sdl/TargetTexture.h"
#include "sdl/WarnOnce.h"

namespace mv {

FrameTargets::FrameTargets(SDL_Renderer* renderer, WarnOnce& warn)
    : _renderer(renderer), _warn(warn) {}

bool FrameTargets::ensure(int width, int height) {
    // A missing texture counts as a mismatch, so another call at the same size tries again to make
    // it.
    if (_frames[0] != nullptr && _frames[1] != nullptr && width == _width && height == _height) {
        return false;
    }
    release();
    _width = width;
    _height = height;
    _frames[0] = makeTarget(_renderer, width, height, _warn);
    _frames[1] = makeTarget(_renderer, width, height, _warn);
    return true;
}

void FrameTargets::release() {
    for (TextureHandle& frame : _frames) {
        frame.reset();
    }
    _lastFinished = -1;
    _lastNeedsReplay = false;
}

bool FrameTargets::begin(Color4B clear, bool direct) {
    _drawing = -1;
    _direct = false;
    // Takes the texture that does not hold the last finished frame: after 0 comes 1, after 1 or
    // none (-1) comes 0. The last frame thus stays readable while this one is drawn.
    int next = _lastFinished == 0 ? 1 : 0;
    if (_frames[next] == nullptr) {
        return false;
    }
    _drawing = next;
    _direct = direct;
    _deferred = direct && _bands != nullptr;
    _oneThread = false;
    if (_direct) {
        _recording.start(clear);
    }
    if (_deferred) {
        return true;  // nothing reaches the renderer before present
    }
    SDL_SetRenderTarget(_renderer, _direct ? nullptr : _frames[_drawing].get());
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(_renderer);
    return true;
}

void FrameTargets::record(const GeometryPainter& painter, SDL_Texture* texture,
                          const std::vector<Vertex>& vertices, const std::vector<int>& indices) {
    if (_direct) {
        _recording.add(texture, vertices, indices);
        // One large copy settles it for the whole frame; later calls are then no longer examined.
        _oneThread = _oneThread ||
                     (_deferred && painter.hasLargeTurnedOrScaledCopy(texture, vertices, indices));
    }
}

void FrameTargets::leaveDirect(GeometryPainter& painter) {
    if (!_direct) {
        return;
    }
    // What is drawn so far is drawn again into the frame texture, the same
    // calls on the same renderer, so it comes out as if drawn there from the
    // start; the rest of the frame follows it there.
    SDL_SetRenderTarget(_renderer, _frames[_drawing].get());
    _recording.replay(_renderer, painter);
    // With both flags down, record ignores further calls and present copies the texture to the
    // window.
    _direct = false;
    _deferred = false;
}

void FrameTargets::drawDeferred(GeometryPainter& painter) {
    SDL_Window* window = SDL_RenderGetWindow(_renderer);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    // These cases are expected, so they go to one thread without a warning; only a failure of the
    // bands themselves warns below.
    if (_oneThread || !_bands->drawsAll(_recording)) {
        // a large scaled copy, a picture too big to copy into the bands, or
        // one whose copies failed (told when they were made)
        painter.setCounts(_recording.replay(_renderer, painter));
        return;
    }
    if (surface != nullptr && _bands->draw(_recording, surface)) {
        painter.setCounts(_bands->lastCounts());
        _lastBands = _bands->count();
        return;
    }
    _warn("bands", "cannot draw the frame in bands; drawing it on one thread");
    // The bands may have drawn part of the surface before failing. The replay begins with a clear,
    // so nothing of that remains. The replay restores the painter's old counts, hence the explicit
    // setCounts.
    painter.setCounts(_recording.replay(_renderer, painter));
}

bool FrameTargets::present(GeometryPainter& painter, bool readBeforePresent,
                           std::vector<uint32_t>& pixels) {
    // The window must be the target before anything else here: the deferred replay, the read-back
    // and the final copy all act on the current target.
    SDL_SetRenderTarget(_renderer, nullptr);
    bool read = false;
    _lastBands = 1;
    if (_deferred) {
        drawDeferred(painter);
    }
    if (_direct) {
        // Reading has to come before SDL_RenderPresent, after which the back buffer's contents are
        // undefined.
        read = readBeforePresent && readBackBuffer(pixels);
        // Swapping keeps the calls for a later replay without copying them; the older recording is
        // emptied by the next direct frame's start.
        std::swap(_recording, _lastRecording);
    } else {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        SDL_RenderCopy(_renderer, _frames[_drawing].get(), nullptr, nullptr);
    }
    SDL_RenderPresent(_renderer);
    _lastFinished = _drawing;
    _lastWasDirect = _direct;
    _lastNeedsReplay = _direct;
    _drawing = -1;
    _direct = false;
    _deferred = false;
    return read;
}

bool FrameTargets::readBackBuffer(std::vector<uint32_t>& pixels) {
    pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height));
    SDL_Rect all{0, 0, _width, _height};
    // The pitch is in bytes, four per pixel: a frame 960 pixels wide has rows of 3840 bytes.
    if (SDL_RenderReadPixels(_renderer, &all, kFrameFormat, pixels.data(), _width * 4) != 0) {
        _warn("read", sdlError("cannot read the back buffer"));
        return false;
    }
    return true;
}

void FrameTargets::restoreLastFrame(GeometryPainter& painter) {
    if (!_lastNeedsReplay) {
        return;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    // This can run in the middle of another frame, since begin never picks the last finished
    // texture for drawing. The previous target is put back so that frame goes on where it was.
    SDL_SetRenderTarget(_renderer, _frames[_lastFinished].get());
    _lastRecording.replay(_renderer, painter);
    SDL_SetRenderTarget(_renderer, previous);
    // Further reads of the same frame now use the texture directly.
    _lastNeedsReplay = false;
}

bool FrameTargets::readLast(GeometryPainter& painter, std::vector<uint32_t>& pixels) {
    if (_lastFinished < 0 || _frames[_lastFinished] == nullptr) {
        return false;
    }
    restoreLastFrame(painter);
    pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height));
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, _frames[_lastFinished].get());
    int result = SDL_RenderReadPixels(_renderer, nullptr, kFrameFormat, pixels.data(), _width * 4);
    // Restored before the result is checked, so a failed read does not leave later drawing aimed
    // at the old frame. On failure the buffer has been resized but its contents are not the frame.
    SDL_SetRenderTarget(_renderer, previous);
    if (result != 0) {
        _warn("read", sdlError("cannot read the frame back"));
        return false;
    }
    return true;
}

}  // namespace mv
