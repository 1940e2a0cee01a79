/*
 * Checks how stick and pointer positions are mapped to the five launcher columns. A stick axis
 * becomes a count, and the game's joystickColumn turns that count into a column, so the tests
 * chain the two to see that they agree. The pointer is checked against the launcher boxes built
 * from the game's tables.
 */
#include <gtest/gtest.h>

#include "machine/window/StickMapping.h"
#include "play/PlayGeometry.h"
#include "play/Steering.h"
#include "play/Tables.h"

namespace {

using namespace machine::window;
using play::joystickColumn;

TEST(StickMapping, EachColumnTakesAFifthOfTheStickTravel)
{
    struct Case {
        int expectedCount;
        int axis;
    };
    // A fifth of the travel is 13107.2 axis units; the left edge is -32768.
    for (Case c : {Case{1, -32768}, Case{18, -19661}, Case{19, -19660}, Case{53, -6554}, Case{54, -6553},
                   Case{99, 6553}, Case{100, 6554}, Case{138, 19660}, Case{139, 19661}, Case{499, 32767}}) {
        // The first edge lies at -32768 + 13107.2 = -19660.8, so -19661 still gives 18 and -19660
        // already gives 19.
        EXPECT_EQ(joystickCountForAxis(c.axis), c.expectedCount) << "axis " << c.axis;
    }
    EXPECT_EQ(joystickColumn(joystickCountForAxis(0)), 3) << "a stick at rest points at the middle column";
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
    // Each count is half the sum of its band's ends, rounded down: 19 to 53 gives 36, and 139 to
    // 499 gives 319.
    for (Case c : {Case{9, 1}, Case{36, 2}, Case{76, 3}, Case{119, 4}, Case{319, 5}}) {
        EXPECT_EQ(joystickCountForColumn(c.column), c.expectedCount);
        EXPECT_EQ(joystickColumn(c.expectedCount), c.column);
    }
}

TEST(StickMapping, PointerSelectsTheColumnWhoseLauncherBoxItIsAbove)
{
    play::GameTables tables;
    play::buildGameTables(tables);
    for (int column = 1; column <= 5; ++column) {
        const play::Box box = play::launcherBox(tables, column);
        for (int x = box.x1; x <= box.x2; ++x)
            ASSERT_EQ(columnForScreenX(x + 0.5), column) << "x " << x;
    }
    // The gaps are split in the middle; beyond the screen the outer columns hold.
    struct Case {
        int expectedColumn;
        double x;
    };
    // The edges lie at 62.5, 127.5, 192.5 and 257.5, and each is tried a tenth of a pixel to
    // either side.
    for (Case c : {Case{1, -40}, Case{1, 62.4}, Case{2, 62.6}, Case{2, 127.4}, Case{3, 127.6}, Case{3, 192.4},
                   Case{4, 192.6}, Case{4, 257.4}, Case{5, 257.6}, Case{5, 319.9}, Case{5, 400}}) {
        EXPECT_EQ(columnForScreenX(c.x), c.expectedColumn) << "x " << c.x;
    }
}

}  // namespace
