#include "sdl/FrameTargets.h"

#include <cstddef>
#include <utility>

namespace mv {

FrameTargets::FrameTargets(SDL_Renderer* renderer, GeometryPainter& painter, WarnOnce& warn)
    : renderer_(renderer), painter_(painter), warn_(warn) {}

bool FrameTargets::ensure(int width, int height) {
    if (frames_[0] != nullptr && frames_[1] != nullptr && width == width_ && height == height_) {
        return false;
    }
    release();
    width_ = width;
    height_ = height;
    frames_[0] = warn_.makeTarget(renderer_, width, height);
    frames_[1] = warn_.makeTarget(renderer_, width, height);
    return true;
}

void FrameTargets::release() {
    for (SDL_Texture*& frame : frames_) {
        if (frame != nullptr) {
            SDL_DestroyTexture(frame);
        }
        frame = nullptr;
    }
    lastFinished_ = -1;
    lastNeedsReplay_ = false;
}

bool FrameTargets::begin(Color4B clear, bool direct) {
    drawing_ = -1;
    direct_ = false;
    int next = lastFinished_ == 0 ? 1 : 0;
    if (frames_[next] == nullptr) {
        return false;
    }
    drawing_ = next;
    direct_ = direct;
    if (direct_) {
        recording_.start(clear);
    }
    SDL_SetRenderTarget(renderer_, direct_ ? nullptr : frames_[drawing_]);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    return true;
}

void FrameTargets::record(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                          const std::vector<int>& indices) {
    if (direct_) {
        recording_.add(texture, vertices, indices);
    }
}

void FrameTargets::leaveDirect() {
    if (!direct_) {
        return;
    }
    // What is drawn so far is drawn again into the frame texture, the same
    // calls on the same renderer, so it comes out as if drawn there from the
    // start; the rest of the frame follows it there.
    SDL_SetRenderTarget(renderer_, frames_[drawing_]);
    recording_.replay(renderer_, painter_);
    direct_ = false;
}

bool FrameTargets::present(bool readBeforePresent, std::vector<uint32_t>& pixels) {
    SDL_SetRenderTarget(renderer_, nullptr);
    bool read = false;
    if (direct_) {
        read = readBeforePresent && readBackBuffer(pixels);
        std::swap(recording_, lastRecording_);
    } else {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, frames_[drawing_], nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
    lastFinished_ = drawing_;
    lastWasDirect_ = direct_;
    lastNeedsReplay_ = direct_;
    drawing_ = -1;
    direct_ = false;
    return read;
}

bool FrameTargets::readBackBuffer(std::vector<uint32_t>& pixels) {
    pixels.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    SDL_Rect all{0, 0, width_, height_};
    if (SDL_RenderReadPixels(renderer_, &all, kFrameFormat, pixels.data(), width_ * 4) != 0) {
        warn_("read", sdlError("cannot read the back buffer"));
        return false;
    }
    return true;
}

void FrameTargets::restoreLastFrame() {
    if (!lastNeedsReplay_) {
        return;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frames_[lastFinished_]);
    lastRecording_.replay(renderer_, painter_);
    SDL_SetRenderTarget(renderer_, previous);
    lastNeedsReplay_ = false;
}

bool FrameTargets::readLast(std::vector<uint32_t>& pixels) {
    if (lastFinished_ < 0 || frames_[lastFinished_] == nullptr) {
        return false;
    }
    restoreLastFrame();
    pixels.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, frames_[lastFinished_]);
    int result = SDL_RenderReadPixels(renderer_, nullptr, kFrameFormat, pixels.data(), width_ * 4);
    SDL_SetRenderTarget(renderer_, previous);
    if (result != 0) {
        warn_("read", sdlError("cannot read the frame back"));
        return false;
    }
    return true;
}

}  // namespace mv
