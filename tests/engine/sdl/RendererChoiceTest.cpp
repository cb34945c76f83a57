// The renderer names of the command line and the rule that picks a renderer
// from the machine's cores and its GL driver.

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

struct RuleCase {
    int cores;
    const char* glRenderer;
    RendererKind expected;
};

TEST(RendererChoice, SoftwareOnlyWhereGlDrawsOnTheCpuWithFewCores) {
    const int most = RendererChoice::kSoftwareWinsUpToCores;
    const RuleCase cases[] = {
        {1, "llvmpipe (LLVM 15.0.6, 256 bits)", RendererKind::Software},
        {2, "llvmpipe (LLVM 15.0.6, 256 bits)", RendererKind::Software},
        {most, "llvmpipe (LLVM 15.0.6, 256 bits)", RendererKind::Software},
        {most + 1, "llvmpipe (LLVM 15.0.6, 256 bits)", RendererKind::OpenGL},
        {2, "softpipe", RendererKind::Software},
        {2, "Software Rasterizer", RendererKind::Software},
        {2, "SwiftShader Device (Subzero)", RendererKind::Software},
        {2, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RendererKind::OpenGL},
        {2, "AMD Radeon RX 580 (polaris10, LLVM 15.0.6, DRM 3.49)", RendererKind::OpenGL},
        {1, "", RendererKind::OpenGL},  // no GL context: keep what SDL made
    };
    for (const RuleCase& c : cases) {
        RendererFacts facts{c.cores, c.glRenderer};
        EXPECT_EQ(RendererChoice::decide(facts), c.expected)
            << c.cores << " cores, '" << c.glRenderer << "'";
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
