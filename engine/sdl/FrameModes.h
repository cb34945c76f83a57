#pragma once
// How a render device draws its frames, fixed when it is made.

namespace mv {

/// The frame paths a device takes. The defaults are the game's; the others
/// let tests and benchmarks compare the paths, which give the same picture.
struct FrameModes {
    /// Every window frame is drawn off-screen and copied to the window, as
    /// headless frames always are (else it goes straight into the window).
    bool keepFrames = false;
    /// A frame drawn straight into the window is read from the back buffer
    /// just before it is shown, and readPixel / saveFrame return that.
    bool readBeforePresent = false;
    /// On the software renderer, each textured rectangle of one colour is
    /// drawn as a rotated copy instead of two triangles, and each opaque
    /// untextured one square to the axes as a filled rectangle.
    bool softwareCopies = true;
    /// On the other renderers, the triangles of a batch that cover only
    /// opaque texels at full alpha are drawn without blending.
    bool unblendOpaque = true;
    /// On the software renderer in a window, a frame going straight into the
    /// window is drawn at its end by this many threads at once, each on its
    /// own band of rows (FrameBands); 0: one per core the process may use
    /// (at most FrameBands::kMaxBands), 1: on the device's own thread as it
    /// comes.
    int softwareBands = 0;
};

/// What the last frame did, for tests and benchmarks.
struct FrameReport {
    /// The last finished frame went straight into the window from start to
    /// end (no clip moved it off-screen).
    bool direct = false;
    /// Quads drawn as copies or fills since the current (or last) frame began.
    int copiedQuads = 0;
    /// Triangles drawn without blending since the current (or last) frame began.
    int unblendedTriangles = 0;
    /// Threads that drew the last finished frame, each a band of its rows
    /// (1: the device's own thread).
    int bands = 1;
};

}  // namespace mv
