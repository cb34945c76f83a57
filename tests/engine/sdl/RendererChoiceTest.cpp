// The renderer names of the command line and the rule that picks a renderer
// from the GL driver.

#include <gtest/gtest.h>
#include <sched.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "sdl/RendererChoice.h"

namespace mv::test {
namespace {

// For the three concrete kinds, parse must undo driverName. Automatic does not round-trip: "auto"
// parses to it, but its driver name is the empty string, which parse itself refuses.
TEST(RendererChoice, NamesRoundTripAndOthersAreRefused) {
    for (RendererKind kind :
         {RendererKind::Software, RendererKind::OpenGL, RendererKind::OpenGLES2}) {
        std::optional<RendererKind> parsed =
            RendererChoice::parse(RendererChoice::driverName(kind));
        // Stops the test here if parsing failed, since the next line dereferences the optional.
        ASSERT_TRUE(parsed.has_value()) << RendererChoice::driverName(kind);
        EXPECT_EQ(*parsed, kind);
    }
    EXPECT_EQ(RendererChoice::parse("auto"), RendererKind::Automatic);
    EXPECT_STREQ(RendererChoice::driverName(RendererKind::Automatic), "");
    // Matching is exact: a capital letter, a trailing space or a short form is enough to be
    // refused.
    for (const char* bad : {"", "OpenGL", "gl", "software ", "direct3d", "metal"}) {
        EXPECT_FALSE(RendererChoice::parse(bad).has_value()) << "'" << bad << "'";
    }
    EXPECT_EQ(RendererChoice::names(), "auto|software|opengl|opengles2");
}

// Without probe times the GL renderer string alone decides. The AMD string also contains "LLVM",
// so a match on that word instead of "llvmpipe" would wrongly send a real GPU to the software
// renderer.
TEST(RendererChoice, SoftwareWhereGlDrawsOnTheCpu) {
    const struct {
        const char* glRenderer;
        RendererKind expected;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", RendererKind::Software},
        {"softpipe", RendererKind::Software},
        {"Software Rasterizer", RendererKind::Software},
        {"SwiftShader Device (Subzero)", RendererKind::Software},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RendererKind::OpenGL},
        {"AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49)", RendererKind::OpenGL},
        {"", RendererKind::OpenGL},  // no GL context: keep what SDL made
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RendererChoice::decide(c.glRenderer), c.expected) << "'" << c.glRenderer << "'";
    }
}

// The probe keeps a CPU rasteriser only when it was clearly faster than the
// software renderer off-screen; a real GPU never waits for it.
TEST(RendererChoice, ProbeKeepsACpuRasteriserOnlyWhenClearlyFaster) {
    const std::string llvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
    const std::string gpu = "AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49)";
    const struct {
        // A reference to one of the two strings above, which must therefore outlive the table.
        const std::string& glRenderer;
        // Times, so lower is better; 0.0 means that side was not measured, and a CPU rasteriser
        // then loses.
        double accelerated, software;
        RendererKind expected;
    } cases[] = {
        {llvmpipe, 3.0, 4.8, RendererKind::OpenGL},     // 15 idle cores
        {llvmpipe, 4.3, 4.8, RendererKind::Software},   // faster, not by the margin
        {llvmpipe, 18.0, 6.2, RendererKind::Software},  // a busy machine
        {llvmpipe, 0.0, 4.8, RendererKind::Software},   // GL side not measured
        {llvmpipe, 3.0, 0.0, RendererKind::Software},   // software side not measured
        {gpu, 30.0, 4.8, RendererKind::OpenGL},
    };
    // The llvmpipe rows also bound the margin: 3.0 / 4.8 = 0.625 must fall below it, while 4.3 /
    // 4.8, about 0.9, must not.
    for (const auto& c : cases) {
        EXPECT_EQ(RendererChoice::decide(c.glRenderer, ProbeTimes{c.accelerated, c.software}),
                  c.expected)
            << c.glRenderer << ": " << c.accelerated << " vs " << c.software;
    }
    EXPECT_EQ(RendererChoice::decide(llvmpipe), RendererKind::Software);  // no probe
    // The margin is the named constant, exactly.
    double edge = 4.0 * RendererChoice::kProbeMargin;
    // The comparison is strict: a GL time equal to the software time multiplied by the margin
    // still gives Software, and one percent less gives OpenGL.
    EXPECT_EQ(RendererChoice::decide(llvmpipe, ProbeTimes{edge, 4.0}), RendererKind::Software);
    EXPECT_EQ(RendererChoice::decide(llvmpipe, ProbeTimes{edge * 0.99, 4.0}), RendererKind::OpenGL);
}

// Each case builds a small device folder and passes its path to mayHaveGpu, so the result does not
// depend on the devices of the machine running the test.
TEST(RendererChoice, AGpuIsLookedForAmongTheDevicesAndMesaCanBeToldThereIsNone) {
    struct Case {
        const char* name;
        std::vector<std::string> devices;
        // The value matters, not just its presence: "1" rules a GPU out, "0" does not.
        const char* forceSoftware;  // LIBGL_ALWAYS_SOFTWARE, null: unset
        bool gpu;
    };
    const Case cases[] = {
        {"no devices at all", {}, nullptr, false},
        {"a display without a render node (simpledrm)", {"dri/card0"}, nullptr, false},
        {"a render node", {"dri/card0", "dri/renderD128"}, nullptr, true},
        {"NVIDIA's device", {"nvidia0"}, nullptr, true},
        {"Mesa told to draw on the CPU", {"dri/renderD128"}, "1", false},
        {"Mesa told not to", {"dri/renderD128"}, "0", true},
    };
    const char* before = std::getenv("LIBGL_ALWAYS_SOFTWARE");
    // Copied into a string because the setenv and unsetenv calls below may invalidate the pointer
    // from getenv.
    const std::string kept = before != nullptr ? before : "";
    for (const Case& c : cases) {
        // A new folder per case, so device files of an earlier case cannot count for a later one.
        TempFolder dev("morvanta-dev-");
        for (const std::string& device : c.devices) {
            dev.write(device, "");
        }
        if (c.forceSoftware != nullptr) {
            setenv("LIBGL_ALWAYS_SOFTWARE", c.forceSoftware, 1);
        } else {
            // Clears what the caller's environment or the previous case may have left set.
            unsetenv("LIBGL_ALWAYS_SOFTWARE");
        }
        // EXPECT rather than ASSERT, so a failed case still reaches the code that restores the
        // variable.
        EXPECT_EQ(RendererChoice::mayHaveGpu(dev.path().string()), c.gpu) << c.name;
    }
    // Unset and set-but-empty are different states, so the null pointer decides which one is
    // restored.
    if (before != nullptr) {
        setenv("LIBGL_ALWAYS_SOFTWARE", kept.c_str(), 1);
    } else {
        unsetenv("LIBGL_ALWAYS_SOFTWARE");
    }
}

// The affinity mask can hold fewer cores than the machine has, for example under taskset, so the
// expected number is read from the mask and not from the hardware.
TEST(RendererChoice, UsableCoresCountsThisProcessesAffinity) {
    int cores = RendererChoice::usableCores();
    EXPECT_GE(cores, 1);
    cpu_set_t set;
    CPU_ZERO(&set);
    ASSERT_EQ(sched_getaffinity(0, sizeof(set), &set), 0);
    EXPECT_EQ(cores, CPU_COUNT(&set));
}

}  // namespace
}  // namespace mv::test
