/*
 * Types keys into a headless host and reads them back through pollKey, which hands over one whole
 * key per call, or an empty string when none waits. The tests move the clock with pause, so a key
 * stamped for later shows up only after it.
 */
#include <gtest/gtest.h>

#include "machine/Machine.h"
#include "machine/PcKeyTexts.h"
#include "machine/headless/HeadlessHost.h"

namespace {

using machine::headless::HeadlessHost;

// Kept as a std::string because the key is the two bytes 0 and 77, and C text would end at the 0.
const std::string cursorRight{machine::keyText::right};

struct Keys : testing::Test {
    HeadlessHost host;
    machine::Machine machine{host};
};

TEST_F(Keys, PollWithNothingTypedGivesEmptyAtOnce)
{
    EXPECT_EQ(machine.pollKey(), "");
    EXPECT_EQ(host.nowMicros(), 0);
    EXPECT_EQ(host.waitCount(), 0);
}

TEST_F(Keys, KeysComeOutInTheOrderTypedWithExtendedKeysWhole)
{
    host.typeKey("5");
    host.typeKey(cursorRight);
    host.typeKey("\x10");  // Ctrl-P
    EXPECT_EQ(machine.pollKey(), "5");
    std::string right = machine.pollKey();
    ASSERT_EQ(right.size(), 2u);
    EXPECT_EQ(right[0], 0);
    EXPECT_EQ(right[1], 77);
    EXPECT_EQ(machine.pollKey(), "\x10");
    EXPECT_EQ(machine.pollKey(), "");
}

TEST_F(Keys, KeyTypedLaterIsNotSeenBeforeItsTime)
{
    host.typeKey("a", 1000);
    EXPECT_EQ(machine.pollKey(), "");
    // A count lasts 100 microseconds, so the pause ends at exactly 1000, and a key due at that
    // very moment must already be seen.
    machine.pause(10);
    EXPECT_EQ(machine.pollKey(), "a");
}

TEST_F(Keys, CtrlBreakIsReportedOnceAheadOfKeysTypedBefore)
{
    host.typeKey("x");
    host.pressCtrlBreak();
    EXPECT_EQ(machine.pollKey(), "\x03");
    EXPECT_EQ(machine.pollKey(), "x");
    EXPECT_EQ(machine.pollKey(), "");
}

TEST_F(Keys, CtrlBreakSurvivesFlushKeys)
{
    host.pressCtrlBreak();
    host.typeKey("x");
    machine.flushKeys();
    EXPECT_EQ(machine.pollKey(), "\x03");
    EXPECT_EQ(machine.pollKey(), "");
}

TEST_F(Keys, FlushDropsKeysTypedBeforeAndKeepsKeysTypedAfter)
{
    host.typeKey("1");
    host.typeKey("2");
    host.typeKey(cursorRight);
    machine.pause(5);
    machine.flushKeys();
    host.typeKey("3", host.nowMicros() + 100);
    machine.pause(5);
    EXPECT_EQ(machine.pollKey(), "3");
    EXPECT_EQ(machine.pollKey(), "");
}

TEST_F(Keys, BufferHoldsSixteenKeysAndDropsTheRest)
{
    // The letters run from a to t; the buffer keeps the oldest sixteen, a to p, and the newest
    // four are lost.
    for (char c = 'a'; c < 'a' + 20; ++c)
        host.typeKey(std::string(1, c));
    machine.pause(1);  // the keys arrive while the game is not looking
    std::string typed;
    for (std::string key = machine.pollKey(); !key.empty(); key = machine.pollKey())
        typed += key;
    EXPECT_EQ(typed, "abcdefghijklmnop");
}

}  // namespace
