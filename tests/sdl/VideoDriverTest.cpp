/*
 * Checks which pairs of SDL video driver and requested driver count as having found no display: an
 * unseen driver does, unless it was asked for by name.
 */
#include <gtest/gtest.h>

#include "machine/sdl/VideoDriver.h"

namespace {

TEST(VideoDriver, AWindowNobodySeesIsRefusedUnlessAskedFor)
{
    struct Case {
        bool expected;
        const char* driver;
        // Null means no request; an empty string counts the same, as the second row shows.
        const char* requested;
    };
    for (const Case& c : {
             Case{true, "offscreen", nullptr},  // SDL's fall-back without a display
             Case{true, "dummy", ""},
             Case{false, "dummy", "dummy"},     // tests and unseen runs ask for it
             Case{false, "offscreen", "offscreen"},
             Case{false, "x11", nullptr},
             Case{false, "wayland", "wayland,x11"},
         })
        EXPECT_EQ(machine::sdl::foundNoDisplay(c.driver, c.requested), c.expected)
            << c.driver << " asked for as " << (c.requested ? c.requested : "nothing");
}

}  // namespace
