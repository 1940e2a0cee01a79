/*
 * Checks the headless host, which stands in for window, keyboard, joystick and sound and keeps a
 * virtual clock. Scripted events are queued with their times, and waiting moves the clock to the
 * next event or to the deadline, whichever is first. The machine's pause and sleep go through the
 * same clock, so no real time is spent. The host also guards a run: it can end the program at a
 * set time, and it throws when a game polls for ever without waiting.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "machine/KeyBuffer.h"
#include "machine/Machine.h"
#include "machine/headless/HeadlessHost.h"

namespace {

using machine::headless::HeadlessHost;

TEST(HeadlessHost, WaitJumpsToTheDeadlineOrTheNextScriptedEvent)
{
    HeadlessHost host;
    machine::KeyBuffer keys;
    host.typeKey("a", 3000);
    host.setButton(true, 7000);
    // The wait is asked to go to 10000 but stops at the key. It takes three calls, waking at 3000,
    // 7000 and 10000, to get there.
    host.waitUntil(10000, keys);
    EXPECT_EQ(host.nowMicros(), 3000);
    EXPECT_EQ(keys.take(), "a");
    EXPECT_FALSE(host.joystickButtonDown());
    host.waitUntil(10000, keys);
    EXPECT_EQ(host.nowMicros(), 7000);
    EXPECT_TRUE(host.joystickButtonDown());
    host.waitUntil(10000, keys);
    EXPECT_EQ(host.nowMicros(), 10000);
    host.waitUntil(5000, keys);
    EXPECT_EQ(host.nowMicros(), 10000) << "time never runs backwards";
}

TEST(HeadlessHost, StickAndButtonFollowTheirScript)
{
    HeadlessHost host;
    machine::Machine machine{host};
    EXPECT_EQ(machine.readJoystickX(), machine::joystickSilent) << "no joystick answers unless scripted";
    host.moveStick(36);
    host.moveStick(119, 20000);
    host.moveStick(machine::joystickSilent, 40000);  // unplugged
    host.setButton(true, 20000);
    host.setButton(false, 30000);
    struct Case {
        int count;
        bool button;
        std::int64_t at;
    };
    // The times must rise and be multiples of 100, because each is reached by a pause counted in
    // 0.1 ms: from 0 to 19900 is 199 counts. The last pause runs from 30000 to 45000 and passes
    // the unplugging at 40000 without being cut short.
    for (Case c : {Case{36, false, 0}, Case{36, false, 19900}, Case{119, true, 20000}, Case{119, false, 30000},
                   Case{machine::joystickSilent, false, 45000}}) {
        machine.pause(static_cast<int>((c.at - host.nowMicros()) / 100));
        EXPECT_EQ(machine.readJoystickX(), c.count) << "at " << c.at;
        EXPECT_EQ(machine.joystickButtonDown(), c.button) << "at " << c.at;
    }
}

TEST(HeadlessHost, ButtonPressWakesAnIdleScreen)
{
    HeadlessHost host;
    machine::Machine machine{host};
    // An odd time on purpose: the clock shows exactly 12345 only if the press itself ends the
    // sleep.
    host.setButton(true, 12345);
    while (!machine.joystickButtonDown())
        machine.sleepBetweenPolls();
    EXPECT_EQ(host.nowMicros(), 12345);
}

TEST(HeadlessHost, EndsTheProgramOnceTimePassesTheEnd)
{
    HeadlessHost host;
    machine::Machine machine{host};
    host.endAt(1000000);
    // 10000 counts of 0.1 ms are exactly the 1000000 µs of the end. One more count takes the time
    // past it, and the program ends with an exception.
    machine.pause(10000);  // exactly at the end: still running
    try {
        machine.pause(1);
        FAIL() << "the program went on";
    } catch (const machine::ProgramEnd& end) {
        EXPECT_EQ(end.exitStatus, 0);
    }
}

TEST(HeadlessHost, AGameThatPollsWithoutWaitingFailsInsteadOfHanging)
{
    HeadlessHost host;
    machine::Machine machine{host};
    // Polling alone does not move the virtual clock, so this loop would never see anything new.
    // The host gives up on it with a logic_error.
    EXPECT_THROW(
        for (;;) machine.pollKey(), std::logic_error);
    host.typeKey("x", 1000);
    std::string key;
    // Here each sleep lets time pass, so the key at 1000 µs is reached.
    while (key.empty()) {  // a polling loop that sleeps between polls is fine
        key = machine.pollKey();
        machine.sleepBetweenPolls();
    }
    EXPECT_EQ(key, "x");
}

TEST(HeadlessHost, TheToneLogKeepsOnlyTheLatestTones)
{
    HeadlessHost host;
    // Each tone starts at its own index, so the start time tells which ones were kept. With a log
    // of length L, 3L + 5 tones are played and the oldest left is number 2L + 5, while toneCount()
    // still counts them all.
    const std::int64_t tones = 3 * HeadlessHost::toneLogLength + 5;
    for (std::int64_t i = 0; i < tones; ++i) {
        host.startTone(1272, i, 1);
        host.stopTone();
    }
    EXPECT_EQ(host.toneCount(), tones);
    ASSERT_EQ(host.tones().size(), HeadlessHost::toneLogLength);
    EXPECT_EQ(host.tones().front().startMicros, tones - static_cast<std::int64_t>(HeadlessHost::toneLogLength));
    EXPECT_EQ(host.tones().back().startMicros, tones - 1);
    EXPECT_EQ(host.toneStops().size(), HeadlessHost::toneLogLength);
}

}  // namespace
