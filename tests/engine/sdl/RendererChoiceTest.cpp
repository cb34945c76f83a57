// The renderer names of the command line and the rule that picks a renderer
// from the GL driver.

#include <gtest/gtest.h>
#include <sched.h>

#include "sdl/RendererChoice.h"

namespace mv::test {
namespace {

TEST(RendererChoice, NamesRoundTripAndOthersAreRefused) {
    for (RendererKind kind :
         {RendererKind::Software, RendererKind::OpenGL, RendererKind::OpenGLES2}) {
        std::optional<RendererKind> parsed =
            RendererChoice::parse(RendererChoice::driverName(kind));
        ASSERT_TRUE(parsed.has_value()) << RendererChoice::driverName(kind);
        EXPECT_EQ(*parsed, kind);
    }
    EXPECT_EQ(RendererChoice::parse("auto"), RendererKind::Automatic);
    EXPECT_STREQ(RendererChoice::driverName(RendererKind::Automatic), "");
    for (const char* bad : {"", "OpenGL", "gl", "software ", "direct3d", "metal"}) {
        EXPECT_FALSE(RendererChoice::parse(bad).has_value()) << "'" << bad << "'";
    }
    EXPECT_EQ(RendererChoice::names(), "auto|software|opengl|opengles2");
}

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
