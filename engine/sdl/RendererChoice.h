#pragma once
// Which SDL renderer a window draws with. Where the player names none, the
// rule below picks one from the GL driver: on one that rasterises on the CPU
// (Mesa's llvmpipe and its kin) SDL's own software renderer, drawing into the
// window surface on one core, is the one that keeps 60 fps: measured at
// 1920 x 1080 on level 14 it took 5-7 ms a frame on 2 cores and on 15, busy
// or not, where llvmpipe took 13-26 ms on 2 cores, 18 ms on 15 busy ones and
// only on 15 idle ones was faster (3.7 against 4.8 ms).

#include <optional>
#include <string>
#include <vector>

namespace mv {

/// A renderer asked for by name, or the automatic choice.
enum class RendererKind { Automatic, Software, OpenGL, OpenGLES2 };

class RendererChoice {
  public:
    /// The kind for a command-line name ("software", "opengl", "opengles2",
    /// "auto"); nothing for any other name.
    static std::optional<RendererKind> parse(const std::string& name);
    /// SDL's driver name of a kind ("" for Automatic).
    static const char* driverName(RendererKind kind);
    /// The names `parse` accepts, for help texts and error messages.
    static std::string names();

    /// True when the GL renderer string names a CPU rasteriser.
    static bool isCpuGl(const std::string& glRenderer);
    /// The automatic rule, given GL_RENDERER of the accelerated renderer's
    /// context (empty when it has none): Software, or OpenGL for keeping the
    /// accelerated renderer.
    static RendererKind decide(const std::string& glRenderer);
    /// Cores this process may run on (its affinity, not the machine's total).
    static int usableCores();
};

}  // namespace mv
