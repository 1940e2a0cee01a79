/*
 * Fires single shots with fireLaser and checks the hit, the miss and the traces the beam leaves on
 * the screen. A test puts the launcher under a ship, sets the answer in the records and fires; the
 * shot is judged by comparing that answer with the sum of the ship in the launcher's column. Hits
 * and misses add up in the shared records from one case to the next, so the expected counts are
 * kept in local variables.
 */
#include <gtest/gtest.h>

#include "play/Descent.h"
#include "play/Firing.h"
#include "play/Launcher.h"
#include "play/PlayFixture.h"

namespace playtest {
namespace {

using play::PassResult;

class Firing : public PlayTest {
protected:
    void SetUp() override { startFirstWave(); }

    std::size_t toneCount() const { return host.tones().size(); }
};

TEST_F(Firing, ARightAnswerDestroysTheShipAndPutsANewOneAtTheTop)
{
    struct Case {
        int column;
        int row;
        int tickBefore;
    };
    // The counter before the shot differs from case to case (0, 55, 200) to show that a hit sets
    // it to 10 whatever it was.
    const Case cases[] = {{3, 1, 0}, {2, 6, 55}, {5, 13, 200}};
    int hits = 0;
    for (const Case& c : cases) {
        placeLauncher(c.column);
        lowerShip(c.column, c.row);
        // The position has to be saved now, because the hit puts the column back on row 1.
        int oldY = y(c.column);
        play::GameRecords before = records;
        // Taking the ship's own sum makes the shot a hit whatever problem was drawn.
        records.game.answer = records.columns[c.column].sum;
        records.game.freshAnswer = 0;
        records.game.tickCounter = static_cast<std::int16_t>(c.tickBefore);
        std::size_t tones = toneCount();

        EXPECT_EQ(PassResult::Hit, play::fireLaser(machine, records));
        ++hits;
        const play::GameState& game = records.game;
        EXPECT_EQ(10, game.tickCounter);
        EXPECT_EQ(-1, game.freshAnswer);
        EXPECT_EQ(hits, game.hits);
        EXPECT_EQ(0, game.misses);
        EXPECT_EQ(1, records.columns[c.column].row);
        for (int other = 1; other <= 5; ++other) {
            if (other != c.column) {
                EXPECT_EQ(before.columns[other], records.columns[other]);
            }
        }

        ASSERT_EQ(tones + 3, toneCount());
        for (std::size_t i = tones; i < toneCount(); ++i)
            EXPECT_EQ(toneDivider, host.tones()[i].divider);
        // The old box is empty unless it overlaps the new ship at the top.
        if (c.row > 3) {
            EXPECT_TRUE(allColour(x(c.column), oldY, x(c.column) + 49, oldY + 21, 0)) << c.row;
        }
        int shipColour = c.column % 2 == 0 ? shipBColour : shipAColour;
        EXPECT_EQ(shipColour, colourAt(x(c.column) + 20, 3));
        EXPECT_EQ(0, colourAt(x(c.column) + 24, 16)) << "the explosion is gone";
        EXPECT_TRUE(showsGlyph(records.tables.glyphs.digits[hits], 96, 163));
        for (int cell : {72, 80, 88})
            EXPECT_TRUE(showsGlyph(records.tables.glyphs.blank, cell, 163)) << "three blank cells before the count";
    }
}

TEST_F(Firing, AWrongAnswerCountsAMissAndMakesTheShipDescendNext)
{
    struct Case {
        int skill;
        int delay;
        int answer;
    };
    // An answer of -1 stands for a wrong sum that is still in range, worked out below from the
    // ship's own.
    const Case cases[] = {{9, 37, 19}, {1, 158, 19}, {7, 65, -1}};
    int misses = 0;
    for (const Case& c : cases) {
        records.settings.skillLevel = static_cast<std::int16_t>(c.skill);
        placeLauncher(4);
        play::GameRecords before = records;
        // Adding 1 modulo 19 stays within 0 to 18 and cannot give the ship's sum again: 7 becomes
        // 8, and 18 becomes 0.
        records.game.answer = static_cast<std::int16_t>(c.answer < 0 ? (records.columns[4].sum + 1) % 19 : c.answer);
        std::size_t tones = toneCount();

        EXPECT_EQ(PassResult::Miss, play::fireLaser(machine, records));
        ++misses;
        EXPECT_EQ(misses, records.game.misses);
        EXPECT_EQ(0, records.game.hits);
        EXPECT_EQ(4, records.game.pendingMissColumn);
        // A miss sets the counter to the full descent delay of the skill level, 158 at level 1 but
        // 37 at level 9, so that the following pass is due for a descent. The ship itself has not
        // moved yet.
        EXPECT_EQ(c.delay, records.game.tickCounter);
        EXPECT_EQ(-1, records.game.freshAnswer);
        EXPECT_EQ(before.columns, records.columns);
        EXPECT_EQ(tones, toneCount());
        EXPECT_TRUE(showsGlyph(records.tables.glyphs.digits[misses], 280, 163));
        for (int cell : {264, 272})
            EXPECT_TRUE(showsGlyph(records.tables.glyphs.blank, cell, 163)) << "two blank cells before the count";
    }
}

TEST_F(Firing, AnAnswerOf19MissesEveryShip)
{
    records.game.answer = 19;
    for (int column = 1; column <= 5; ++column) {
        placeLauncher(column);
        records.game.answer = 19;
        EXPECT_EQ(PassResult::Miss, play::fireLaser(machine, records)) << column;
    }
}

// The laser reaches into the bottom three rows of the ship's box, and its
// removal takes with it what of the ship lay under it.
TEST_F(Firing, TheLaserIsRemovedUpToTheShipsBox)
{
    struct Case {
        int column;
        int row;
    };
    // Both columns are even, so both ships have the B colour that the checks below expect.
    for (Case c : {Case{2, 1}, Case{4, 13}}) {
        placeLauncher(c.column);
        lowerShip(c.column, c.row);
        int row = c.row;
        int beamX = x(c.column) + 24;
        int top = y(c.column) + 19;  // 20 on row 1, 104 on row 13
        ASSERT_EQ(shipBColour, colourAt(beamX, top));
        // A miss leaves the ship standing, which is what allows its pixels to be examined after
        // the beam is gone.
        records.game.answer = 19;
        play::fireLaser(machine, records);
        EXPECT_TRUE(allColour(beamX, top, beamX, 113, 0)) << row;
        EXPECT_EQ(shipBColour, colourAt(beamX, top - 1)) << row;
        // The pixel to the left of the beam keeps its colour, so the removal may not spread
        // sideways.
        EXPECT_EQ(shipBColour, colourAt(beamX - 1, top)) << row;
        EXPECT_EQ(launcherColour, colourAt(beamX, 114)) << row;
    }
}

}  // namespace
}  // namespace playtest
