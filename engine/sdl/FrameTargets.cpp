#include "sdl/FrameTargets.h"
#include "sdl/FrameFormat.h"
#include "sdl/SdlError.h"
#include "sdl/TargetTexture.h"

#include <cstddef>
#include <utility>

namespace mv {

FrameTargets::FrameTargets(SDL_Renderer* renderer, GeometryPainter& painter, WarnOnce& warn)
    : _renderer(renderer), _painter(painter), _warn(warn) {}

bool FrameTargets::ensure(int width, int height) {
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
    for (SDL_Texture*& frame : _frames) {
        if (frame != nullptr) {
            SDL_DestroyTexture(frame);
        }
        frame = nullptr;
    }
    _lastFinished = -1;
    _lastNeedsReplay = false;
}

bool FrameTargets::begin(Color4B clear, bool direct) {
    _drawing = -1;
    _direct = false;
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
    SDL_SetRenderTarget(_renderer, _direct ? nullptr : _frames[_drawing]);
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(_renderer);
    return true;
}

void FrameTargets::record(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                          const std::vector<int>& indices) {
    if (_direct) {
        _recording.add(texture, vertices, indices);
        _oneThread = _oneThread ||
                     (_deferred && _painter.hasLargeTurnedOrScaledCopy(texture, vertices, indices));
    }
}

void FrameTargets::leaveDirect() {
    if (!_direct) {
        return;
    }
    // What is drawn so far is drawn again into the frame texture, the same
    // calls on the same renderer, so it comes out as if drawn there from the
    // start; the rest of the frame follows it there.
    SDL_SetRenderTarget(_renderer, _frames[_drawing]);
    _recording.replay(_renderer, _painter);
    _direct = false;
    _deferred = false;
}

void FrameTargets::drawDeferred() {
    SDL_Window* window = SDL_RenderGetWindow(_renderer);
    SDL_Surface* surface = window != nullptr ? SDL_GetWindowSurface(window) : nullptr;
    if (_oneThread || !_bands->drawsAll(_recording)) {
        // a large scaled copy, a picture too big to copy into the bands, or
        // one whose copies failed (told when they were made)
        _painter.setCounts(_recording.replay(_renderer, _painter));
        return;
    }
    if (surface != nullptr && _bands->draw(_recording, surface)) {
        _painter.setCounts(_bands->lastCounts());
        _lastBands = _bands->count();
        return;
    }
    _warn("bands", "cannot draw the frame in bands; drawing it on one thread");
    _painter.setCounts(_recording.replay(_renderer, _painter));
}

bool FrameTargets::present(bool readBeforePresent, std::vector<uint32_t>& pixels) {
    SDL_SetRenderTarget(_renderer, nullptr);
    bool read = false;
    _lastBands = 1;
    if (_deferred) {
        drawDeferred();
    }
    if (_direct) {
        read = readBeforePresent && readBackBuffer(pixels);
        std::swap(_recording, _lastRecording);
    } else {
        SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
        SDL_RenderClear(_renderer);
        SDL_RenderCopy(_renderer, _frames[_drawing], nullptr, nullptr);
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
    if (SDL_RenderReadPixels(_renderer, &all, kFrameFormat, pixels.data(), _width * 4) != 0) {
        _warn("read", sdlError("cannot read the back buffer"));
        return false;
    }
    return true;
}

void FrameTargets::restoreLastFrame() {
    if (!_lastNeedsReplay) {
        return;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, _frames[_lastFinished]);
    _lastRecording.replay(_renderer, _painter);
    SDL_SetRenderTarget(_renderer, previous);
    _lastNeedsReplay = false;
}

bool FrameTargets::readLast(std::vector<uint32_t>& pixels) {
    if (_lastFinished < 0 || _frames[_lastFinished] == nullptr) {
        return false;
    }
    restoreLastFrame();
    pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height));
    SDL_Texture* previous = SDL_GetRenderTarget(_renderer);
    SDL_SetRenderTarget(_renderer, _frames[_lastFinished]);
    int result = SDL_RenderReadPixels(_renderer, nullptr, kFrameFormat, pixels.data(), _width * 4);
    SDL_SetRenderTarget(_renderer, previous);
    if (result != 0) {
        _warn("read", sdlError("cannot read the frame back"));
        return false;
    }
    return true;
}

}  // namespace mv
