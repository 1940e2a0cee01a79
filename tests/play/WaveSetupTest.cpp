/*
 * Checks what a new game and its first wave leave in the records and on the screen, before a pass
 * has run. startGame resets the clock and the counters, startWave makes the problems and draws the
 * field, and loopEntry completes the launcher and, in joystick mode, the answer. Where chance is
 * involved, a second machine with the same seed serves as reference: it draws the numbers in the
 * expected order, and the results must agree.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "display/NumberDisplay.h"
#include "play/Controls.h"
#include "play/GameSetup.h"
#include "play/PlayFixture.h"
#include "play/PlayLoop.h"

namespace playtest {
namespace {

class WaveSetup : public PlayTest {
protected:
    const display::Glyph& glyphOf(char c) const
    {
        // A zero is written as the letter O in the number texts, so O selects the glyph of digit
        // 0. Other characters than a space, O and the digits would index outside the glyphs.
        return c == ' ' ? records.tables.glyphs.blank : records.tables.glyphs.digits[c == 'O' ? 0 : c - '0'];
    }
    // The ship image of the column if it covers (px, py) with its top-left at (x, 1).
    int shipPixelAt(int column, int px, int py) const
    {
        // Even columns carry image B, odd ones image A.
        const auto& image = column % 2 == 0 ? records.images.shipImageB : records.images.shipImageA;
        int dx = px - x(column);
        int dy = py - 1;
        // Outside the image the result is 0, which leaves the OR over the five columns unchanged.
        if (dx < 0 || dy < 0 || dx >= image[0] / 2 || dy >= image[1])
            return 0;
        return machine::imagePixel(image, dx, dy);
    }
};

TEST_F(WaveSetup, TheFirstWaveDrawsAFreshField)
{
    machine.setColors(15, 0);
    // Fills the screen with a colour first, so that a spot the set-up fails to clear or draw shows
    // up below.
    machine.fillBox(0, 0, 319, 199, 2);
    records.game.answer = 13;  // carried over from an earlier game
    startFirstWave();

    EXPECT_EQ((machine::Colors{0, 1}), machine.colors());
    EXPECT_TRUE(allColour(3, 143, 314, 182, groundColour));
    EXPECT_TRUE(allColour(0, 183, 319, 199, 0));
    EXPECT_TRUE(allColour(0, 141, 2, 199, 0));
    for (int star = 1; star <= 21; ++star) {
        int sx = records.tables.starX[star];
        int sy = records.tables.starY[star];
        int ship = 0;
        for (int column = 1; column <= 5; ++column)
            ship |= shipPixelAt(column, sx, sy);
        // A star is combined with a ship by exclusive or: alone it shows 3, over a ship pixel of
        // colour 1 it would show 2.
        EXPECT_EQ(3 ^ ship, colourAt(sx, sy)) << "star " << star;
    }
    for (int column = 1; column <= 5; ++column) {
        const play::ColumnState& ship = records.columns[column];
        EXPECT_EQ(1, ship.row);
        EXPECT_EQ(column % 2 == 0 ? shipBColour : shipAColour, colourAt(x(column) + 20, 3)) << column;
        // The ship's top is at y 1, so y 9 is image row 8, inside the gap the test ships leave for
        // their addends.
        EXPECT_TRUE(showsGlyph(glyphOf(ship.firstAddendText[0]), x(column) + 13, 9)) << column;
        EXPECT_TRUE(showsGlyph(glyphOf(ship.secondAddendText[0]), x(column) + 30, 9)) << column;
    }
    const play::GameState& game = records.game;
    EXPECT_EQ(1, game.waveCount);
    EXPECT_EQ(0, game.crashFlag);
    EXPECT_EQ(0, game.tickCounter) << "the first launcher costs nothing in keyboard mode";
    EXPECT_EQ(game.launcherColumn, game.drawnLauncherColumn);
    EXPECT_EQ(launcherColour, colourAt(x(game.launcherColumn) + 3, 140));
    EXPECT_EQ(13, game.answer);
    // The answer 13 from before the start is kept and drawn, its two digits 8 pixels apart.
    EXPECT_TRUE(showsGlyph(glyphOf('1'), x(game.launcherColumn) + 17, 131));
    EXPECT_TRUE(showsGlyph(glyphOf('3'), x(game.launcherColumn) + 25, 131));
    EXPECT_EQ(-1, game.freshAnswer);
}

TEST_F(WaveSetup, ANewGameStartsItsClockAndCounters)
{
    records.game.hits = 7;
    records.game.misses = 4;
    records.game.waveCount = 2;
    for (int minutes : {1, 2, 5}) {
        records.settings.runTimeMinutes = static_cast<std::int16_t>(minutes);
        // The clock is moved on in each round, so 00:00:00 can only come from startGame. With the
        // start at minute 0, the end minute equals the run time.
        machine.pause(30000);  // let the clock run on first
        play::startGame(machine, records.game, records.settings);
        EXPECT_EQ("00:00:00", machine.clockText());
        EXPECT_EQ(0, records.game.waveCount);
        EXPECT_EQ(0, records.game.hits);
        EXPECT_EQ(0, records.game.misses);
        EXPECT_EQ(0, records.game.startMinute);
        EXPECT_EQ(0, records.game.startSecond);
        EXPECT_EQ(minutes, records.game.endMinute);
    }
}

// The numbers come in a fixed order: the two addends of columns 1 to 5, the
// launcher's column, and in joystick mode the target column.
TEST_F(WaveSetup, RandomNumbersAreDrawnInTheirOrder)
{
    struct Case {
        int problemRange;
        int joystick;
    };
    for (Case c : {Case{9, 0}, Case{3, 0}, Case{6, -1}}) {
        records.settings.problemRange = static_cast<std::int16_t>(c.problemRange);
        records.settings.joystickControl = static_cast<std::int16_t>(c.joystick);
        machine::headless::HeadlessHost otherHost;
        machine::Machine reference(otherHost);
        machine.seedRandom(321);
        reference.seedRandom(321);
        // Gives a whole number from 0 to count - 1. For addends the count is the range plus one,
        // so range 9 yields 0 to 9.
        auto next = [&](int count) { return static_cast<int>(std::floor(reference.randomFraction() * count)); };

        startFirstWave();
        play::loopEntry(machine, records);
        for (int column = 1; column <= 5; ++column) {
            // Two separate statements, because the order of the draws matters and the first number
            // belongs to the first addend.
            int a = next(c.problemRange + 1);
            int b = next(c.problemRange + 1);
            const play::ColumnState& ship = records.columns[column];
            EXPECT_EQ(display::formatNumber(static_cast<std::int16_t>(a), 1), ship.firstAddendText);
            EXPECT_EQ(display::formatNumber(static_cast<std::int16_t>(b), 1), ship.secondAddendText);
            EXPECT_EQ(a + b, ship.sum);
        }
        EXPECT_EQ(next(5) + 1, records.game.launcherColumn);
        if (c.joystick != 0) {
            EXPECT_EQ(records.columns[next(5) + 1].sum, records.game.answer);
        }
        // Both generators must now stand at the same place: after 11 numbers in keyboard mode, 12
        // in joystick mode. One draw more or less would make the next fractions differ.
        EXPECT_EQ(reference.randomFraction(), machine.randomFraction()) << "no further number was drawn";
    }
}

TEST_F(WaveSetup, AddendsStayWithinTheProblemRange)
{
    for (int range : {3, 6, 9}) {
        records.settings.problemRange = static_cast<std::int16_t>(range);
        int largest = 0;
        for (int wave = 0; wave < 60; ++wave) {
            play::ColumnState ship;
            play::makeProblem(machine, records.settings, ship);
            int a = ship.firstAddendText == "O" ? 0 : ship.firstAddendText[0] - '0';
            int b = ship.secondAddendText == "O" ? 0 : ship.secondAddendText[0] - '0';
            ASSERT_TRUE(a >= 0 && a <= range && b >= 0 && b <= range) << ship.firstAddendText << ship.secondAddendText;
            EXPECT_EQ(a + b, ship.sum);
            // 60 problems give 120 addends. With range 9 about one in ten is a 9, so missing it
            // throughout is a matter of a few in a million.
            largest = std::max({largest, a, b});
        }
        EXPECT_EQ(range, largest) << "60 draws reach the largest addend";
    }
}

TEST_F(WaveSetup, InJoystickModeOnlyAStickPointingElsewhereCostsThePenalty)
{
    records.settings.joystickControl = -1;
    machine::headless::HeadlessHost otherHost;
    machine::Machine reference(otherHost);
    machine.seedRandom(77);
    reference.seedRandom(77);
    // Skips the ten addends; the next number is the one that chooses the launcher's column.
    for (int i = 0; i < 10; ++i)
        reference.randomFraction();
    int randomColumn = static_cast<int>(reference.randomFraction() * 5) + 1;
    // Indexed by column: each count lies within that column's thresholds, such as 70 for column 3.
    // Entry 0 is a filler.
    const int countFor[] = {0, 5, 30, 70, 120, 200};

    struct Case {
        int tickCounter;
        int drawnColumn;
        int stickCount;
    };
    // The stick points at the random column, then at the next one (after 5 comes 1), then gives no
    // answer. Only the second case moves and draws the launcher during the set-up; a drawn column
    // of 0 means it has not been drawn yet.
    const Case cases[] = {
        {0, 0, countFor[randomColumn]},
        {10, randomColumn % 5 + 1, countFor[randomColumn % 5 + 1]},
        {0, 0, 500},
    };
    for (const Case& c : cases) {
        // Seeded again for each case, so that the launcher's random column is the one worked out
        // above.
        machine.seedRandom(77);
        host.setJoystick(c.stickCount);
        startFirstWave();
        EXPECT_EQ(c.tickCounter, records.game.tickCounter) << c.stickCount;
        EXPECT_EQ(c.drawnColumn, records.game.drawnLauncherColumn) << c.stickCount;
        // The loop entry draws the launcher where the stick left it.
        play::loopEntry(machine, records);
        int column = records.game.launcherColumn;
        EXPECT_EQ(column, records.game.drawnLauncherColumn);
        EXPECT_EQ(launcherColour, colourAt(records.tables.columnX[column] + 3, 140));
    }
}

TEST_F(WaveSetup, KeysTypedBeforeTheSetUpAreDropped)
{
    for (const char* key : {"a", "d", "5", " ", "T"})
        type(key);
    startFirstWave();
    play::GameRecords before = records;
    // With the queue emptied by the set-up, the handler finds no key and leaves the game state as
    // it was. A surviving T would have ended the game.
    EXPECT_EQ(play::PassResult::Next, play::handleKeyboardKey(machine, records));
    EXPECT_EQ(before.game, records.game);
}

}  // namespace
}  // namespace playtest
