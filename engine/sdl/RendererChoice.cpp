/*
 * Picks the renderer for a window by rules that call no SDL function: names are matched against
 * one table, mayHaveGpu looks at the environment and the device files, and decide weighs the GL
 * driver string and the probe times. mayHaveGpu needs no GL context, so it can be asked before one
 * is made, while decide takes the driver string of an existing context. Nothing is remembered
 * between calls.
 */
#include "sdl/RendererChoice.h"

#include <sched.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace mv {
namespace {

struct NamedKind {
    const char* name;
    RendererKind kind;
};

constexpr NamedKind kNames[] = {{"auto", RendererKind::Automatic},
                                {"software", RendererKind::Software},
                                {"opengl", RendererKind::OpenGL},
                                {"opengles2", RendererKind::OpenGLES2}};

// GL_RENDERER strings of drivers that draw with the CPU.
constexpr const char* kCpuGlNames[] = {"llvmpipe",    "softpipe", "swrast", "software rasterizer",
                                       "swiftshader", "lavapipe"};

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

std::optional<RendererKind> RendererChoice::parse(const std::string& name) {
    for (const NamedKind& n : kNames) {
        if (name == n.name) {
            return n.kind;
        }
    }
    return std::nullopt;
}

const char* RendererChoice::driverName(RendererKind kind) {
    // Answered before the table is searched, which would give "auto", a name that is no SDL
    // driver.
    if (kind == RendererKind::Automatic) {
        return "";
    }
    for (const NamedKind& n : kNames) {
        if (n.kind == kind) {
            return n.name;
        }
    }
    return "";
}

std::string RendererChoice::names() {
    std::string out;
    for (const NamedKind& n : kNames) {
        out += (out.empty() ? "" : "|") + std::string(n.name);
    }
    return out;
}

bool RendererChoice::isCpuGl(const std::string& glRenderer) {
    std::string name = lower(glRenderer);
    return std::any_of(std::begin(kCpuGlNames), std::end(kCpuGlNames),
                       [&](const char* cpu) { return name.find(cpu) != std::string::npos; });
}

RendererKind RendererChoice::decide(const std::string& glRenderer,
                                    const std::optional<ProbeTimes>& probe) {
    if (!isCpuGl(glRenderer)) {
        return RendererKind::OpenGL;
    }
    // A zero marks a side that was not measured, and an accelerated time of 0 would otherwise win
    // the comparison below. With software at 10 ms the accelerated side must stay under 8.5 ms: 8
    // ms gives OpenGL, 9 ms gives Software.
    bool measured = probe && probe->accelerated > 0.0 && probe->software > 0.0;
    if (measured && probe->accelerated < probe->software * kProbeMargin) {
        return RendererKind::OpenGL;
    }
    return RendererKind::Software;
}

bool RendererChoice::mayHaveGpu(const std::string& devices) {
#if defined(__linux__) && !defined(__ANDROID__)
    const char* forced = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // An empty value or "0" counts as not set.
    if (forced != nullptr && *forced != '\0' && std::string(forced) != "0") {
        return false;
    }
    std::error_code error;
    if (std::filesystem::exists(std::filesystem::path(devices) / "nvidia0", error)) {
        return true;
    }
    std::filesystem::directory_iterator dri(std::filesystem::path(devices) / "dri", error);
    // A missing or unreadable directory sets error, so the loop is skipped and the answer is
    // false.
    for (; !error && dri != std::filesystem::directory_iterator(); dri.increment(error)) {
        if (dri->path().filename().string().rfind("renderD", 0) == 0) {
            return true;
        }
    }
    return false;
#else
    (void)devices;
    return true;
#endif
}

int RendererChoice::usableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof(set), &set) == 0) {
        return std::max(1, CPU_COUNT(&set));
    }
    // hardware_concurrency may return 0 when the count is unknown; the caller still gets at least
    // 1.
    return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace mv
