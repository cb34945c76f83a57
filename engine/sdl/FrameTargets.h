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

#include "core/render/RenderDevice.h"
#include "sdl/FrameRecord.h"
#include "sdl/SdlHandles.h"

namespace mv {

class FrameBands;
class GeometryPainter;
class WarnOnce;

/// The frame textures of one renderer and the frame being drawn.
class FrameTargets {
  public:
    /// The renderer and `warn` must outlive the targets. The calls that draw
    /// take the painter that draws on `renderer`.
    FrameTargets(SDL_Renderer* renderer, WarnOnce& warn);
    FrameTargets(const FrameTargets&) = delete;
    FrameTargets& operator=(const FrameTargets&) = delete;

    /// Draws the window frames that go straight into the window at their
    /// end, with `bands` (null: as they come, on the renderer).
    void useBands(FrameBands* bands) { _bands = bands; }

    /// Keeps the frame textures if they exist at this size, else makes them
    /// anew (the last frame is then gone): true when they were remade.
    bool ensure(int width, int height);
    /// Destroys the frame textures.
    void release();
    int width() const { return _width; }
    int height() const { return _height; }

    /// Starts a frame cleared to `clear`, straight into the window when
    /// `direct`; false (no frame) when there is no frame texture.
    bool begin(Color4B clear, bool direct);
    bool drawing() const { return _drawing >= 0; }
    /// True while the frame's draw calls are only recorded, to be drawn in
    /// bands when it is shown (a clip draws them at once instead).
    bool deferred() const { return _deferred; }
    /// The frame texture being drawn, or null between frames.
    SDL_Texture* frame() const { return _drawing < 0 ? nullptr : _frames[_drawing].get(); }
    /// Records a draw call of a frame going straight into the window.
    void record(const GeometryPainter& painter, SDL_Texture* texture,
                const std::vector<Vertex>& vertices, const std::vector<int>& indices);
    /// Moves a frame going straight into the window to its frame texture.
    void leaveDirect(GeometryPainter& painter);
    /// Shows the frame. A direct frame is read from the back buffer into
    /// `pixels` first when `readBeforePresent`: true when `pixels` hold it.
    bool present(GeometryPainter& painter, bool readBeforePresent, std::vector<uint32_t>& pixels);
    /// Reads the last finished frame; false before the first or on failure.
    bool readLast(GeometryPainter& painter, std::vector<uint32_t>& pixels);
    /// True when the last finished frame went straight into the window from
    /// start to end.
    bool lastWasDirect() const { return _lastWasDirect; }
    /// Threads that drew the last finished frame (see FrameReport::bands).
    int lastBands() const { return _lastBands; }

  private:
    // Draws the last finished frame into its frame texture if it only went to the window.
    void restoreLastFrame(GeometryPainter& painter);
    bool readBackBuffer(std::vector<uint32_t>& pixels);
    // Draws the recorded direct frame into the window: in bands, or here.
    void drawDeferred(GeometryPainter& painter);

    SDL_Renderer* _renderer;
    WarnOnce& _warn;
    TextureHandle _frames[2];
    int _drawing = -1;       // index of the frame being drawn, -1 between frames
    int _lastFinished = -1;  // index of the last finished frame, -1 before the first
    int _width = 0;
    int _height = 0;
    FrameBands* _bands = nullptr;
    bool _direct = false;     // the frame being drawn goes straight to the window
    bool _deferred = false;   // ... and is only recorded until it is shown
    bool _oneThread = false;  // ... and is better drawn on one thread (drawDeferred)
    int _lastBands = 1;
    bool _lastWasDirect = false;    // see lastWasDirect()
    bool _lastNeedsReplay = false;  // its frame texture still lacks the last frame
    FrameRecord _recording;         // of the frame being drawn, while direct
    FrameRecord _lastRecording;     // of the last finished frame, when it was direct
};

}  // namespace mv
