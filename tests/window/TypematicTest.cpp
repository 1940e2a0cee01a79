#include <gtest/gtest.h>

#include "machine/window/Typematic.h"

namespace {

using machine::window::Typematic;

constexpr std::int64_t delay = Typematic::delayMicros;
constexpr std::int64_t period = Typematic::periodMicros;

TEST(Typematic, HeldKeyRepeatsAfterHalfASecondThenElevenTimesASecond)
{
    Typematic t;
    t.press(4, "a", 1000);
    EXPECT_EQ(t.takeDue(1000 + delay - 1), 0);
    EXPECT_EQ(t.nextDueMicros(), 1000 + delay);
    EXPECT_EQ(t.takeDue(1000 + delay), 1);
    EXPECT_EQ(t.takeDue(1000 + delay + period - 1), 0);
    EXPECT_EQ(t.takeDue(1000 + delay + period), 1);
    // A game that looked away for a second finds the repeats of that second.
    EXPECT_EQ(t.takeDue(1000 + delay + period + 1000000), 10);
    EXPECT_EQ(t.keyText(), "a");
    // 10.9 a second.
    EXPECT_NEAR(1e6 / period, 10.9, 0.01);
}

TEST(Typematic, OnlyTheKeyPressedLastRepeats)
{
    Typematic t;
    t.press(4, "a", 0);
    t.press(5, "b", 200000);
    t.release(4);  // letting go of the first key changes nothing
    EXPECT_EQ(t.takeDue(200000 + delay), 1);
    EXPECT_EQ(t.keyText(), "b");
    t.press(225, "", 800000);  // a Shift pressed: nothing repeats any more
    EXPECT_EQ(t.takeDue(3000000), 0);
    EXPECT_EQ(t.nextDueMicros(), std::nullopt);
}

TEST(Typematic, ReleaseStopsTheRepeat)
{
    Typematic t;
    t.press(4, "a", 0);
    t.release(4);
    EXPECT_EQ(t.takeDue(delay * 4), 0);
    t.press(4, "a", 0);
    t.releaseAll();  // the window lost the keyboard
    EXPECT_EQ(t.takeDue(delay * 4), 0);
}

TEST(Typematic, KeyWhoseTextComesLaterRepeatsThatText)
{
    Typematic t;
    t.press(4, "", 0);
    t.setKeyText(4, "q");
    t.setKeyText(5, "z");  // another key's text changes nothing
    EXPECT_EQ(t.takeDue(delay), 1);
    EXPECT_EQ(t.keyText(), "q");
}

}  // namespace
