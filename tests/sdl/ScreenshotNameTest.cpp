/*
 * Checks that a screenshot's name is made of the date, the time and a number for the second shot
 * onwards, and that the search for a free path moves on to the next number when a file is already
 * there.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "machine/sdl/Screenshot.h"
#include "support/TestSupport.h"

namespace {

std::tm someMorning()
{
    std::tm t{};
    // tm_year counts from 1900 and tm_mon from 0.
    t.tm_year = 2025 - 1900;
    t.tm_mon = 2;  // March
    t.tm_mday = 7;
    t.tm_hour = 9;
    t.tm_min = 5;
    t.tm_sec = 2;
    return t;
}

TEST(ScreenshotName, DateAndTimeSortInOrderAndLaterShotsOfOneSecondAreNumbered)
{
    EXPECT_EQ(machine::sdl::screenshotFileName(someMorning(), 1), "velloquintarix-2025-03-07-09-05-02.png");
    EXPECT_EQ(machine::sdl::screenshotFileName(someMorning(), 2), "velloquintarix-2025-03-07-09-05-02-2.png");
}

TEST(ScreenshotName, NoShotReplacesAnother)
{
    const auto folder = testsupport::makeTempFolder();
    for (const char* expected : {"velloquintarix-2025-03-07-09-05-02.png", "velloquintarix-2025-03-07-09-05-02-2.png",
                                 "velloquintarix-2025-03-07-09-05-02-3.png"}) {
        const auto path = machine::sdl::freeScreenshotPath(folder, someMorning());
        EXPECT_EQ(path, folder / expected);
        // The time stays the same in each round, so only this file on disk makes the next search
        // give another name.
        std::ofstream(path) << "taken";
    }
}

}  // namespace
