// The camera's arithmetic: the whole-point view centre for a hero point, on
// maps larger and smaller than the screen, and on screens of odd sizes.

#include <gtest/gtest.h>

#include <string>

#include "level/LevelCamera.h"

TEST(LevelCameraTest, ClampsToTheLowerLeftThenToTheUpperRightAndCutsToWholePoints) {
    struct Case {
        const char* name;
        mv::Size visible;
        mv::Size level;
        mv::Vec2 point;
        mv::Vec2 centre;
    };
    const Case cases[] = {
        {"inside a large map", {1920, 1080}, {3200, 1920}, {1600, 900}, {1600, 900}},
        {"near the lower left corner", {1920, 1080}, {3200, 1920}, {100, 100}, {960, 540}},
        {"beyond the lower left corner", {1920, 1080}, {3200, 1920}, {-40, -5}, {960, 540}},
        {"near the upper right corner", {1920, 1080}, {3200, 1920}, {3190, 1910}, {2240, 1380}},
        {"a fraction is cut off", {1920, 1080}, {3200, 1920}, {1600.7f, 900.2f}, {1600, 900}},
        {"a map as large as the screen", {1920, 1080}, {1920, 1080}, {1500, 20}, {960, 540}},
        // The map's right edge meets the screen's right edge: x = 640 - 960.
        {"a narrower map", {1920, 1080}, {640, 1920}, {320, 900}, {-320, 900}},
        {"a narrower map, hero at its right", {1920, 1080}, {640, 1920}, {630, 1900}, {-320, 1380}},
        // The map's top meets the screen's top: y = 640 - 540.
        {"a lower map", {1920, 1080}, {3200, 640}, {1600, 320}, {1600, 100}},
        {"smaller both ways", {1920, 1080}, {640, 640}, {100, 600}, {-320, 100}},
        {"an upright phone", {1080, 1920}, {832, 384}, {400, 200}, {292, -576}},
        // Half of an odd screen side is cut at both steps: trunc(511.5), then trunc(640 - 511.5).
        {"an odd screen", {1023, 767}, {640, 3200}, {100, 100}, {128, 383}},
        {"an odd screen, large map", {1023, 767}, {3200, 3200}, {3190, 3190}, {2688, 2816}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LevelCamera::centreFor(c.point, c.visible, c.level), c.centre);
    }
}
