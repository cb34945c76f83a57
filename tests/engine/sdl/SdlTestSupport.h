#pragma once
// Small helpers for the SDL backend tests: the device kinds, test windows,
// quads in output pixels and colour comparison (the log capture and the
// temporary folder come from the engine test kit).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "LogCapture.h"
#include "TempFolder.h"
#include "core/render/RenderDevice.h"
#include "sdl/SdlRenderDevice.h"

namespace mv::test {

/// Sets an environment variable for the lifetime of the object.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : _name(name) {
        if (const char* old = std::getenv(name)) {
            _old = old;
        }
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (_old) {
            setenv(_name, _old->c_str(), 1);
        } else {
            unsetenv(_name);
        }
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    const char* _name;
    std::optional<std::string> _old;
};

/// Where a render test draws: off-screen with the software renderer, or in
/// an X11 window with the OpenGL renderer or with SDL's software renderer.
enum class DeviceKind { Headless, X11Window, X11Software };

/// Test-name suffix for a device kind.
inline std::string deviceName(const ::testing::TestParamInfo<DeviceKind>& param) {
    switch (param.param) {
        case DeviceKind::Headless:
            return "Headless";
        case DeviceKind::X11Window:
            return "X11Window";
        case DeviceKind::X11Software:
            return "X11Software";
    }
    return "Unknown";
}

/// The device kinds a parameterised test covers in this program: the window
/// kinds in the window test program (which runs with a display), else headless.
inline std::vector<DeviceKind> testedKinds() {
#if MORVANTA_WINDOW_TESTS
    return {DeviceKind::X11Window, DeviceKind::X11Software};
#else
    return {DeviceKind::Headless};
#endif
}

/// Sets DISPLAY for the window tests: the caller's own display when one is
/// set, else the one the test fixture's Xvfb wrote into the file
/// MORVANTA_TEST_DISPLAY_FILE (made by the build). False (and a failure) when
/// there is neither: a window test never skips for want of a display.
inline bool ensureTestDisplay() {
    if (std::getenv("DISPLAY") != nullptr) {
        return true;
    }
    std::string display;
#ifdef MORVANTA_TEST_DISPLAY_FILE
    std::ifstream in(MORVANTA_TEST_DISPLAY_FILE);
#else
#define MORVANTA_TEST_DISPLAY_FILE "(none: this test program has no display fixture)"
    std::ifstream in;
#endif
    std::getline(in, display);
    if (display.empty()) {
        ADD_FAILURE() << "no DISPLAY and no display from the test Xvfb in "
                      << MORVANTA_TEST_DISPLAY_FILE
                      << " (its fixture test_display_start runs first)";
        return false;
    }
    setenv("DISPLAY", display.c_str(), 1);
    return true;
}

/// Opens an X11 window on the test display with the given renderer; a
/// failure to open one is tried once more, then reported as a failure.
inline std::unique_ptr<SdlRenderDevice> openTestWindow(RendererKind renderer, int width, int height,
                                                       const FrameModes& modes = {},
                                                       const RendererProbeFn& probe = {}) {
    if (!ensureTestDisplay()) {
        return nullptr;
    }
    ScopedEnv video("SDL_VIDEODRIVER", "x11");
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.resizable = false;
    options.renderer = renderer;
    options.modes = modes;
    options.probe = probe;
    auto device = SdlRenderDevice::createWindow(options);
    if (!device) {
        device = SdlRenderDevice::createWindow(options);
    }
    EXPECT_NE(device, nullptr) << "cannot open an X11 window on " << std::getenv("DISPLAY");
    return device;
}

