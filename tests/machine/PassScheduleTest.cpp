// The schedule of the play loop's passes, on numbers: no host, no Machine.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "machine/Pacing.h"
#include "machine/PassSchedule.h"

namespace {

using namespace machine;
// One pass, 6000 microseconds; the cases below are written as multiples of it.
constexpr std::int64_t pass = pacing::passMicros;

TEST(PassSchedule, APassEndsOnePassAfterThePreviousOneOrAfterItsLastWait)
{
    struct Case {
        std::int64_t expectedDeadline;
        std::int64_t passEnd;
        std::int64_t waitEnd;
    };
    // The later of the two times decides: the twelfth pass ends at 72000, giving 78000, but a wait
    // that lasted until 150000 moves the deadline to 156000.
    for (Case c : {Case{pass, 0, 0}, Case{13 * pass, 12 * pass, 0}, Case{150000 + pass, 12 * pass, 150000}}) {
        PassSchedule schedule;
        schedule.passEndMicros = c.passEnd;
        schedule.waitEndMicros = c.waitEnd;
        EXPECT_EQ(closePass(schedule).deadlineMicros, c.expectedDeadline) << "pass end " << c.passEnd;
    }
}

TEST(PassSchedule, ALoopThatFellFarBehindDropsTheLostTime)
{
    struct Case {
        std::int64_t expectedDeadline;
        std::int64_t now;
    };
    const std::int64_t deadline = 10 * pass;
    // Being late by exactly the longest catch-up still keeps the deadline; one microsecond more
    // and the deadline becomes the present time.
    for (Case c : {Case{deadline, deadline - 1000}, Case{deadline, deadline + pacing::longestCatchUpMicros},
                   Case{deadline + pacing::longestCatchUpMicros + 1, deadline + pacing::longestCatchUpMicros + 1}}) {
        PassSchedule schedule;
        schedule.passEndMicros = deadline - pass;
        PassEnd end = closePass(schedule);
        // This may move both the deadline in end and the schedule's own pass end, and they must
        // agree, or the next pass would again be timed from the lost time.
        keepToSchedule(schedule, end, c.now);
        EXPECT_EQ(end.deadlineMicros, c.expectedDeadline) << "now " << c.now;
        EXPECT_EQ(schedule.passEndMicros, c.expectedDeadline) << "the next pass is timed from it";
    }
}

// A pass that ends on time at its deadline, with the given promise.
PassEnd endOnTime(PassSchedule& schedule, int idlePasses, std::int64_t idleUntil)
{
    // The promise belongs to the pass now running, so it has to be made before closePass ends that
    // pass and carries it into the result.
    promiseIdlePasses(schedule, idlePasses, idleUntil);
    PassEnd end = closePass(schedule);
    keepToSchedule(schedule, end, end.deadlineMicros);
    return end;
}

TEST(PassSchedule, TheIdleSleepEndsAtTheFirstPassThatMayDoSomethingOrAtTheClockLimit)
{
    struct Case {
        const char* what;
        std::optional<std::int64_t> expectedWake;
        int idlePasses;
        std::int64_t idleUntil;
        bool keysWaiting;
        bool inputCame;
        bool buttonHeld;
    };
    // Far beyond ten idle passes, so the clock limit plays no part in the cases that use it.
    constexpr std::int64_t far = 1000 * pass;
    for (Case c : {
             // This pass ends at 6000 and ten idle ones follow, so the sleep may last until 66000.
             // In the next case the clock limit of 24001 comes sooner. No value means that there
             // is no idle sleep.
             Case{"ten idle passes", 11 * pass, 10, far, false, false, false},
             Case{"the clock's limit comes first", 4 * pass + 1, 10, 4 * pass + 1, false, false, false},
             Case{"the limit has been reached", std::nullopt, 10, pass, false, false, false},
             Case{"no promise", std::nullopt, 0, far, false, false, false},
             Case{"a key waits", std::nullopt, 10, far, true, false, false},
             Case{"input came during the pass", std::nullopt, 10, far, false, true, false},
             Case{"the button is held", std::nullopt, 10, far, false, false, true},
         }) {
        PassSchedule schedule;
        // These flags describe the pass about to be closed, so they are set before endOnTime.
        schedule.inputCame = c.inputCame;
        schedule.heldButtonDown = c.buttonHeld;
        PassEnd end = endOnTime(schedule, c.idlePasses, c.idleUntil);
        EXPECT_EQ(idleSleepEnd(schedule, end, c.keysWaiting), c.expectedWake) << c.what;
    }
}

TEST(PassSchedule, IdlePassesAreAsLongAsTheIdlePassBeforeThemWithItsPauses)
{
    PassSchedule schedule;
    // Not promised idle itself: its pauses say nothing about the idle passes.
    pauseWentBy(schedule, 0, 2000);
    // The promise made here covers the passes after this one, so the next pass is the first whose
    // pauses count toward the idle length.
    EXPECT_EQ(endOnTime(schedule, 3, 1000 * pass).idlePassMicros, pass);
    // Promised idle, with a pause of 2 ms (a joystick-mode pass).
    pauseWentBy(schedule, schedule.passEndMicros, schedule.passEndMicros + 2000);
    // That pass was promised idle and paused for 2000, so the idle passes after it are reckoned at
    // 8000 each.
    EXPECT_EQ(endOnTime(schedule, 3, 1000 * pass).idlePassMicros, pass + 2000);
}

TEST(PassSchedule, PassesThatWentByDuringTheSleepRunBehindOnTheirOwnTimesAndNoneIsDropped)
{
    PassSchedule schedule;
    PassEnd end = endOnTime(schedule, 10, 1000 * pass);
    ASSERT_EQ(idleSleepEnd(schedule, end, false), 11 * pass);
    // Input woke the sleep halfway through the fourth pass after this one.
    const std::int64_t woken = 4 * pass + pass / 2;
    // The sleep began at the pass end of 6000 and was broken off at 27000. A true result means
    // that passes became due meanwhile and must now be run one by one.
    ASSERT_TRUE(idleSleepEnded(schedule, end, woken));

    std::vector<std::int64_t> behindTimes{schedule.behindNowMicros};
    for (;;) {
        ASSERT_TRUE(runsBehind(schedule));
        // The promise is given again in each pass, as the play loop would do, and must not cause
        // the remaining ones to be skipped.
        promiseIdlePasses(schedule, 10, 1000 * pass);
        PassEnd next = closePass(schedule);
        EXPECT_FALSE(next.readAllInput) << "a pass that ran behind saw the input as it was before";
        // When it returns true, this has also moved behindNowMicros on to the time at which the
        // next pass starts.
        if (!nextPassRunsBehind(schedule, next))
            break;
        behindTimes.push_back(schedule.behindNowMicros);
    }
    // These are starting times. The pass that starts at 24000 ends at 30000, after the input at
    // 27000, so it is the last to start behind.
    EXPECT_EQ(behindTimes, (std::vector<std::int64_t>{pass, 2 * pass, 3 * pass, 4 * pass}));
    EXPECT_FALSE(runsBehind(schedule)) << "the pass due after the input runs on time";
    EXPECT_EQ(schedule.passEndMicros, 5 * pass);
    EXPECT_TRUE(closePass(schedule).readAllInput);
}

TEST(PassSchedule, APauseThatWentByDuringTheSleepTakesNoTimeAndOneReachingPastItIsWaitedFor)
{
    PassSchedule schedule;
    PassEnd end = endOnTime(schedule, 10, 1000 * pass);
    ASSERT_TRUE(idleSleepEnded(schedule, end, 3 * pass));
    // The pause from 6000 to 7000 lies wholly inside the sleep that lasted until 18000, so true
    // tells the caller not to wait for it.
    EXPECT_TRUE(pauseWentBy(schedule, pass, pass + 1000));
    EXPECT_EQ(schedule.behindNowMicros, pass + 1000) << "the game's time moves on with the pause";
    // This pause runs until 19000, past the end of the sleep, so false leaves the caller to wait
    // for it and the schedule has caught up.
    EXPECT_FALSE(pauseWentBy(schedule, pass + 1000, 3 * pass + 1000));
    EXPECT_FALSE(runsBehind(schedule)) << "the rest of the pass is on time";
    EXPECT_EQ(schedule.waitEndMicros, 3 * pass + 1000) << "the next pass is timed from the pause's end";
}

TEST(PassSchedule, InputBeforeTheNextPassWasDueEndsTheSleepWithNothingBehind)
{
    PassSchedule schedule;
    PassEnd end = endOnTime(schedule, 10, 1000 * pass);
    // Waking at 5999, just before this pass's own deadline, means that nothing was missed and
    // there is nothing to run behind.
    EXPECT_FALSE(idleSleepEnded(schedule, end, end.deadlineMicros - 1));
    EXPECT_FALSE(runsBehind(schedule));
}

TEST(PassSchedule, APassThatDidNotReadTheStickInUseMaySleepOnlyIfItWasIdle)
{
    struct Case {
        bool expectedReadAllInput;
        bool stickInUse;
        bool readStick;
        bool promisedIdle;
    };
    // In the third case the stick is in use, was not read and the pass made no claim to be idle,
    // so input may have gone unnoticed. Any one of those three being otherwise is enough for true.
    for (Case c : {Case{true, false, false, false}, Case{true, true, true, false}, Case{false, true, false, false},
                   Case{true, true, false, true}}) {
        PassSchedule schedule;
        schedule.stickInUse = c.stickInUse;
        schedule.passReadStick = c.readStick;
        schedule.passPromisedIdle = c.promisedIdle;
        EXPECT_EQ(closePass(schedule).readAllInput, c.expectedReadAllInput)
            << "stick in use " << c.stickInUse << ", read " << c.readStick << ", idle " << c.promisedIdle;
    }
    PassSchedule schedule;
    stickRead(schedule, 76);
    EXPECT_TRUE(closePass(schedule).readAllInput);
    // Closing a pass clears the mark that the stick was read, but the stick stays in use and its
    // last position stays held.
    EXPECT_FALSE(closePass(schedule).readAllInput) << "the next pass, a descent step, did not read it";
    EXPECT_EQ(schedule.heldStickX, 76);
}

TEST(PassSchedule, PassesDueWithinOneRefreshRunWithoutSleepingAndAKeyWakesARefreshEarly)
{
    constexpr std::int64_t refresh = 16667;
    PassSchedule schedule;
    PassEnd end = endOnTime(schedule, 0, 0);
    EXPECT_TRUE(waitsForDeadline(schedule, end, 0));
    EXPECT_EQ(passWakeMicros(end, refresh, false), pass);
    // A key allows the end a full refresh early, here 6000 - 16667, a time already past, so the
    // pass would end at once.
    EXPECT_EQ(passWakeMicros(end, refresh, true), pass - refresh);
    // Waking at 6000 opens a window of one refresh, up to 22667, and the next pass, due at 12000,
    // falls inside it.
    passWaitEnded(schedule, pass, refresh);
    PassEnd next = endOnTime(schedule, 0, 0);
    EXPECT_FALSE(waitsForDeadline(schedule, next, pass)) << "due within the refresh";
    EXPECT_FALSE(waitsForDeadline(schedule, next, next.deadlineMicros)) << "already due";
}

}  // namespace
