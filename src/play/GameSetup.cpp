/*
 * Prepares a game and each wave in it. startGame resets the counts and fixes the end time, and
 * startWave then builds one wave per call, reading crashFlag to decide whether the field must be
 * drawn anew. makeProblem and drawShipAtTop work as a pair, in that order, and handleHit uses the
 * same pair to replace a single ship.
 */
#include "play/GameSetup.h"

#include "display/NumberDisplay.h"
#include "play/ClockText.h"
#include "play/Launcher.h"
#include "play/PlayGeometry.h"
#include "play/Steering.h"

namespace play {

namespace {

// The star tables hold entries 1 to 21, so this is also their last valid index.
constexpr int starCount = 21;
constexpr int starColour = 3;
constexpr int playBackground = 0;
constexpr int playPalette = 1;

// Gives 0 to count - 1 for a fraction from 0 up to but not including 1: with count 5, 0.99 gives
// 4.95, which is cut to 4.
int randomBelow(machine::Machine& machine, int count)
{
    return static_cast<int>(machine.randomFraction() * count);
}

// The empty field: black with the play palette, the ground strip and the stars.
void drawField(machine::Machine& machine, const GameRecords& records)
{
    machine.enterGraphicsMode();
    machine.setColors(playBackground, playPalette);
    // Exclusive-or needs a blank screen here; drawn over a strip that is still up, it would wipe
    // it out.
    machine.drawImage(groundX, groundY, records.images.groundImage, machine::DrawMode::Xor);
    const auto& tables = records.tables;
    for (int star = 1; star <= starCount; ++star)
        machine.setPixel(tables.starX[star], tables.starY[star], starColour);
}

}  // namespace

// A fraction of 0.5 gives 2 from randomBelow and so column 3.
int randomColumn(machine::Machine& machine) { return randomBelow(machine, columnCount) + 1; }

void startGame(machine::Machine& machine, GameState& game, const GameSettings& settings)
{
    game.waveCount = 0;
    machine.setClock("00:00:00");
    game.hits = 0;
    game.misses = 0;
    // Read only after the clock has been set, so that the end time is counted from the new time.
    ClockReading start = readClock(machine.clockText());
    game.startMinute = start.minute;
    game.startSecond = start.second;
    // A start at minute 0 with a run time of 2 gives end minute 2, and runTimeOver can then hold
    // from 00:02:00.
    game.endMinute = static_cast<std::int16_t>(start.minute + settings.runTimeMinutes);
    game.buttonUpSinceStart = false;
}

WaveStart startWave(machine::Machine& machine, GameRecords& records)
{
    GameState& game = records.game;
    game.tickCounter = 0;
    // Noted now because crashFlag is cleared further down, while the answer is needed both before
    // and after the wave count.
    bool freshField = game.crashFlag == 0;
    if (freshField)
        machine.clearScreen();
    ++game.waveCount;
    // Counts 1 to 3 are played; the fourth returns before any new problem is made.
    if (game.waveCount > wavesPerGame)
        return WaveStart::GameOver;

    for (int column = 1; column <= columnCount; ++column)
        makeProblem(machine, records.settings, records.columns[column]);
    // After a crash the stars, the ground strip and the counters are still up.
    if (freshField)
        drawField(machine, records);
    game.crashFlag = 0;
    // Keys still waiting from before this point are dropped so that they do not act on the new
    // wave.
    machine.flushKeys();
    for (int column = 1; column <= columnCount; ++column)
        drawShipAtTop(machine, records, column);

    game.launcherColumn = static_cast<std::int16_t>(randomColumn(machine));
    // Reset before the launcher is first drawn, since the column left from an earlier wave no
    // longer applies.
    game.drawnLauncherColumn = 0;
    if (records.settings.joystickControl != 0)
        steerWithJoystick(machine, records);
    else
        drawLauncher(machine, records);
    return WaveStart::Play;
}

void makeProblem(machine::Machine& machine, const GameSettings& settings, ColumnState& column)
{
    // The + 1 makes the range itself possible: a range of 9 gives addends 0 to 9 and a sum of at
    // most 18, the highest value answerUp reaches.
    int first = randomBelow(machine, settings.problemRange + 1);
    column.firstAddendText = display::formatNumber(static_cast<std::int16_t>(first), 1);
    int second = randomBelow(machine, settings.problemRange + 1);
    column.secondAddendText = display::formatNumber(static_cast<std::int16_t>(second), 1);
    column.sum = static_cast<std::int16_t>(first + second);
    // Row 1 has to agree with the fixed top position at which drawShipAtTop draws.
    column.row = 1;
}

void drawShipAtTop(machine::Machine& machine, const GameRecords& records, int column)
{
    const auto& images = records.images;
    const ColumnState& ship = records.columns[column];
    int x = records.tables.columnX[column];
    // Even columns use image B and odd ones image A, so neighbouring ships differ in image.
    const auto& image = column == 2 || column == 4 ? images.shipImageB : images.shipImageA;
    machine.drawImage(x, shipTopY, image, machine::DrawMode::Xor);
    display::drawNumber(machine, records.tables.glyphs, ship.firstAddendText, x + firstAddendDx, addendY);
    display::drawNumber(machine, records.tables.glyphs, ship.secondAddendText, x + secondAddendDx, addendY);
}

}  // namespace play
