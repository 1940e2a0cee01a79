/*
 * Checks the joystick steering from the measured count to the launcher on the screen. A count maps
 * to a column from 1 to 5, or to 0 when no stick answers; steerWithJoystick measures, moves the
 * launcher if the column differs from its present one, and charges 10 ticks for the move.
 */
#include <gtest/gtest.h>

#include "play/PlayFixture.h"
#include "play/Steering.h"

namespace playtest {
namespace {

TEST(Steering, CountsMapToColumnsByTheThresholds)
{
    struct Case {
        int column;
        int count;
    };
    // Both sides of each threshold are tried, such as 18 and 19 between columns 1 and 2. From 500
    // on the result is 0.
    const Case cases[] = {{1, 1},   {1, 18},  {2, 19},  {2, 53},  {3, 54},    {3, 99},   {4, 100},
                          {4, 138}, {5, 139}, {5, 499}, {0, 500}, {0, 32767}, {1, -5}};
    for (const Case& c : cases)
        EXPECT_EQ(c.column, play::joystickColumn(c.count)) << c.count;
}

class Steer : public PlayTest {
protected:
    void SetUp() override
    {
        // The stick is set before the wave starts, so the set-up already steers to column 3. That
        // move may cost ticks, hence the counter is cleared last.
        records.settings.joystickControl = -1;
        host.setJoystick(60);  // column 3
        startFirstWave();
        records.game.tickCounter = 0;
    }
};

TEST_F(Steer, EachChangeOfColumnCostsThePenaltyOnceAndMovesTheLauncher)
{
    ASSERT_EQ(3, records.game.launcherColumn);
    host.setJoystick(120);
    play::steerWithJoystick(machine, records);
    EXPECT_EQ(4, records.game.launcherColumn);
    EXPECT_EQ(4, records.game.drawnLauncherColumn);
    EXPECT_EQ(10, records.game.tickCounter);
    EXPECT_EQ(launcherColour, colourAt(x(4) + 3, 140));
    // The old launcher's box, 51 by 27 pixels from one pixel left of the column, must be empty.
    EXPECT_TRUE(allColour(x(3) - 1, 114, x(3) + 49, 140, 0));

    // A copy, so that it keeps the picture from before the second call.
    machine::Screen screen = machine.screen();
    play::steerWithJoystick(machine, records);
    EXPECT_EQ(10, records.game.tickCounter) << "a stick held still costs nothing";
    EXPECT_EQ(screen, machine.screen()) << "and draws nothing";
}

TEST_F(Steer, NoAnsweringStickGivesUpAfterFiveMeasurements)
{
    host.setJoystick(500);
    play::GameRecords before = records;
    machine::Screen screen = machine.screen();
    counting.joystickReads = 0;
    play::steerWithJoystick(machine, records);
    EXPECT_EQ(5, counting.joystickReads);
    EXPECT_EQ(before.game, records.game);
    EXPECT_EQ(screen, machine.screen());
}

TEST_F(Steer, ACountOf500IsMeasuredAgain)
{
    counting.joystickReads = 0;
    // The first two counts give no column and are measured again; the 10 gives column 1, and the
    // penalty is charged once, not for each measurement.
    counting.nextCounts = {500, 700, 10};
    play::steerWithJoystick(machine, records);
    EXPECT_EQ(3, counting.joystickReads);
    EXPECT_EQ(1, records.game.launcherColumn);
    EXPECT_EQ(10, records.game.tickCounter);
}

}  // namespace
}  // namespace playtest
