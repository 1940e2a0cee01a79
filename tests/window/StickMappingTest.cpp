#include <gtest/gtest.h>

#include "machine/window/StickMapping.h"

namespace {

using namespace machine::window;

// The game's own bands: the column a count selects.
int gameColumn(int count)
{
    return count < 19 ? 1 : count <= 53 ? 2 : count <= 99 ? 3 : count <= 138 ? 4 : count <= 499 ? 5 : 0;
}

TEST(StickMapping, EachColumnTakesAFifthOfTheStickTravel)
{
    struct Case {
        int expectedCount;
        int axis;
    };
    // A fifth of the travel is 13107.2 axis units; the left edge is -32768.
    for (Case c : {Case{1, -32768}, Case{18, -19661}, Case{19, -19660}, Case{53, -6554}, Case{54, -6553},
                   Case{99, 6553}, Case{100, 6554}, Case{138, 19660}, Case{139, 19661}, Case{499, 32767}}) {
        EXPECT_EQ(joystickCountForAxis(c.axis), c.expectedCount) << "axis " << c.axis;
    }
    EXPECT_EQ(gameColumn(joystickCountForAxis(0)), 3) << "a stick at rest points at the middle column";
}

TEST(StickMapping, CountGrowsWithTheStickAndNeverLeavesTheBands)
{
    int previous = 0;
    for (int axis = -32768; axis <= 32767; ++axis) {
        int count = joystickCountForAxis(axis);
        ASSERT_GE(count, previous) << "axis " << axis;
        ASSERT_GE(count, 1);
        ASSERT_LE(count, 499);
        previous = count;
    }
}

TEST(StickMapping, ColumnCountsAreTheMiddlesOfTheBands)
{
    struct Case {
        int expectedCount;
        int column;
    };
    for (Case c : {Case{9, 1}, Case{36, 2}, Case{76, 3}, Case{119, 4}, Case{319, 5}}) {
        EXPECT_EQ(joystickCountForColumn(c.column), c.expectedCount);
        EXPECT_EQ(gameColumn(c.expectedCount), c.column);
    }
}

TEST(StickMapping, PointerSelectsTheColumnWhoseLauncherBoxItIsAbove)
{
    // The game's column x values; each launcher box runs from x - 1 to x + 49.
    const int columnX[] = {6, 71, 136, 201, 266};
    for (int column = 1; column <= 5; ++column) {
        for (int x = columnX[column - 1] - 1; x <= columnX[column - 1] + 49; ++x)
            ASSERT_EQ(columnForScreenX(x + 0.5), column) << "x " << x;
    }
    // The gaps are split in the middle; beyond the screen the outer columns hold.
    struct Case {
        int expectedColumn;
        double x;
    };
    for (Case c : {Case{1, -40}, Case{1, 62.4}, Case{2, 62.6}, Case{2, 127.4}, Case{3, 127.6}, Case{3, 192.4},
                   Case{4, 192.6}, Case{4, 257.4}, Case{5, 257.6}, Case{5, 319.9}, Case{5, 400}}) {
        EXPECT_EQ(columnForScreenX(c.x), c.expectedColumn) << "x " << c.x;
    }
}

}  // namespace
