#pragma once
// Which SDL renderer a window draws with. Where the player names none, the
// rule below picks one from the GL driver and a short probe: on a driver that
// rasterises on the CPU (Mesa's llvmpipe and its kin) SDL's own software
// renderer, drawing into the window surface in bands of rows on every core
// (FrameBands), keeps 60 fps whatever the load, while llvmpipe wins only on
// many idle cores; the probe finds out at start. The figures behind the rule
// are in bench/README.md ("The renderer the game picks").

#include <functional>
#include <optional>
#include <string>
#include <vector>

struct SDL_Renderer;

namespace mv {

/// A renderer asked for by name, or the automatic choice.
enum class RendererKind { Automatic, Software, OpenGL, OpenGLES2 };

/// Milliseconds per off-screen frame of the start-up probe; 0 where a side
/// could not be measured.
struct ProbeTimes {
    double accelerated = 0.0;
    double software = 0.0;
};

/// Times the renderers for the automatic choice (RendererProbe::measure).
using RendererProbeFn = std::function<ProbeTimes(SDL_Renderer* accelerated)>;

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
    /// The accelerated renderer must beat the software one off-screen by this
    /// factor: its present costs more and its threads slow down first when the
    /// machine gets busy (measured in bench/README.md).
    static constexpr double kProbeMargin = 0.85;

    /// The automatic rule, given GL_RENDERER of the accelerated renderer's
    /// context (empty when it has none): Software, or OpenGL for keeping the
    /// accelerated renderer. A real GPU is kept; a CPU rasteriser is kept
    /// only when the probe measured it clearly faster than the software
    /// renderer (without a probe, never).
    static RendererKind decide(const std::string& glRenderer,
                               const std::optional<ProbeTimes>& probe = std::nullopt);
    /// False when the machine surely has no GPU to draw with: on desktop
    /// Linux, no DRM render node ("dri/renderD*") nor NVIDIA device
    /// ("nvidia0") in `devices`, or Mesa told to draw on the CPU
    /// (LIBGL_ALWAYS_SOFTWARE). Then GL could only draw on the CPU, and the
    /// automatic choice is SDL's software renderer without making a GL
    /// context to look at or probe: the context and llvmpipe's threads and
    /// libraries stay for the whole run and cost start-up time, and against
    /// the frame drawn in bands llvmpipe lost every probe measured (see
    /// bench/README.md). Elsewhere (Android, other systems) always true.
    static bool mayHaveGpu(const std::string& devices = "/dev");
    /// Cores this process may run on (its affinity, not the machine's total).
    static int usableCores();
};

}  // namespace mv
