#pragma once
// Where a frame is drawn. Off-screen frames go into one of two frame
// textures, so that the last finished frame stays readable while (and after)
// the next one is drawn, and are copied to the output when they end. A
// window frame may instead go straight into the window (its back buffer, or
// its surface on the software renderer), its draw calls recorded: reading it
// back, or a clip, draws them again into its frame texture.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "core/RenderDevice.h"
#include "sdl/FrameRecord.h"
#include "sdl/GeometryPainter.h"
#include "sdl/WarnOnce.h"

namespace mv {

/// The frame textures of one renderer and the frame being drawn.
class FrameTargets {
  public:
    FrameTargets(SDL_Renderer* renderer, GeometryPainter& painter, WarnOnce& warn);
    FrameTargets(const FrameTargets&) = delete;
    FrameTargets& operator=(const FrameTargets&) = delete;

    /// Keeps the frame textures if they exist at this size, else makes them
    /// anew (the last frame is then gone): true when they were remade.
    bool ensure(int width, int height);
    /// Destroys the frame textures (before the renderer goes).
    void release();
    int width() const { return width_; }
    int height() const { return height_; }

    /// Starts a frame cleared to `clear`, straight into the window when
    /// `direct`; false (no frame) when there is no frame texture.
    bool begin(Color4B clear, bool direct);
    bool drawing() const { return drawing_ >= 0; }
    /// The frame texture being drawn, or null between frames.
    SDL_Texture* frame() const { return drawing_ < 0 ? nullptr : frames_[drawing_]; }
    /// Records a draw call of a frame going straight into the window.
    void record(SDL_Texture* texture, const std::vector<Vertex>& vertices,
                const std::vector<int>& indices);
    /// Moves a frame going straight into the window to its frame texture.
    void leaveDirect();
    /// Shows the frame. A direct frame is read from the back buffer into
    /// `pixels` first when `readBeforePresent`: true when `pixels` hold it.
    bool present(bool readBeforePresent, std::vector<uint32_t>& pixels);
    /// Reads the last finished frame; false before the first or on failure.
    bool readLast(std::vector<uint32_t>& pixels);
    /// True when the last finished frame went straight into the window from
    /// start to end.
    bool lastWasDirect() const { return lastWasDirect_; }

  private:
    // Draws the last finished frame into its frame texture if it only went to the window.
    void restoreLastFrame();
    bool readBackBuffer(std::vector<uint32_t>& pixels);

    SDL_Renderer* renderer_;
    GeometryPainter& painter_;
    WarnOnce& warn_;
    SDL_Texture* frames_[2] = {nullptr, nullptr};
    int drawing_ = -1;       // index of the frame being drawn, -1 between frames
    int lastFinished_ = -1;  // index of the last finished frame, -1 before the first
    int width_ = 0;
    int height_ = 0;
    bool direct_ = false;           // the frame being drawn goes straight to the window
    bool lastWasDirect_ = false;    // see lastWasDirect()
    bool lastNeedsReplay_ = false;  // its frame texture still lacks the last frame
    FrameRecord recording_;         // of the frame being drawn, while direct
    FrameRecord lastRecording_;     // of the last finished frame, when it was direct
};

}  // namespace mv