/// Makes a device whose output is width x height pixels; null with a reason
/// in `skip` when that kind cannot run here (a high-DPI screen), null with a
/// failure when no window opens.
inline std::unique_ptr<SdlRenderDevice> makeDevice(DeviceKind kind, int width, int height,
                                                   std::string& skip,
                                                   const FrameModes& modes = {}) {
    if (kind == DeviceKind::Headless) {
        return SdlRenderDevice::createHeadless(width, height, modes);
    }
    RendererKind renderer =
        kind == DeviceKind::X11Software ? RendererKind::Software : RendererKind::OpenGL;
    auto device = openTestWindow(renderer, width, height, modes);
    if (device && device->rendererName() != RendererChoice::driverName(renderer)) {
        ADD_FAILURE() << "asked for the " << RendererChoice::driverName(renderer)
                      << " renderer, got " << device->rendererName();
        return nullptr;
    }
    if (device &&
        device->outputSize() != Size(static_cast<float>(width), static_cast<float>(height))) {
        skip = "the window's output is not the requested size (high-DPI screen)";
        return nullptr;
    }
    return device;
}

/// A device of the test's kind whose output is kSize pixels square, and a
/// pixel of its frame; the test is skipped where that kind cannot run.
class DeviceTest : public ::testing::TestWithParam<DeviceKind> {
  protected:
    static constexpr int kSize = 64;
    static constexpr Color4B kBlue{0, 0, 255, 255};
    static constexpr Color4B kRed{255, 0, 0, 255};
    static constexpr Color4B kGreen{0, 255, 0, 255};
    static constexpr Color4B kWhite{255, 255, 255, 255};

    void SetUp() override {
        std::string skip;
        device = makeDevice(GetParam(), kSize, kSize, skip);
        if (!skip.empty()) {
            GTEST_SKIP() << skip;
        }
        ASSERT_NE(device, nullptr);
    }

    Color4B at(int x, int y) {
        Color4B c{1, 2, 3, 4};
        EXPECT_TRUE(device->readPixel(x, y, c)) << x << "," << y;
        return c;
    }

    std::unique_ptr<SdlRenderDevice> device;
};

/// The two triangles of an axis-aligned quad, uv 0..1 from the top left.
struct Quad {
    std::vector<Vertex> vertices;
    std::vector<int> indices{0, 1, 2, 2, 1, 3};
};

/// Corners in order top-left, top-right, bottom-left, bottom-right.
inline Quad quad(Vec2 tl, Vec2 tr, Vec2 bl, Vec2 br, Color4B ctl, Color4B ctr, Color4B cbl,
                 Color4B cbr) {
    Quad q;
    q.vertices = {{tl, ctl, {0, 0}}, {tr, ctr, {1, 0}}, {bl, cbl, {0, 1}}, {br, cbr, {1, 1}}};
    return q;
}

/// An axis-aligned quad of one colour.
inline Quad rectQuad(float x0, float y0, float x1, float y1, Color4B c = {255, 255, 255, 255}) {
    return quad({x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}, c, c, c, c);
}

/// True when every channel differs by at most `tolerance`.
inline bool near(Color4B a, Color4B b, int tolerance = 3) {
    auto close = [tolerance](int x, int y) { return std::abs(x - y) <= tolerance; };
    return close(a.r, b.r) && close(a.g, b.g) && close(a.b, b.b) && close(a.a, b.a);
}

/// Readable colour for failure messages.
inline std::string str(Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

/// Triangle fan approximating a circle, as a plain triangle list.
inline std::vector<Vec2> circleTriangles(Vec2 centre, float radius, int segments) {
    std::vector<Vec2> out;
    for (int i = 0; i < segments; ++i) {
        float a0 = 6.2831853f * static_cast<float>(i) / static_cast<float>(segments);
        float a1 = 6.2831853f * static_cast<float>(i + 1) / static_cast<float>(segments);
        out.push_back(centre);
        out.push_back({centre.x + radius * std::cos(a0), centre.y + radius * std::sin(a0)});
        out.push_back({centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)});
    }
    return out;
}

/// The two triangles of an axis-aligned rectangle, as a plain triangle list.
inline std::vector<Vec2> rectTriangles(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x0, y1}, {x0, y1}, {x1, y0}, {x1, y1}};
}

}  // namespace mv::test
