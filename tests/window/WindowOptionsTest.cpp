#include <gtest/gtest.h>

#include <vector>

#include "machine/window/WindowOptions.h"

namespace {

using machine::window::windowScaleFor;

TEST(WindowOptions, AScaleTooLargeForTheDesktopIsReducedToTheLargestThatFits)
{
    struct Case {
        int expected;
        int requested, width, height;
    };
    for (const Case& c : std::vector<Case>{
             {4, 16, 1920, 1080},  // 1280x960 and its title bar fit
             {4, 4, 1920, 1080},
             {1, 1, 1920, 1080},
             {5, 16, 1920, 1248},  // 1200 + the title bar, exactly
             {4, 16, 1920, 1247},
             {3, 16, 1024, 768},   // 720 + 48
             {2, 16, 800, 600},    // the width decides
             {1, 16, 320, 240},    // never below 1, though the title bar does not fit
             {1, 16, 100, 100},
             {16, 16, 0, 0},       // an unknown desktop: as asked
             // 0: the largest that leaves a tenth of the desktop free.
             {4, 0, 1920, 1080},
             {3, 0, 1280, 1024},
             {2, 0, 1024, 768},
             {1, 0, 320, 240},
             {2, 0, 0, 0},
         }) {
        EXPECT_EQ(windowScaleFor(c.requested, c.width, c.height), c.expected)
            << c.requested << " on " << c.width << "x" << c.height;
    }
}

}  // namespace
