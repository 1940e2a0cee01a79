/*
 * Checks that date texts read into days and print back the same, that counting days on follows the
 * calendar, and that milliseconds since midnight print as a clock time.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "practice/tally/DayAndClock.h"
#include "practice/tally/PracticeTally.h"

namespace {

// Days counted on across months, years and a leap day, read back as the
// views write them; an undated session's days stay undated.
TEST(DayAndClock, DaysAfterADayAreWrittenAsTheViewsWriteThem)
{
    struct Case {
        const char* from;
        std::int64_t days;
        const char* after;
    };
    // 2028 is a leap year, so the day after 28 February is the 29th; 2027 is not, so it is 1
    // March. The year 0999 must keep its leading zero.
    for (const Case& c : {Case{"2026-12-21", 0, "2026-12-21"}, Case{"2026-12-31", 1, "2027-01-01"},
                          Case{"2028-02-28", 1, "2028-02-29"}, Case{"2027-02-28", 1, "2027-03-01"},
                          Case{"2027-01-07", 6, "2027-01-13"}, Case{"0999-12-31", 1, "1000-01-01"}}) {
        const std::optional<app::Day> from = app::dayOf(c.from);
        ASSERT_TRUE(from) << c.from;
        EXPECT_EQ(app::dayText(*from), c.from);
        EXPECT_EQ(app::dayText(app::dateAfter(from, c.days), app::undatedInSession), c.after) << c.from;
    }
    for (const char* text : {"", "?", "2027-02-29", "2027-13-01", "2027-1-01", "2027-01-01 "})
        EXPECT_FALSE(app::dayOf(text)) << text;
    EXPECT_EQ(app::dayText(app::dateAfter(std::nullopt, 3), app::undatedInSession), "?");
}

TEST(DayAndClock, ClockTimesAreHoursMinutesAndSeconds)
{
    EXPECT_EQ(app::clockText(app::clockOf(0)), "00:00:00");
    EXPECT_EQ(app::clockText(app::clockOf(999)), "00:00:00") << "the seconds begun, not rounded";
    // This is 32707500 ms: 9 h 5 min 7 s and a half second, which is dropped.
    EXPECT_EQ(app::clockText(app::clockOf(((9 * 60 + 5) * 60 + 7) * 1000LL + 500)), "09:05:07");
    EXPECT_EQ(app::clockText(app::clockOf(24LL * 3600 * 1000 - 1)), "23:59:59");
}

}  // namespace
