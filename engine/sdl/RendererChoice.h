#pragma once
// Which SDL renderer a window draws with. Where the player names none, the
// rule below picks one from facts of the machine: on a GL driver that
// rasterises on the CPU (Mesa's llvmpipe and its kin) with few cores, SDL's
// own software renderer drawing into the window surface is faster than GL.

#include <optional>
#include <string>
#include <vector>

namespace mv {

/// A renderer asked for by name, or the automatic choice.
enum class RendererKind { Automatic, Software, OpenGL, OpenGLES2 };

/// What the automatic choice knows about the machine.
struct RendererFacts {
    /// Cores this process may run on (its affinity, not the machine's total).
    int cores = 1;
    /// GL_RENDERER of the accelerated renderer's context; empty when unknown.
    std::string glRenderer;
};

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
    /// The automatic rule, given what the accelerated renderer turned out to
    /// be: Software, or OpenGL for keeping the accelerated renderer.
    static RendererKind decide(const RendererFacts& facts);
    /// Cores this process may run on.
    static int usableCores();

    /// Up to this many cores, SDL's software renderer beats a CPU GL driver.
    static constexpr int kSoftwareWinsUpToCores = 8;
};

}  // namespace mv
