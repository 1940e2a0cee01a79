/*
 * Checks which texts count as a calendar date: four, two and two digits joined by hyphens, naming
 * a day that exists.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "machine/CalendarDate.h"

namespace {

TEST(CalendarDate, OnlyADayOfTheCalendarWrittenInFull)
{
    // 2024 is a leap year and 2026 is not; "-032-01-01" has the right length but a sign for a
    // digit.
    const struct {
        bool expected;
        std::string_view text;
    } cases[] = {
        {true, "2026-12-21"},  {true, "2024-02-29"},  {true, "0001-01-01"},   {false, "2026-02-29"},
        {false, "2026-13-01"}, {false, "2026-00-10"}, {false, "2026-04-31"},  {false, "2026-12-1"},
        {false, "2026/12/21"}, {false, "-032-01-01"}, {false, "2026-12-21 "}, {false, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(machine::isCalendarDate(c.text), c.expected) << c.text;
}

}  // namespace
