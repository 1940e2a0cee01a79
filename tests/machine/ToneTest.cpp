/*
 * Checks how the machine turns a frequency and a tick count into tones on its host, each noted
 * there as start time, timer divider and length in microseconds. The host's clock is simulated and
 * moves on when the machine waits, so nowMicros() tells how long a call blocked. A tone sounds in
 * the background, and a later playTone first waits for it to end. Cases that end the program run
 * on a host and machine of their own.
 */
#include <gtest/gtest.h>

#include <deque>

#include "machine/Machine.h"
#include "machine/Pacing.h"
#include "machine/headless/HeadlessHost.h"
#include "machine/MachineTestSupport.h"

namespace {

using machine::headless::HeadlessHost;
using Tone = HeadlessHost::Tone;

// 2 ticks are 64 units of 1/32 tick, 2048 timer counts each.
constexpr std::int64_t twoTicks = (64 * 2048 * 1000000LL + 1193180 / 2) / 1193180;
// Half the divisor is added so that the integer division rounds to the nearest microsecond. One
// tick is 54925.49 and becomes 54925, two ticks are 109850.99 and become 109851, so twoTicks is
// not twice oneTick.
constexpr std::int64_t oneTick = (32 * 2048 * 1000000LL + 1193180 / 2) / 1193180;

struct Tones : testing::Test {
    HeadlessHost host;
    // Declared after the host it refers to, so the host is built first and destroyed last.
    machine::Machine machine{host};
};

TEST_F(Tones, ToneStartsAtOnceWithTheTimerDividerAndItsLength)
{
    machine.playTone(938, 2);
    EXPECT_EQ(host.nowMicros(), 0);
    ASSERT_EQ(host.tones().size(), 1u);
    EXPECT_EQ(host.tones()[0], (Tone{0, 1272, twoTicks}));  // 1193180 / 938 = 1272.05
    EXPECT_EQ(twoTicks, 109851);
}

TEST_F(Tones, SecondToneWaitsForTheFirstAndFollowsWithoutGap)
{
    machine.playTone(938, 2);
    machine.playTone(938, 1);
    EXPECT_EQ(host.nowMicros(), twoTicks) << "the second call returns when the first tone ends";
    // A pause of 1500 lasts 150000 microseconds, longer than the 54925 of the second tone.
    machine.pause(1500);  // the game runs on while the second tone sounds
    EXPECT_EQ(host.nowMicros(), twoTicks + 150000);
    machine.playTone(938, 1);  // the second tone ended during the pause: no wait
    EXPECT_EQ(host.nowMicros(), twoTicks + 150000);
    EXPECT_EQ(host.tones(), (std::deque<Tone>{
                                {0, 1272, twoTicks},
                                {twoTicks, 1272, oneTick},
                                {twoTicks + 150000, 1272, oneTick},
                            }));
}

TEST_F(Tones, DurationZeroStopsTheToneAndDoesNotWait)
{
    machine.playTone(938, 2);
    machine.pause(10);
    machine.playTone(938, 0);
    EXPECT_EQ(host.toneStops(), (std::deque<std::int64_t>{1000}));
    machine.playTone(1000, 1);
    // Without the stop this call would have waited until 109851, the end of the two-tick tone.
    EXPECT_EQ(host.nowMicros(), 1000);
    EXPECT_EQ(host.tones().back(), (Tone{1000, 1193, oneTick}));
}

TEST_F(Tones, LongDurationsAreCappedAt65535Units)
{
    const std::int64_t capped = machine::pacing::toneUnitsMicros(65535);
    struct Case {
        std::int64_t expectedMicros;
        int ticks;
    };
    // 2047 ticks are 65504 units and still fit. 2048 ticks are 65536 units, one too many, so they
    // get the length of 65535, as does every longer duration tried here.
    for (Case c : {Case{machine::pacing::toneUnitsMicros(2047 * 32), 2047}, Case{capped, 2048}, Case{capped, 65535}}) {
        HeadlessHost fresh;
        machine::Machine m{fresh};
        m.playTone(938, c.ticks);
        ASSERT_EQ(fresh.tones().size(), 1u);
        EXPECT_EQ(fresh.tones()[0].durationMicros, c.expectedMicros) << c.ticks << " ticks";
    }
    // Works out the cap apart from the helper under test, in floating point: about 112.49 seconds.
    EXPECT_NEAR(static_cast<double>(capped), 65535.0 / 32 * 65536 / 1193180 * 1e6, 1.0);
}

TEST_F(Tones, RefusedArgumentsEndWithIllegalFunctionCall)
{
    struct Case {
        int frequency;
        int ticks;
    };
    // 36 Hz is the highest frequency refused and 37 the lowest accepted. For the ticks, -1 and
    // 65536 lie just outside the accepted range.
    for (Case c : {Case{30, 1}, Case{36, 1}, Case{0, 1}, Case{-938, 1}, Case{938, 65536}, Case{938, -1}}) {
        HeadlessHost fresh;
        machine::Machine m{fresh};
        machinetest::Ending end = machinetest::runToEnd([&] { m.playTone(c.frequency, c.ticks); });
        EXPECT_EQ(end.exitStatus, 1) << c.frequency << " Hz, " << c.ticks << " ticks";
        EXPECT_EQ(machinetest::reportedMessage(end), "Illegal function call");
        EXPECT_TRUE(fresh.tones().empty());
    }
    machine.playTone(37, 65535);  // the limits themselves are accepted
    EXPECT_EQ(host.tones().size(), 1u);
}

TEST_F(Tones, CtrlBreakNoticedByATone)
{
    struct Case {
        const char* what;
        bool toneSounding;
    };
    for (Case c : {Case{"while a tone waits", true}, Case{"with no tone sounding", false}}) {
        HeadlessHost fresh;
        machine::Machine m{fresh};
        if (c.toneSounding) {
            m.playTone(938, 2);
            // At 50000 the first tone still has more than half of its 109851 microseconds to go,
            // so the break arrives while the next playTone waits.
            fresh.pressCtrlBreak(50000);
        } else {
            fresh.pressCtrlBreak();
        }
        machinetest::Ending end = machinetest::runToEnd([&] { m.playTone(938, 1); });
        EXPECT_TRUE(end.ended) << c.what;
        EXPECT_EQ(end.exitStatus, 0) << c.what << ": the player asked to stop, no error";
        EXPECT_EQ(end.standardError, "velloquintarix: *Break*\n") << c.what;
        // A new line, the text, a new line: from the top left it stands on row 2.
        EXPECT_TRUE(machinetest::showsText(m.screen(), 2, 1, "*Break*")) << c.what;
        EXPECT_EQ(m.textCursor(), (machine::TextCursor{3, 1})) << c.what;
        EXPECT_FALSE(fresh.reportShown()) << c.what << ": nothing waits for a key";
        EXPECT_EQ(fresh.tones().size(), c.toneSounding ? 1u : 0u) << c.what << ": the new tone never starts";
    }
}

TEST_F(Tones, CtrlBreakTakenByPollKeyIsNotSeenAgainByATone)
{
    host.pressCtrlBreak();
    // pollKey takes the break out as an ordinary key text, which leaves nothing pending to end the
    // program at the next tone.
    EXPECT_EQ(machine.pollKey(), "\x03");
    machine.playTone(938, 1);
    EXPECT_EQ(host.tones().size(), 1u);
}

}  // namespace
