/*
 * Checks the actions a script can hang on the headless host's virtual time. An action is queued
 * with at(), beside scripted keys, and runs inside waitUntil() once the time reaches it; other
 * host calls leave it queued. The wait then returns at the action's time, not at its own deadline,
 * so a caller must wait again to go further.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/KeyBuffer.h"
#include "machine/headless/HeadlessHost.h"

namespace {

using machine::headless::HeadlessHost;

// Actions are how scripts and players look at a run: they must run when time
// reaches them, only while the game waits, and in the order they were given.
TEST(HeadlessAction, RunsInTheWaitThatReachesItsTimeInScriptOrder)
{
    HeadlessHost host;
    machine::KeyBuffer keys;
    std::vector<std::string> log;
    // Both actions and the key share one time, so only the order in which they were scripted can
    // decide. The second action must already find the key in the buffer.
    host.at(5000, [&] { log.push_back("first at " + std::to_string(host.nowMicros())); });
    host.typeKey("k", 5000);
    host.at(5000, [&] { log.push_back("second, the key " + std::string(keys.empty() ? "not yet" : "typed")); });

    host.pumpInput(keys);
    EXPECT_TRUE(log.empty()) << "not before its time";
    host.waitUntil(20000, keys);
    EXPECT_EQ(host.nowMicros(), 5000) << "the action wakes the wait at its time";
    EXPECT_EQ(log, (std::vector<std::string>{"first at 5000", "second, the key typed"}));
}

TEST(HeadlessAction, IsNotRunOutsideAWait)
{
    HeadlessHost host;
    machine::KeyBuffer keys;
    int runs = 0;
    // Due at once, yet neither pumping input nor reading the stick may run it.
    host.at(0, [&] { ++runs; });
    host.pumpInput(keys);
    host.readJoystickX();
    EXPECT_EQ(runs, 0);
    host.waitUntil(1000, keys);
    EXPECT_EQ(runs, 1);
    host.waitUntil(2000, keys);
    EXPECT_EQ(runs, 1) << "once only";
}

TEST(HeadlessAction, MayScheduleMoreEventsAndActions)
{
    HeadlessHost host;
    machine::KeyBuffer keys;
    std::vector<std::int64_t> ticks;
    // The function is held in a named variable and captured by reference so that it can schedule
    // itself again. It must therefore outlive the waits below.
    std::function<void()> tick = [&] {
        ticks.push_back(host.nowMicros());
        host.typeKey("x", host.nowMicros());
        if (ticks.size() < 3)
            host.at(host.nowMicros() + 1000, tick);
    };
    host.at(1000, tick);
    // Three waits are cut short at 1000, 2000 and 3000, and the fourth reaches 10000. The fifth is
    // there to show that nothing more runs.
    for (int i = 0; i < 5; ++i)
        host.waitUntil(10000, keys);
    EXPECT_EQ(ticks, (std::vector<std::int64_t>{1000, 2000, 3000}));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(keys.take(), "x") << "keys typed by an action at its own time are delivered";
    EXPECT_TRUE(keys.empty());
}

}  // namespace
