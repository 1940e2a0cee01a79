/*
 * Runs single descent steps on a fresh wave and checks which ship moves, what the picture looks
 * like afterwards and what a crash leaves behind. SetUp starts the wave, and step plants a pending
 * miss column before it calls descendStep, so a test can pick the ship to move. Results are read
 * back from the shared records, the screen and the list of tones the host has collected.
 */
#include <gtest/gtest.h>

#include "play/Descent.h"
#include "play/Launcher.h"
#include "play/PlayFixture.h"

namespace playtest {
namespace {

using play::PassResult;

class Descent : public PlayTest {
protected:
    void SetUp() override { startFirstWave(); }

    // A pendingMiss of 0 leaves the choice to the turn order, while 1 to 5 makes that column's
    // ship move instead. The field is overwritten on every call, so nothing planted for an earlier
    // step carries over.
    PassResult step(int pendingMiss = 0)
    {
        records.game.pendingMissColumn = static_cast<std::int16_t>(pendingMiss);
        return play::descendStep(machine, records);
    }
    // The stars are first put on a blank screen of their own. A pixel then passes if it is
    // background (0) or matches a star at that very place, so a star that was wiped out passes as
    // well.
    bool onlyStarsAbove(int groundTop) const
    {
        machine::Screen stars{};
        for (int star = 1; star <= 21; ++star)
            stars.at(records.tables.starX[star], records.tables.starY[star]) = 3;
        for (int py = 0; py < groundTop; ++py)
            for (int px = 0; px < 320; ++px)
                if (colourAt(px, py) != 0 && colourAt(px, py) != stars.at(px, py))
                    return false;
        return true;
    }
    bool shipBoxEmpty(int column) const { return allColour(x(column), y(column), x(column) + 49, y(column) + 21, 0); }
};

TEST_F(Descent, ColumnsTakeTurnsAndAMissedShipGoesFirstWithoutAdvancingTheTurn)
{
    struct Step {
        int pendingMiss;
        int moved;
        int roundRobin;
    };
    const Step steps[] = {{0, 1, 1}, {0, 2, 2}, {4, 4, 2}, {0, 3, 3}, {2, 2, 3},
                          {0, 4, 4}, {0, 5, 5}, {0, 1, 1}, {1, 1, 1}, {0, 2, 2}};
    // Expected rows, with index 0 unused so that columns count from 1. The third step, {4, 4, 2},
    // takes column 4 to row 2 while the turn stays at 2, so the step after it moves column 3.
    std::array<int, 6> rows{0, 1, 1, 1, 1, 1};
    for (const Step& s : steps) {
        ASSERT_EQ(PassResult::Next, step(s.pendingMiss));
        ++rows[s.moved];
        EXPECT_EQ(s.moved, records.game.descendingColumn);
        EXPECT_EQ(s.roundRobin, records.game.roundRobinColumn);
        EXPECT_EQ(0, records.game.pendingMissColumn);
        for (int column = 1; column <= 5; ++column)
            EXPECT_EQ(rows[column], records.columns[column].row) << column;
    }
}

TEST_F(Descent, AStepCarriesTheWholeBoxOneRowDownWithItsTone)
{
    std::array<std::uint8_t, 50 * 22> box{};
    auto capture = [&](int top) {
        for (int dy = 0; dy < 22; ++dy)
            for (int dx = 0; dx < 50; ++dx)
                box[dy * 50 + dx] = static_cast<std::uint8_t>(colourAt(x(1) + dx, top + dy));
    };
    auto same = [&](int top) {
        for (int dy = 0; dy < 22; ++dy)
            for (int dx = 0; dx < 50; ++dx)
                if (box[dy * 50 + dx] != colourAt(x(1) + dx, top + dy))
                    return false;
        return true;
    };
    // Planting column 1 as the missed one moves it in all twelve steps without waiting for the
    // others. The box top is read again after the step, so the saved picture is compared at its
    // new place.
    for (int row = 1; row < 13; ++row) {
        capture(y(1));
        std::size_t tones = host.tones().size();
        ASSERT_EQ(PassResult::Next, step(1));
        EXPECT_EQ(row + 1, records.columns[1].row);
        EXPECT_TRUE(same(y(1))) << "row " << row + 1;
        // The box top goes from 1 to 85 in twelve steps, 7 pixels each, so the strip of 7 lines
        // just left behind has to be blank.
        EXPECT_TRUE(allColour(x(1), y(1) - 7, x(1) + 49, y(1) - 1, 0)) << "row " << row + 1;
        ASSERT_EQ(tones + 1, host.tones().size());
        EXPECT_EQ(toneDivider, host.tones().back().divider);
    }
    EXPECT_EQ(shipAColour, colourAt(x(1) + 20, 85 + 2));
}

TEST_F(Descent, AShipLeavingRow13CrashesAtTheLauncherWhereverItStands)
{
    // Launcher 1 stands under the crashing ship, launcher 4 well away from it.
    for (int launcher : {1, 4}) {
        records = makeRecords();
        startFirstWave();
        placeLauncher(launcher);
        lowerShip(1, 13);
        step(3);  // another ship off the top row, to be cleared where it stands
        // The tone list keeps growing over both rounds, so the crash is measured from this count
        // on.
        std::size_t tones = host.tones().size();
        std::int64_t shipToneLength = host.tones().back().durationMicros;

        ASSERT_EQ(PassResult::Crash, step(1));
        EXPECT_EQ(14, records.columns[1].row);
        EXPECT_EQ(1, records.game.descendingColumn);
        EXPECT_EQ(-1, records.game.crashFlag);
        EXPECT_EQ(0, records.game.roundRobinColumn);
        for (int column = 2; column <= 5; ++column)
            EXPECT_TRUE(shipBoxEmpty(column)) << column;
        EXPECT_TRUE(allColour(x(1), 85, x(1) + 49, 106, 0));
        EXPECT_TRUE(allColour(x(launcher) - 1, 114, x(launcher) + 49, 140, 0)) << "launcher and crash picture gone";
        EXPECT_TRUE(onlyStarsAbove(142)) << "nothing but stars is left above the ground";

        // The ship tone, then the ten crash tones, each shorter than it.
        ASSERT_EQ(tones + 11, host.tones().size());
        EXPECT_EQ(shipToneLength, host.tones()[tones].durationMicros);
        for (std::size_t i = tones + 1; i < host.tones().size(); ++i) {
            EXPECT_EQ(toneDivider, host.tones()[i].divider);
            EXPECT_LT(host.tones()[i].durationMicros, shipToneLength);
            EXPECT_GE(host.tones()[i].startMicros,
                      host.tones()[i - 1].startMicros + host.tones()[i - 1].durationMicros)
                << "tones never overlap";
        }
    }
}

}  // namespace
}  // namespace playtest
