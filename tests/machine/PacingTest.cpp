/*
 * Measures on the headless host's clock how long passes, pauses, tones and polls take. A pass is
 * due 6000 microseconds after the previous one or after the last wait inside it, whichever is
 * later, so waiting is never made up by shorter passes. When a refresh length is set, passes due
 * within it share one wake-up and a key may end a pass early, but the deadlines themselves stay
 * put. The exact times expected here depend on that schedule carrying over from one call to the
 * next.
 */
#include <gtest/gtest.h>

#include <vector>

#include "machine/Machine.h"
#include "machine/Pacing.h"
#include "machine/headless/HeadlessHost.h"

namespace {

using machine::headless::HeadlessHost;
namespace pacing = machine::pacing;

struct Pacing : testing::Test {
    HeadlessHost host;
    machine::Machine machine{host};

    // The times at which a run of passes end.
    std::vector<std::int64_t> passEnds(int passes)
    {
        // Successive calls within a test continue one schedule, so the times returned are
        // absolute, not counted from the call.
        std::vector<std::int64_t> ends;
        for (int i = 0; i < passes; ++i) {
            machine.endPass();
            ends.push_back(host.nowMicros());
        }
        return ends;
    }
};

TEST(PacingTable, GivesTheGameItsSpeeds)
{
    // A ship left alone takes 61 descent steps to crash, each after
    // descentDelay + 1 passes.
    struct Case {
        double expectedSeconds;
        int descentDelay;
    };
    for (Case c : {Case{24, 65}, Case{14, 37}, Case{58, 158}}) {
        // For a delay of 65 this is 61 * 66 * 6000 microseconds, about 24.2 seconds.
        double seconds = 61.0 * (c.descentDelay + 1) * pacing::passMicros / 1e6;
        EXPECT_NEAR(seconds, c.expectedSeconds, 0.5) << "descent delay " << c.descentDelay;
    }
    EXPECT_EQ(pacing::scoreDelayMicros, 3000000);
    // A clock tick: 65536 counts of the 1193180 Hz timer, about 54.9 ms.
    EXPECT_NEAR(pacing::toneUnitsMicros(32), 54925.4, 0.5);
}

TEST_F(Pacing, PassesEndSixMillisecondsApart)
{
    EXPECT_EQ(passEnds(4), (std::vector<std::int64_t>{6000, 12000, 18000, 24000}));
}

TEST_F(Pacing, TimeSpentWaitingInAPassIsNeverMadeUp)
{
    passEnds(2);
    machine.pause(1500);  // 150 ms inside the third pass
    // Two passes end at 12000 and the pause at 162000, so the third pass is due at 168000 instead
    // of 18000.
    EXPECT_EQ(passEnds(3), (std::vector<std::int64_t>{168000, 174000, 180000}));
    machine.playTone(938, 2);
    machine.playTone(938, 2);  // waits for the first tone inside this pass
    // Time spent inside playTone counts as a wait like a pause, so the next pass is timed from the
    // moment the call returned.
    const std::int64_t toneEnd = host.nowMicros();
    EXPECT_EQ(passEnds(2), (std::vector<std::int64_t>{toneEnd + 6000, toneEnd + 12000}));
}

TEST_F(Pacing, FirstPassAfterALongWaitStillLastsAPass)
{
    passEnds(1);
    for (int i = 0; i < 100; ++i)
        machine.sleepBetweenPolls();  // a screen that polls for a key
    const std::int64_t waited = host.nowMicros();
    EXPECT_EQ(waited, 6000 + 100 * pacing::longestPollSleepMicros);
    EXPECT_EQ(passEnds(2), (std::vector<std::int64_t>{waited + 6000, waited + 12000}));
}

TEST_F(Pacing, KeysDoNotShortenAPass)
{
    for (int t = 1000; t < 30000; t += 1000)
        host.typeKey("l", t);
    EXPECT_EQ(passEnds(5), (std::vector<std::int64_t>{6000, 12000, 18000, 24000, 30000}));
    EXPECT_EQ(machine.pollKey(), "l") << "the keys wait in the buffer";
}

TEST_F(Pacing, AStalledLoopCatchesUpAtMostOneRefresh)
{
    passEnds(1);
    host.stall(8000);  // a little late: the next passes keep their deadlines
    // The stall ends at 14000, 2000 late for the pass due at 12000, which ends at once; the
    // following one still meets 18000.
    EXPECT_EQ(passEnds(2), (std::vector<std::int64_t>{14000, 18000}));
    host.stall(2000000);  // two seconds lost: dropped, not run off in a burst
    const std::int64_t resumed = host.nowMicros();
    // The pass was due at 24000, far too long ago to catch up, so the schedule starts afresh from
    // the present moment.
    EXPECT_EQ(passEnds(2), (std::vector<std::int64_t>{resumed, resumed + 6000}));
}

TEST_F(Pacing, PassesDueWithinOneRefreshRunAfterOneWakeUp)
{
    // The wake-up at 6000 also serves the passes due at 12000 and 18000, but 24000 is 18000 away,
    // more than a refresh, and needs its own. That makes three passes per wait, 100 waits for 300
    // passes.
    host.setPassBatchMicros(16667);
    const int waitsBefore = host.waitCount();
    int lateOrEarly = 0;
    for (int pass = 1; pass <= 300; ++pass) {
        machine.endPass();
        // A pass may run ahead of its deadline by less than one refresh, never behind.
        std::int64_t ahead = pass * pacing::passMicros - host.nowMicros();
        if (ahead < 0 || ahead >= 16667)
            ++lateOrEarly;
    }
    EXPECT_EQ(lateOrEarly, 0);
    // Pass 298 is the last to sleep, until 1788000; 299 and 300 follow without waiting.
    EXPECT_EQ(host.nowMicros(), 300 * pacing::passMicros - 2 * pacing::passMicros)
        << "the last wake-up runs the two passes after it at once";
    EXPECT_EQ(host.waitCount() - waitsBefore, 100);
}

TEST_F(Pacing, AKeyIsAnsweredByAPassDueWithinOneRefresh)
{
    host.setPassBatchMicros(16667);
    EXPECT_EQ(passEnds(6), (std::vector<std::int64_t>{6000, 6000, 6000, 24000, 24000, 24000}));
    host.typeKey("5", 26000);  // while the pass due at 42000 sleeps
    // The pass due at 42000 may end from 25333 on, so a key at 26000 ends it immediately.
    EXPECT_EQ(passEnds(1), (std::vector<std::int64_t>{26000})) << "the key wakes it, and it ends";
    EXPECT_EQ(machine.pollKey(), "5");
    // Timed from the early end at 26000, the next pass would come at 32000; its deadline stays
    // 48000 instead.
    EXPECT_EQ(passEnds(3), (std::vector<std::int64_t>{48000, 48000, 48000})) << "the deadlines stay";
    host.typeKey("6", 49000);  // the pass due at 66000 sleeps
    EXPECT_EQ(passEnds(1), (std::vector<std::int64_t>{66000 - 16667})) << "at most one refresh early";
    EXPECT_EQ(machine.pollKey(), "6");
    EXPECT_EQ(passEnds(1), (std::vector<std::int64_t>{72000}));
}

TEST_F(Pacing, TypingNeverMakesTheShipsFaster)
{
    host.setPassBatchMicros(16667);
    // The keys cover two seconds, longer than the 1.8 seconds of the 300 passes, so typing never
    // stops during the run.
    for (std::int64_t t = 500; t < 2000000; t += 7000)
        host.typeKey("7", t);
    for (int pass = 1; pass <= 300; ++pass) {
        machine.endPass();
        const std::int64_t ahead = pass * pacing::passMicros - host.nowMicros();
        // A full refresh is allowed here, unlike in the test without keys, because a key can end a
        // pass exactly that early.
        EXPECT_TRUE(ahead >= 0 && ahead <= 16667) << "pass " << pass << " ends " << ahead << " us early";
        machine.pollKey();
    }
}

TEST_F(Pacing, PauseCountsAndTheScoreDelay)
{
    struct Case {
        std::int64_t expectedMicros;
        int count;
    };
    // A count is worth 100 microseconds; zero and negative counts take no time at all.
    for (Case c : {Case{0, 0}, Case{0, -5}, Case{100, 1}, Case{10000, 100}, Case{150000, 1500}}) {
        const std::int64_t before = host.nowMicros();
        machine.pause(c.count);
        EXPECT_EQ(host.nowMicros() - before, c.expectedMicros) << "pause " << c.count;
    }
    const std::int64_t before = host.nowMicros();
    machine.scoreDelay();
    EXPECT_EQ(host.nowMicros() - before, 3000000);
}

TEST_F(Pacing, WaitsPresentTheScreenAndTheSleepBetweenPollsWakesForAKey)
{
    machine.pause(10);
    EXPECT_GE(host.presentCount(), 1);
    host.typeKey("k", 5000);
    machine.sleepBetweenPolls();
    EXPECT_EQ(host.nowMicros(), 5000) << "a key ends the sleep at once";
    machine.sleepBetweenPolls();
    // The key is still unread in the buffer, yet the sleep runs its full length: it is the arrival
    // of a key that wakes it, not its presence.
    EXPECT_EQ(host.nowMicros(), 5000 + pacing::longestPollSleepMicros) << "else it sleeps its timeout";
    EXPECT_EQ(machine.pollKey(), "k");
}

TEST_F(Pacing, PauseKeepsTakingKeysWhileItSleeps)
{
    host.typeKey("a", 1000);
    host.typeKey("b", 2000);
    machine.pause(100);
    EXPECT_EQ(host.nowMicros(), 10000) << "the keys woke the sleep, not the pause";
    EXPECT_EQ(machine.pollKey(), "a");
    EXPECT_EQ(machine.pollKey(), "b");
}

TEST_F(Pacing, IdlePassesAreSleptThroughUntilTheClockTextReachesTheLimit)
{
    host.setSleepThroughIdlePasses(true);
    machine.setClock("00:01:00");
    // The clock text rounds to the second: it reads 00:01:02 from 1.5 s on.
    machine.expectIdlePasses(1000, machine::ClockTime{0, 1, 2});
    // A thousand idle passes would last six seconds, so the clock limit at 1.5 seconds ends the
    // sleep first.
    machine.endPass();
    EXPECT_EQ(host.nowMicros(), 1500000);
    EXPECT_EQ(machine.clockText(), "00:01:00") << "the next pass runs behind, at its own time 6 ms in";
}

}  // namespace
