/*
 * Checks the machine's time of day: how it starts, is set, is shown as text and moves on. Time is
 * the host's virtual time, so a test sets the clock, lets an exact number of microseconds pass
 * through pauses or tones, and compares the text. Cases that set the clock build a new host and
 * machine, so nothing carries over from one to the next.
 */
#include <gtest/gtest.h>

#include "machine/Machine.h"
#include "machine/headless/HeadlessHost.h"
#include "machine/MachineTestSupport.h"

namespace {

using machine::headless::HeadlessHost;

// Times in these tests are in microseconds.
constexpr std::int64_t second = 1000000;

// Lets virtual time pass by pausing (one pause count is 0.1 ms).
void wait(machine::Machine& machine, std::int64_t micros) { machine.pause(static_cast<int>(micros / 100)); }

TEST(Clock, StartsAtTheTimeOfDayOfTheHost)
{
    // The start is 13:05:09.2. Two seconds later it is 13:05:11.2, which the text rounds down to
    // 11.
    HeadlessHost host{(13 * 3600 + 5 * 60 + 9) * second + 200000};
    machine::Machine machine{host};
    EXPECT_EQ(machine.clockText(), "13:05:09");
    wait(machine, 2 * second);
    EXPECT_EQ(machine.clockText(), "13:05:11");
}

TEST(Clock, TextRoundsToTheNearestSecondAndShowsHour24)
{
    struct Case {
        const char* expected;
        const char* set;
        std::int64_t after;
    };
    // Halves round up: 1.49 s shows 1 and 1.5 s shows 2. At 23:59:59 plus 0.5 s the clock is still
    // before midnight, so rounding gives 24:00:00; at plus 1 s the clock itself has returned to 0.
    for (Case c : {
             Case{"00:00:00", "00:00:00", 0},
             Case{"00:00:01", "00:00:00", 1400000},
             Case{"00:00:02", "00:00:00", 1600000},
             Case{"00:00:01", "00:00:00", 1490000},
             Case{"00:00:02", "00:00:00", 1500000},
             Case{"00:02:00", "00:00:00", 120 * second},
             Case{"01:00:00", "00:59:59", 500000},
             Case{"24:00:00", "23:59:59", 500000},   // the hour does not wrap in the text
             Case{"23:59:59", "23:59:59", 490000},
             Case{"00:00:00", "23:59:59", 1000000},  // the clock itself wraps at midnight
             Case{"00:00:01", "23:59:59", 1600000},
         }) {
        HeadlessHost host;
        machine::Machine machine{host};
        machine.setClock(c.set);
        wait(machine, c.after);
        EXPECT_EQ(machine.clockText(), c.expected) << c.set << " + " << c.after << " us";
    }
}

TEST(Clock, SetTakesFieldsOfOneOrTwoDigitsWithColonsOrFullStops)
{
    struct Case {
        const char* expected;
        const char* set;
    };
    // A missing leading zero is filled in by the text, and the two separators may be mixed within
    // one time.
    for (Case c : {Case{"01:02:03", "1:2:3"}, Case{"01:02:03", "1.2.3"}, Case{"23:59:59", "23.59:59"},
                   Case{"00:00:00", "0:0:0"}, Case{"09:08:07", "09:08:07"}}) {
        HeadlessHost host;
        machine::Machine machine{host};
        machine.setClock(c.set);
        EXPECT_EQ(machine.clockText(), c.expected) << c.set;
    }
}

TEST(Clock, SetRefusesTimesTheClockCannotHold)
{
    // Out-of-range fields, a wrong number of fields, more than two digits, signs, blanks and
    // trailing characters are all refused, not trimmed or wrapped.
    for (const char* text : {"24:00:00", "12:60:00", "12:00:60", "", "12:00", "12:00:00:00", "123:0:0",
                             "1:2:300", "a:b:c", "-1:00:00", "+1:00:00", "12:00:00x", " 1:00:00", "1::0"}) {
        HeadlessHost host;
        machine::Machine machine{host};
        // A refusal ends the program, so runToEnd takes the end and hands back its status and
        // output.
        machinetest::Ending end = machinetest::runToEnd([&] { machine.setClock(text); });
        EXPECT_EQ(end.exitStatus, 1) << '"' << text << '"';
        EXPECT_EQ(machinetest::reportedMessage(end), "Illegal function call") << '"' << text << '"';
    }
}

TEST(Clock, KeepsItsPaceWhileTonesSound)
{
    HeadlessHost host;
    machine::Machine machine{host};
    machine.setClock("00:00:00");
    for (int i = 0; i < 20; ++i)
        machine.playTone(938, 2);  // each waits for the one before
    // 19 whole tones have been waited for: 19 × 2 ticks ≈ 2.09 s.
    EXPECT_EQ(machine.clockText(), "00:00:02");
}

}  // namespace
