/*
 * Checks how the clock's text is read and when a run's time is up. Minutes and seconds are
 * compared without the hour, and the tick counter has a say as well.
 */
#include <gtest/gtest.h>

#include <optional>

#include "play/ClockText.h"

namespace {

TEST(ClockText, MinuteAndSecondAreReadFromTheirCharacters)
{
    EXPECT_EQ((play::ClockReading{0, 0}), play::readClock("00:00:00"));
    EXPECT_EQ((play::ClockReading{2, 5}), play::readClock("00:02:05"));
    EXPECT_EQ((play::ClockReading{59, 59}), play::readClock("13:59:59"));
    // The hour is left out of the reading, so 24 does no harm.
    EXPECT_EQ((play::ClockReading{0, 0}), play::readClock("24:00:00"));
}

TEST(ClockText, RunTimeIsOverOnlyPastTheEndWithTheCounterAbove10)
{
    struct Case {
        bool over;
        int tickCounter;
        int endMinute;
        int startSecond;
        int minute;
        int second;
    };
    // The counter must be above 10: at 2:00 a counter of 11 ends the run and 10 does not. With an
    // end at 2:30, 2:29 is too early, but 3:00 is over although its second is below 30, since a
    // later minute decides alone.
    const Case cases[] = {
        {false, 11, 2, 0, 1, 59},  {true, 11, 2, 0, 2, 0},   {false, 10, 2, 0, 2, 0},
        {false, 0, 2, 0, 3, 30},   {true, 11, 2, 0, 3, 0},   {true, 65, 2, 30, 2, 30},
        {false, 65, 2, 30, 2, 29}, {true, 65, 2, 30, 3, 0},  {false, 100, 5, 0, 4, 59},
    };
    for (const Case& c : cases) {
        play::GameState game;
        game.tickCounter = static_cast<std::int16_t>(c.tickCounter);
        game.endMinute = static_cast<std::int16_t>(c.endMinute);
        game.startSecond = static_cast<std::int16_t>(c.startSecond);
        play::ClockReading now{static_cast<std::int16_t>(c.minute), static_cast<std::int16_t>(c.second)};
        EXPECT_EQ(c.over, play::runTimeOver(game, now))
            << "counter " << c.tickCounter << " at " << c.minute << ":" << c.second;
    }
}

TEST(ClockText, TheRunEndsAtTheEndMinuteAndTheStartSecondOfTheHourItBegan)
{
    struct Case {
        std::optional<machine::ClockTime> expected;
        int endMinute;
        int startSecond;
    };
    // A minute or second outside 0 to 59 names no time in the hour, so there is no end time.
    for (const Case& c : {Case{machine::ClockTime{0, 2, 0}, 2, 0}, Case{machine::ClockTime{0, 59, 59}, 59, 59},
                          Case{std::nullopt, 60, 0}, Case{std::nullopt, -1, 0}, Case{std::nullopt, 2, 60}}) {
        play::GameState game;
        game.endMinute = static_cast<std::int16_t>(c.endMinute);
        game.startSecond = static_cast<std::int16_t>(c.startSecond);
        EXPECT_EQ(play::runEndTime(game), c.expected) << c.endMinute << ":" << c.startSecond;
    }
}

}  // namespace
